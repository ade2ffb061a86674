// The transient recorder's module-level state: the sample record, the run
// flags of the recording engine, the view geometry, the screen texts, the
// live overlay's point lists, the markers and the demo source.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/module_state.h"
#include "common/types.h"

// ---- the record ----
// 8193 slots: CH2 in 0..4095, CH1 sample i in 4096 + i. A slot holds 255
// minus the ADC code (0 is the top of the screen); 255 marks it empty.
constexpr int kRecorderSlots = 8193;
constexpr int kRecorderCh1Base = 4096;
constexpr std::int32_t kRecorderEmpty = 255;
// Sample intervals of one sweep; slot 2001 is the last a sweep writes.
constexpr int kRecorderSweep = 2000;
constexpr int kRecorderLastSlot = 2001;
constexpr int kRecorderTailEnd = 2002;

// Bit of RecordPipeline.LiveDataFlags: the record on display came from the instrument.
constexpr int kRecorderLiveRecord = 8;

// ---- polling ----
// Status reads of one tick before it gives up, and the time-out of each.
constexpr int kRecorderPollLimit = 1000;
constexpr std::uint32_t kRecorderReadTimeoutMs = 20;
constexpr int kRecorderReplyBytes = 64;
constexpr int kRecorderReplyCh1 = 61;
constexpr int kRecorderReplyCh2 = 62;

// ---- view ----
struct RecorderViewT {
    int GridLeft = 16;
    int GridTop = 20;
    int GridRight = 656;
    int GridBottom = 277;
    int TextRow = 279;
    std::int32_t RecordLength = 2000;
    double BaseStep = 6.25;
    double DisplayStep = 6.25;
    std::string StartStamp;
    std::string StopStamp;
};
constexpr int RecorderPixelStep = 2;

struct RecorderChannelPairT {
    std::int32_t Ch1 = 0;
    std::int32_t Ch2 = 0;
};
struct RecorderTraceDrawnT {
    byte Ch1 = 0;
    byte Ch2 = 0;
};

// ---- texts (each at most 50 characters) ----
struct RecorderTextT {
    std::string TimeDiv = "1s";
    std::string SampleRate = "100S/s";
    std::string SampleRateShown;
    std::string Ch1Range = "5V";
    std::string Ch2Range = "5V";
    std::string Ch1RangePlain = "1V";
    std::string Ch2RangePlain = "1V";
    std::string CaptureTimeDiv, CaptureCh1Range, CaptureCh2Range;
    std::string VoltReadout = "0.0V";
    std::string TimeReadout;
};

// ---- live overlay ----
constexpr int kRecorderLivePoints = 661;
struct RecorderLivePointT {
    std::uint16_t X = 0;
    std::uint16_t Ch2Y = 0;
    std::uint16_t Ch1Y = 0;
};

// ---- markers ----
struct RecorderMarkerT {
    std::int32_t T1 = 32;
    std::int32_t T2 = 640;
    std::int32_t V1 = 36;
    std::int32_t V2 = 260;
};

// ---- demo source ----
constexpr int kRecorderDemoBytes = 65535;
constexpr int kRecorderDemoCh1 = 0;
constexpr int kRecorderDemoCh2 = 300;
constexpr int kRecorderDemoCh2Source = 600;
constexpr int kRecorderDemoCh1Source = 900;
constexpr int kRecorderDemoPoints = 300;

// ---- owners ----
// The record: its samples, the slot the next sample fills, the interval it
// was taken at, and the data file whose page is on display.
struct RecorderRecordT {
    alignas(64) std::array<std::int32_t, kRecorderSlots> Samples{};
    std::uint16_t WriteIndex = 0;
    // The interval code of the record on display.
    std::int32_t IntervalCode = 500;
    // First data row of the page on display plus 2000 (2000 for a fresh
    // recording); the time readout counts from the start of the data with it.
    std::int32_t FileRow = 2000;
    // The data file whose page is on display (shown in the caption).
    std::string DataFileName;
};
// How the recording runs: single sweep, auto-save, page loading, the live
// overlay and the sample interval chosen (units of 20 us, interval in ms x 50).
struct RecorderRunT {
    byte Single = 0;
    byte AutoSave = 0;
    byte LoadingPage = 0;
    byte KeepStep = 0;
    byte LiveOverlay = 0;
    byte ClearRequest = 0;
    std::int32_t AutoSaveRow = 0;
    std::int32_t IntervalCode = 500;
};
// The picture: geometry, scroll, trace shifts and zero rows, texts, markers.
struct RecorderScreenT {
    RecorderViewT View;
    // First drawn sample, from horizontalPositionBar (0..2000).
    std::int32_t Scroll = 0;
    // Vertical shift of the stored traces in slider units while stopped.
    RecorderChannelPairT TraceShift;
    // Zero-level base (offs + position term) and its row below GridTop.
    RecorderChannelPairT ZeroBase;
    RecorderChannelPairT ZeroRow{127, 127};
    // Last applied slider positions.
    RecorderChannelPairT LastSlider;
    RecorderTraceDrawnT TraceDrawn;
    RecorderTextT Text;
    byte MarkersOn = 0;
    RecorderMarkerT Marker;
    // 0 none, 1 T1, 2 T2, 3 V1, 4 V2: the marker being dragged.
    byte MarkerDrag = 0;
    std::int32_t MarkerDragPos = 0;
    byte SampleRateOn = 0;
};
// The live overlay: x, y pairs of the segment starts drawn in this sweep.
struct RecorderLiveT {
    std::uint16_t Column = 0;
    RecorderLivePointT Point;
    std::array<std::int32_t, kRecorderLivePoints> Ch1Points{};
    std::array<std::int32_t, kRecorderLivePoints> Ch2Points{};
    std::uint16_t Ch1Count = 0;
    std::uint16_t Ch2Count = 0;
};
// The demo source: the tables as 16-bit elements (65535 bytes rounded down
// to whole elements), the byte offset into the scaled tables (even) and the
// elements per sample.
struct RecorderDemoT {
    std::array<std::int16_t, kRecorderDemoBytes / 2> Tables{};
    std::uint16_t Pos = 0;
    std::uint16_t Step = 1;
};

// The recorder's note: where its first line goes on the picture, whether
// it is drawn and whether its text background is transparent. The text is
// the note window's memo.
struct RecorderNoteT {
    byte Shown = 0;
    byte Transparent = 0;
    std::uint16_t X = 0;
    std::uint16_t Y = 0;
};

// The recorder's state, one object: its record, the recording engine's run
// flags, the screen, the live overlay, the demo source and the note.
struct RecorderT {
    RecorderRecordT Record;
    RecorderRunT Run;
    RecorderScreenT Screen;
    RecorderLiveT Live;
    RecorderDemoT Demo;
    RecorderNoteT Note;
};
inline RecorderT Recorder;
inline const bool kRecorderStateKept = module_state::Keep(Recorder);
