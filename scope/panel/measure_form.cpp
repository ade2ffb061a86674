// The main window's measurement routines: the Waveform Parameters table
// (measure, MeasureCh2Parameters), the RMS and dBm readouts (DrawRmsReadout), the phase
// between the channels and the spectrum span text.
#include "acquisition/sample_buffers.h"
#include "scope/windows/main_form.h"
#include "scope/display/display.h"
#include "scope/panel/measure.h"
#include "scope/windows/measure_window.h"
#include "scope/display/notes.h"
#include "scope/windows/scope_windows.h"
#include "scope/windows/big_screen_window.h"
#include "scope/display/view_state.h"

using namespace measure;

namespace {

// The record the measurements read: the time-domain copy in spectrum mode.
const std::int32_t* Channel(int ch) {
    // Channel 1's record starts kSamples entries into the buffer and channel 2's starts at its
    // beginning. In spectrum mode the pointer comes from FftInput, because Samples then holds
    // spectrum codes.
    const std::int32_t* base = RecordPipeline.FftMode ? RecordBuffers.FftInput.data() : RecordBuffers.Samples.data();
    return base + (ch == 1 ? kSamples : 0);
}

// The zero code is 255 minus the ground level, so a ground level of 128 gives code 127. Whenever
// Ch1FromFile is not 10000, the file levels are used for both channels.
int ZeroCode(int ch) {
    // A record loaded from a data file brings its own ground levels.
    if (instrument.groundLevel.Ch1FromFile != 10000) return 255 - (ch == 1 ? instrument.groundLevel.Ch1FromFile : instrument.groundLevel.Ch2FromFile);
    return 255 - (ch == 1 ? instrument.groundLevel.Ch1 : instrument.groundLevel.Ch2);
}

// Any ch other than 1 reads channel 2's volts per division and probe factor.
Scale ScaleOf(int ch) {
    return ch == 1 ? ChannelScale(instrument.settings.Ch1VoltsPerDiv, instrument.probeScale.Ch1Factor)
                   : ChannelScale(instrument.settings.Ch2VoltsPerDiv, instrument.probeScale.Ch2Factor);
}

void ClearRows(int col, std::initializer_list<int> rows) {
    for (int r : rows) measurementsWindow->parameterGrid->SetCell(col, r, "");
}

void ClearColumn(int col) {
    // Clears rows 1 to 22, so the phase row goes too, while MeasureColumn writes only up to row
    // 21.
    for (int r = 1; r <= 22; ++r) measurementsWindow->parameterGrid->SetCell(col, r, "");
}

// Rows 1..21 of a channel's column; then, when its stored trace was moved
// by the position slider, the rows that depend on the zero level are cleared.
void MeasureColumn(MainWindow& form, int ch) {
    MeasurementsWindow& w = *measurementsWindow;
    const int col = ch == 1 ? 1 : 2;
    ui::CheckBox* box = ch == 1 ? w.ch1CheckBox : w.ch2CheckBox;
    if (box->Checked()) {
        ColumnSetup s;
        s.x = Channel(ch);
        s.zero = ZeroCode(ch);
        s.scale = ScaleOf(ch);
        s.rate = SampleRate(instrument.settings.TimebaseCode);
        s.timeDivValue = instrument.settings.TimeDivValue;
        // Row 14, or any row without a check box, counts as unticked, so ColumnTexts leaves its
        // text empty.
        for (int r = 1; r <= 21; ++r) s.ticked[size_t(r)] = w.RowBox(r) && w.RowBox(r)->Checked();
        // The peak-bin callback is passed instead of its result, so the spectrum search runs only
        // when the frequency row asks for it. The form is captured by reference for the duration
        // of the call.
        const auto texts = ColumnTexts(s, [&form, ch] { return form.FindPeakFrequencyBin(ch == 1 ? 1 : 2); });
        // Row 14 is the Timing heading and is never overwritten.
        for (int r = 1; r <= 21; ++r)
            if (r != 14) w.parameterGrid->SetCell(col, r, texts[size_t(r)]);
    } else {
        ClearColumn(col);
    }
}

void ClearShiftedRows(int ch) {
    // Only rows counted from the zero code are cleared: mean, max, min, high, low and the three
    // AC+DC rows. Differences such as peak-to-peak and amplitude, and the AC rows, survive a
    // shift. The channel number doubles as the column number.
    if ((ch == 1 ? ScopeView.TraceShift.Ch1 : ScopeView.TraceShift.Ch2) != 0) ClearRows(ch, {1, 2, 3, 5, 6, 11, 12, 13});
}

}  // namespace

