#include "common/scope_state.h"

void WorkBlocksT::Allocate() {
    for (auto* b : {&FftWorkArea, &DbLogAxisWork, &ScopeTraceBackup, &FftWindowTable, &PeakHoldBuffer,
                    &SpectrumHistory, &DemoWaveTables})
        b->assign(kWorkBlockSize, 0);
}

void WorkBlocksT::Free() {
    for (auto* b : {&FftWorkArea, &DbLogAxisWork, &ScopeTraceBackup, &FftWindowTable, &PeakHoldBuffer,
                    &SpectrumHistory, &DemoWaveTables}) {
        b->clear();
        b->shrink_to_fit();
    }
}

void ResetScopeStartValues() {
    instrument.ResetStartValues();
    DeviceLink.Open = 0;
    DeviceLink.UsingInterfaceApi = 0;
    DeviceLink.Demo = 0;
    ProgramLife.ShutdownStarted = 0;
    CalibrationNeeds.Pending = 1;
    ProgramLife.RunningMarker = 0;
    CalibrationNeeds.PointsReset = 0;
    CalibrationNeeds.ExtendTime = 0;
    ProgramLife.RestoreDefaultsRequested = 0;
    GeneratorHardware.Active = 1;
    ProgramLife.StopWaitElapsed = 1;
    TraceDataValid = 1;
    ClearOnRunSingle = 0;
    HistoryState.Length = 1000;
    HistoryState.WriteIndex = 0;
    HistoryState.ShownIndex = 0;
    HistoryState.Armed = 1;
    HistoryState.BarLive = 1;
    AveragingState.Depth = 2;
    AveragingState.On = 0;
    AveragingState.Column = 0;
    MeasureThrottle = 10;
    NoiseRejectState.On = 0;
    NoiseRejectState.Count = 0;
    NoiseRejectState.LastEdge = 0;
    NoiseRejectState.WriteSlot = 0;
    NoiseRejectState.ReadSlot = 0;
    ReplayingLoadedRecord = 0;
    FftMode = 0;
    DigitalGrabberOn = 0;
    LiveDataFlags = 0;
    LastSettings.Recalled = 0;
    LastSettings.Changed = 0;
}
