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
alignas(64) inline std::array<std::int32_t, kRecorderSlots> RecorderSamples{};
// The slot the next sample fills.
inline std::uint16_t RecorderWriteIndex = 0;

// ---- run state ----
inline byte RecorderSingle = 0;
inline byte RecorderAutoSave = 0;
inline byte RecorderLoadingPage = 0;
inline byte RecorderKeepStep = 0;
inline byte RecorderLiveOverlay = 0;
inline byte RecorderClearRequest = 0;
inline std::int32_t RecorderAutoSaveRow = 0;
// First data row of the page on display plus 2000 (2000 for a fresh
// recording); the time readout counts from the start of the data with it.
inline std::int32_t RecorderFileRow = 2000;
// The data file whose page is on display (shown in the caption).
inline std::string RecorderDataFileName;
// Bit of LiveDataFlags: the record on display came from the instrument.
constexpr int kRecorderLiveRecord = 8;

// ---- polling ----
// Status reads of one tick before it gives up, and the time-out of each.
constexpr int kRecorderPollLimit = 1000;
constexpr std::uint32_t kRecorderReadTimeoutMs = 20;
constexpr int kRecorderReplyBytes = 64;
constexpr int kRecorderReplyCh1 = 61;
constexpr int kRecorderReplyCh2 = 62;

// ---- time base ----
// Sample interval in units of 20 us (interval in ms x 50).
inline std::int32_t RecorderIntervalCode = 500;
// The interval code of the record on display.
inline std::int32_t RecordedIntervalCode = 500;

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
inline RecorderViewT RecorderView;
constexpr int RecorderPixelStep = 2;
// First drawn sample, from horizontalPositionBar (0..2000).
inline std::int32_t RecorderScroll = 0;

struct RecorderChannelPairT {
    std::int32_t Ch1 = 0;
    std::int32_t Ch2 = 0;
};
// Vertical shift of the stored traces in slider units while stopped.
inline RecorderChannelPairT RecorderTraceShift;
// Zero-level base (offs + position term) and its row below GridTop.
inline RecorderChannelPairT RecorderZeroBase;
inline RecorderChannelPairT RecorderZeroRow{127, 127};
// Last applied slider positions.
inline RecorderChannelPairT RecorderLastSlider;
struct RecorderTraceDrawnT {
    byte Ch1 = 0;
    byte Ch2 = 0;
};
inline RecorderTraceDrawnT RecorderTraceDrawn;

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
inline RecorderTextT RecorderText;

// ---- live overlay ----
constexpr int kRecorderLivePoints = 661;
inline std::uint16_t RecorderLiveColumn = 0;
struct RecorderLivePointT {
    std::uint16_t X = 0;
    std::uint16_t Ch2Y = 0;
    std::uint16_t Ch1Y = 0;
};
inline RecorderLivePointT RecorderLivePoint;
// x, y pairs of the segment starts drawn in this sweep.
inline std::array<std::int32_t, kRecorderLivePoints> RecorderLiveCh1Points{};
inline std::array<std::int32_t, kRecorderLivePoints> RecorderLiveCh2Points{};
inline std::uint16_t RecorderLiveCh1Count = 0;
inline std::uint16_t RecorderLiveCh2Count = 0;

// ---- markers ----
inline byte RecorderMarkersOn = 0;
struct RecorderMarkerT {
    std::int32_t T1 = 32;
    std::int32_t T2 = 640;
    std::int32_t V1 = 36;
    std::int32_t V2 = 260;
};
inline RecorderMarkerT RecorderMarker;
// 0 none, 1 T1, 2 T2, 3 V1, 4 V2: the marker being dragged.
inline byte RecorderMarkerDrag = 0;
inline std::int32_t RecorderMarkerDragPos = 0;
inline byte RecorderSampleRateOn = 0;

// ---- demo source ----
constexpr int kRecorderDemoBytes = 65535;
constexpr int kRecorderDemoCh1 = 0;
constexpr int kRecorderDemoCh2 = 300;
constexpr int kRecorderDemoCh2Source = 600;
constexpr int kRecorderDemoCh1Source = 900;
constexpr int kRecorderDemoPoints = 300;
// The tables as 16-bit elements (65535 bytes rounded down to whole elements).
inline std::array<std::int16_t, kRecorderDemoBytes / 2> RecorderDemoTables{};
// Byte offset into the scaled tables (even), and elements per sample.
inline std::uint16_t RecorderDemoPos = 0;
inline std::uint16_t RecorderDemoStep = 1;

inline const bool kRecorderStateKept =
    module_state::Keep(RecorderWriteIndex, RecorderSingle, RecorderAutoSave, RecorderLoadingPage,
                       RecorderKeepStep, RecorderLiveOverlay, RecorderClearRequest, RecorderAutoSaveRow,
                       RecorderFileRow, RecorderDataFileName, RecorderIntervalCode, RecordedIntervalCode, RecorderView, RecorderScroll,
                       RecorderTraceShift, RecorderZeroBase, RecorderZeroRow, RecorderLastSlider,
                       RecorderTraceDrawn, RecorderText, RecorderLiveColumn, RecorderLivePoint,
                       RecorderLiveCh1Count, RecorderLiveCh2Count, RecorderMarkersOn, RecorderMarker,
                       RecorderMarkerDrag, RecorderMarkerDragPos, RecorderSampleRateOn, RecorderDemoPos,
                       RecorderDemoStep) &&
    module_state::KeepZeroed(RecorderSamples, RecorderLiveCh1Points, RecorderLiveCh2Points, RecorderDemoTables);
