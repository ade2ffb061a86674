/*
 * Allocates and frees the seven work blocks together, and sets the link, life-cycle, calibration
 * and record-pipeline flags back to their start values. Allocated() tests only FftWorkArea, and
 * Allocate and Free always treat every block alike, so that one block stands for all of them.
 */
#include "common/scope_state.h"

void WorkBlocksT::Allocate() {
    // assign replaces the contents, so a second call sets every block back to kWorkBlockSize zero
    // bytes.
    for (auto* b : {&FftWorkArea, &DbLogAxisWork, &ScopeTraceBackup, &FftWindowTable, &PeakHoldBuffer,
                    &SpectrumHistory, &DemoWaveTables})
        b->assign(kWorkBlockSize, 0);
}

void WorkBlocksT::Free() {
    for (auto* b : {&FftWorkArea, &DbLogAxisWork, &ScopeTraceBackup, &FftWindowTable, &PeakHoldBuffer,
                    &SpectrumHistory, &DemoWaveTables}) {
        b->clear();
        // clear keeps the capacity; shrink_to_fit asks for the memory back as well.
        b->shrink_to_fit();
    }
}

// Only the fields written here change; others, such as DeviceLink.Failed or Averaging.Primed, keep
// what they hold.
void ResetScopeStartValues() {
    instrument.ResetStartValues();
    DeviceLink.Open = 0;
    DeviceLink.UsingInterfaceApi = 0;
    DeviceLink.Demo = 0;
    ProgramLife.ShutdownStarted = 0;
    SelfCalibration.Pending = 1;
    ProgramLife.RunningMarker = 0;
    SelfCalibration.PointsReset = 0;
    SelfCalibration.ExtendTime = 0;
    ProgramLife.RestoreDefaultsRequested = 0;
    GeneratorHardware.Active = 1;
    ProgramLife.StopWaitElapsed = 1;
    RecordPipeline.TraceDataValid = 1;
    ScopeOptions.ClearOnRunSingle = 0;
    RecordPipeline.History.Length = 1000;
    RecordPipeline.History.WriteIndex = 0;
    RecordPipeline.History.ShownIndex = 0;
    RecordPipeline.History.Armed = 1;
    RecordPipeline.History.BarLive = 1;
    RecordPipeline.Averaging.Depth = 2;
    RecordPipeline.Averaging.On = 0;
    RecordPipeline.Averaging.Column = 0;
    RecordPipeline.MeasureThrottle = 10;
    RecordPipeline.NoiseReject.On = 0;
    RecordPipeline.NoiseReject.Count = 0;
    RecordPipeline.NoiseReject.LastEdge = 0;
    RecordPipeline.NoiseReject.WriteSlot = 0;
    RecordPipeline.NoiseReject.ReadSlot = 0;
    RecordPipeline.ReplayingLoadedRecord = 0;
    RecordPipeline.FftMode = 0;
    RecordPipeline.DigitalGrabberOn = 0;
    RecordPipeline.LiveDataFlags = 0;
    ProgramLife.LastSettings.Recalled = 0;
    ProgramLife.LastSettings.Changed = 0;
}