void MainWindow::MeasureWaveformParameters() {
    // The table is refilled only while the measurements window is showing and the level grabber is
    // off; otherwise the grid keeps its texts.
    if (measurementsWindow && measurementsWindow->Visible() && RecordPipeline.DigitalGrabberOn == 0) {
        MeasurementsWindow& w = *measurementsWindow;
        if (bigScreenWindow && bigScreenWindow->Visible()) EnableBigScreenFocusTimer();
        MeasureColumn(*this, 1);
        // Phase is written only into ticked channel columns, and column 2 gets the negated angle,
        // so 30.0 deg in column 1 shows as -30.0 deg in column 2.
        if (w.phaseCheckBox->Checked() && (w.ch1CheckBox->Checked() || w.ch2CheckBox->Checked())) {
            const std::optional<double> phi = calculate_phase();
            w.parameterGrid->SetCell(1, kPhase, w.ch1CheckBox->Checked() ? PhaseText(phi) : "");
            w.parameterGrid->SetCell(2, kPhase, w.ch2CheckBox->Checked() ? PhaseText(phi ? std::optional(-*phi) : phi) : "");
        } else {
            ClearRows(1, {kPhase});
            ClearRows(2, {kPhase});
        }
        // Column 2 goes through MeasureCh2Parameters, which also clears its own shifted rows.
        if (w.ch2CheckBox->Checked())
            MeasureCh2Parameters();
        else
            ClearColumn(2);
        ClearShiftedRows(1);
    }
    // Independently of the refill above, a table drawn on the scope picture is redrawn from the
    // grid after a full clear, even while the grabber is on.
    if (measurementsWindow && measurementsWindow->TableOnScreen()) {
        ScopeScreen.ClearRequest = 1;
        ClearScreenIfRequested(MainPicture);
        DrawParameterTable();
    }
}

void MainWindow::MeasureCh2Parameters() {
    // Does nothing until the measurements window exists.
    if (!measurementsWindow) return;
    MeasureColumn(*this, 2);
    ClearShiftedRows(2);
}

// In spectrum mode the store holds spectrum codes, so the phase is taken
// from the time-domain copy like the other rows.
std::optional<double> MainWindow::calculate_phase() {
    return Phase(RecordPipeline.FftMode ? RecordBuffers.FftInput.data() : RecordBuffers.Samples.data());
}

void MainWindow::DrawRmsReadout() {
    if (!(ScopeOptions.RmsReadoutOn || ScopeOptions.DbmReadoutOn) || RecordPipeline.FftMode || RecordPipeline.DigitalGrabberOn) return;
    // Follows channel 1 when it is on and channel 2 otherwise, so channel 2 is measured even when
    // both are off.
    const int ch = instrument.scopeChannelsOn.Ch1 ? 1 : 2;
    const Scale scale = ScaleOf(ch);
    const RmsReadout r = RmsOf(Channel(ch), scale);
    // These values are refreshed only when a readout is on and neither spectrum mode nor the
    // grabber is active, because of the early return above.
    MeasuredValues.Rms = r.rms;
    MeasuredValues.Mean = r.mean;
    MeasuredValues.TraceLevel = r.meanCode;

    const int x0 = MainPicture.Origin.X;
    // The texts drawn last time are redrawn in the background colour to erase them. Both texts are
    // stored below even when only one is shown, so the next call erases what may be on screen.
    DrawScreenText(MainPicture, ScopeScreen.Texts.Rms, x0 + 510, MainPicture.TextRow, UserColors.Scope.Background);
    DrawScreenText(MainPicture, ScopeScreen.Texts.Dbm, x0 + 595, MainPicture.TextRow, UserColors.Scope.Background);
    const std::string rms = "Vrms: " + r.value + scale.unit;
    const std::string dbm = r.dbm + "dBm";
    const ui::Color colour = ch == 1 ? UserColors.Scope.Ch1 : UserColors.Scope.Ch2;
    if (ScopeOptions.RmsReadoutOn) DrawScreenText(MainPicture, rms, x0 + 510, MainPicture.TextRow, colour);
    if (ScopeOptions.DbmReadoutOn) DrawScreenText(MainPicture, dbm, x0 + 595, MainPicture.TextRow, colour);
    StoreScreenText(ScopeScreen.Texts.Rms, rms);
    StoreScreenText(ScopeScreen.Texts.Dbm, dbm);
}

void MainWindow::DrawFftSpanText() {
    const int x = MainPicture.Origin.X + 592;
    // Uses the same erase, draw and store cycle as the RMS readout; a time/div value with no span
    // gives an empty text, which only erases the old one.
    DrawScreenText(MainPicture, ScopeScreen.Texts.FftSpan, x, kTopTextRow, UserColors.Scope.Background);
    const std::string span = SpanText(instrument.settings.TimeDivValue);
    DrawScreenText(MainPicture, span, x, kTopTextRow, UserColors.Scope.TimeMarker);
    StoreScreenText(ScopeScreen.Texts.FftSpan, span);
}
