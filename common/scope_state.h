// The link and life-cycle flags, options and buffers of the scope,
// module-level as every part of the program reads and writes them directly
// (the instrument's own state is instrument, common/instrument.h).
// Start values are set by MainWindow::FormCreate (ResetStartValues).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/aligned_allocator.h"
#include "common/instrument.h"
#include "common/module_state.h"
#include "common/types.h"
#include "common/user_colors.h"

// ---- the link ----
struct DeviceLinkT {
    byte Open = 0;
    // The device was opened through the device-interface path.
    byte UsingInterfaceApi = 0;
    byte Failed = 0;
    // No instrument: the demo source delivers the records.
    byte Demo = 0;
};
inline DeviceLinkT DeviceLink;

// Saving the settings on close: whether it is on, and whether the last
// settings were recalled (or the user changed something since the start),
// so saving them on close cannot overwrite them with start values.
struct LastSettingsT {
    byte SaveRecallOn = 0;
    byte Recalled = 0;
    byte Changed = 0;
};

// ---- life cycle and stop handshake ----
struct ProgramLifeT {
    // The stop handshake's one-second wait is over.
    byte StopWaitElapsed = 1;
    byte ShutdownStarted = 0;
    // [Status] Running of the instrument ini: written 1 once the program
    // runs and 0 by a clean close; what the ini held when the program started.
    byte RunningMarker = 0;
    byte RunningMarkerAtStart = 0;
    // Restore Default Settings and Exit: the close deletes the settings files.
    byte RestoreDefaultsRequested = 0;
    // The main window's deferred start-up (the third tick of startupTimer)
    // is running. Messages are processed meanwhile (the calibration's window
    // among them), so a close can be asked for; it waits for the start-up's
    // end (CloseWhenStartupDone).
    bool StartupRunning = false;
    bool CloseWhenStartupDone = false;
    LastSettingsT LastSettings;
};
inline ProgramLifeT ProgramLife;

// The instrument's self-calibration: what the start-up and the link owe,
// whether one is running, a close's stop request to it, the extended wait.
struct SelfCalibrationT {
    byte Pending = 1;      // the instrument has not been calibrated yet
    byte PointsReset = 0;  // the calibration points were set back to their defaults at start
    byte ExtendTime = 0;   // the extended calibration wait is on
    // Set for the whole calibration; grounded channels are then not flattened.
    byte Running = 0;
    // A close request arrived while calibrating: the run stops at its next
    // capture or reading and the close proceeds afterwards.
    byte StopRequest = 0;
    // Run records counted by the extended calibration wait.
    int ExtendedWaitRecords = 0;
};
inline SelfCalibrationT SelfCalibration;

// The function generator's hardware: whether the generator takes part
// (polled, closed with the program) and the code the hardware reports.
struct GeneratorHardwareT {
    byte Active = 1;
    int Code = 0;
};
inline GeneratorHardwareT GeneratorHardware;

// Switching between the scope and the recorder.
struct RecorderSwitchT {
    // Kept while the recorder is in use; the recorder restores them on return.
    ::TimebaseCode SavedTimebaseCode = 0;
    byte SavedTriggerMode = 0;
    byte Returning = 0;
    // The recorder's demo tables are built the first time it is entered.
    byte DemoTablesBuilt = 0;
    // Slider positions changed by a calibration or a new link reach the
    // recorder when it is entered next.
    byte ResyncNeeded = 0;
};
inline RecorderSwitchT RecorderSwitch;

// Slider change events act on their value (cleared while a handler moves
// the sliders itself).
inline byte TrackBarEventsEnabled = 1;

