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
    ScopeState = ScopeStateT{};
    AcqHandshake = AcqHandshakeT{};
    GroundLevel = GroundLevelT{};
    DeviceOpen = 0;
    UsingWinUsb = 0;
    DemoMode = 0;
    ShutdownStarted = 0;
    CalibrationPending = 1;
    RunningMarker = 0;
    CalibrationPointsReset = 0;
    ExtendCalTimeOn = 0;
    RestoreDefaultsRequested = 0;
    GeneratorActive = 1;
    StopWaitElapsed = 1;
    TraceDataValid = 1;
    ClearOnRunSingle = 0;
    HistoryLength = 1000;
    HistoryWriteIndex = 0;
    HistoryShownIndex = 0;
    HistoryArmed = 1;
    HistoryBarLive = 1;
    AveragingDepth = 2;
    AveragingOn = 0;
    AveragingColumn = 0;
    MeasureThrottle = 10;
    NoiseRejectOn = 0;
    NoiseRejectCount = 0;
    NoiseRejectLastEdge = 0;
    NoiseRejectWriteSlot = 0;
    NoiseRejectReadSlot = 0;
    ReplayingLoadedRecord = 0;
    ScopeCh1On = 1;
    ScopeCh2On = 1;
    FftMode = 0;
    DigitalGrabberOn = 0;
    LiveDataFlags = 0;
    LastSettingsRecalled = 0;
    SettingsChanged = 0;
}