// ---- the record pipeline: how records pass from the device to the screen ----
struct HistoryStateT {
    int Length = 1000;
    int WriteIndex = 0;
    int ShownIndex = 0;
    byte Armed = 1;
    byte BarLive = 1;
};
struct AveragingStateT {
    int Depth = 2;
    byte On = 0;
    int Column = 0;
    // Frames are being averaged (the ring holds frames of the current run).
    byte Primed = 0;
};
struct NoiseRejectStateT {
    byte On = 0;
    int Count = 0;
    int LastEdge = 0;
    int WriteSlot = 0;
    int ReadSlot = 0;
};
// Spectrum accumulation restart values: the decoder sets them when the
// settings changed, so the next spectra start their averages afresh.
struct SpectrumAveragingT {
    int AverageRestart = 3;
    int HistoryRestart = 3;
    double VectorWeight = 0.5;
    double VectorComplement = 0.5;
};
// The record on screen.
struct RecordOnScreenT {
    std::int32_t TimeDiv = 100000;  // its time/div (outside spectrum mode)
    byte Savable = 0;               // it may be saved as a DSO data file
    byte FromFile = 0;              // it came from a data file
    // Path of the DSO data file on display; empty when the record came from
    // the instrument. The captions carry its name while it is set.
    std::string FileName;
};
struct RecordPipelineT {
    HistoryStateT History;
    AveragingStateT Averaging;
    NoiseRejectStateT NoiseReject;
    SpectrumAveragingT SpectrumAveraging;
    RecordOnScreenT OnScreen;
    // Spectrum mode: records are turned into spectra.
    byte FftMode = 0;
    // The digital level display takes each record.
    byte DigitalGrabberOn = 0;
    // The record's traces may be drawn (cleared while Run or Single clears
    // the display for its first record).
    byte TraceDataValid = 1;
    // The record being processed is a loaded data file's, not the device's.
    byte ReplayingLoadedRecord = 0;
    // Records since the measurements were last taken.
    int MeasureThrottle = 10;
    // Counts startupTimer ticks until the deferred start-up has run; later
    // the bits of the live record on screen (kLiveRecordOnScreen,
    // kRecorderLiveRecord).
    int LiveDataFlags = 0;
};
inline RecordPipelineT RecordPipeline;


// ---- view and menu options kept in the instrument settings ini ----
struct ScopeOptionsT {
    byte RecorderBrightGrid = 0;
    byte DotJoin = 1;
    byte HideScope = 0;
    byte NoScopeMode = 0;
    byte RmsReadoutOn = 0;
    byte DbmReadoutOn = 0;
    byte SampleRateReadoutOn = 0;
    byte OneGsNoteOff = 0;
    byte OneGsNoteNever = 0;
    byte ShowHistoryHint = 1;
    byte ShowBodeHelp = 1;
    byte ShowPhaseHelp = 1;
    int SelectedSkin = 1;
    byte UseDefaultColors = 0;
    byte X10WarningOff = 0;
    byte BigScreenShown = 0;
    // Run and Single clear the display before their first record.
    byte ClearOnRunSingle = 0;
};
inline ScopeOptionsT ScopeOptions;

struct PersistenceSettingsT {
    int VariableDuration = 15;
    int GradedDuration = 31;
    // Records collected while Persist is down before Run stops (0 = no
    // limit), and how many are left.
    std::uint32_t NumberOfAcquisitions = 0;
    std::uint32_t AcquisitionsLeft = 0;
    int Mode = 1;  // 1 Infinite, 2 Color Graded, 3 Variable
    int LowColor = 1;
    int HighColor = 32;
    int RampTop = 0;  // last colour-ramp index in use
};
inline PersistenceSettingsT PersistenceSettings;
inline const bool kPersistenceSettingsKept = module_state::Keep(PersistenceSettings);

// ---- folders ----
struct FoldersT {
    std::string Settings;
    std::string Program;
    std::string Data;
    std::string CandidateData;
};
inline FoldersT Folders;
// A file of the settings folder; empty when there is no settings folder
// (no home folder was found), so nothing is ever read or written relative
// to whatever the current folder is.
inline std::string SettingsFile(const std::string& name) {
    return Folders.Settings.empty() ? std::string() : Folders.Settings + "/" + name;
}

// ---- work blocks, 65536 bytes each, allocated by FormCreate ----
constexpr int kWorkBlockSize = 65536;
using WorkBlock = std::vector<byte, AlignedAllocator<byte>>;
struct WorkBlocksT {
    WorkBlock FftWorkArea, DbLogAxisWork, ScopeTraceBackup, FftWindowTable, PeakHoldBuffer,
        SpectrumHistory, DemoWaveTables;
    void Allocate();
    void Free();
    bool Allocated() const { return !FftWorkArea.empty(); }
};
inline WorkBlocksT WorkBlocks;

inline const bool kScopeStateKept =
    module_state::Keep(DeviceLink) &&
    module_state::Keep(ProgramLife, SelfCalibration, GeneratorHardware, RecorderSwitch,
                       TrackBarEventsEnabled) &&
    module_state::Keep(RecordPipeline) &&
    module_state::Keep(ScopeOptions, PersistenceSettings) &&
    module_state::Keep(Folders, WorkBlocks);

// Resets every value above to its start value (the main window does so
// when it is created).
void ResetScopeStartValues();
