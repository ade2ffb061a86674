// The Bode plotter window: its controls and menus, the creation defaults,
// the scale, range, start and step options, and the Frequency Step list.
#include <string>

#include "common/scope_state.h"
#include "bode/bode_entry.h"
#include "bode/bode_scale.h"
#include "bode/bode_shared.h"
#include "bode/bode_state.h"
#include "bode/bode_windows.h"
#include "common/module_state.h"

TBode_plot* Bode_plot = nullptr;
TOKRightDlg_2* OKRightDlg_2 = nullptr;
const bool kBodeWindowsKept = module_state::Keep(Bode_plot, OKRightDlg_2);

namespace {

constexpr int kPictureWidth = 530;
constexpr int kPictureHeight = 300;
// Left edge of the option column right of the plot.
constexpr int kOptionsLeft = 552;

template <class T>
T* Place(T* c, ui::Control* parent, int x, int y, int w, int h, const std::string& caption = {}) {
    c->SetParent(parent);
    c->SetBounds(x, y, w, h);
    if (!caption.empty()) c->SetCaption(caption);
    return c;
}

}  // namespace

TBode_plot::TBode_plot(ui::Component* owner) : ui::Form(owner, "Bode_plot") {
    SetCaption("Bode Plotter");
    SetFormStyle(ui::FormStyle::StayOnTop);
    SetBounds(299, 110, 740, 449);

    Panel1 = Place(Make<ui::Panel>("Panel1"), this, 8, 8, kPictureWidth + 4, kPictureHeight + 4);
    Panel1->SetBevelOuter(ui::BevelCut::Lowered);
    Image1 = Place(Make<ui::Image>("Image1"), Panel1, 2, 2, kPictureWidth, kPictureHeight);
    Image1->OnMouseDown = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        Image1MouseDown(s, b, sh, x, y);
    };
    Image1->OnMouseMove = [this](ui::Object* s, ui::ShiftState sh, int x, int y) { Image1MouseMove(s, sh, x, y); };
    Image1->OnMouseUp = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        Image1MouseUp(s, b, sh, x, y);
    };
    // The strips are placed over the margins by FormCreate.
    Image2 = Place(Make<ui::Image>("Image2"), Panel1, 0, 0, 1, 1);
    Image3 = Place(Make<ui::Image>("Image3"), Panel1, 0, 0, 1, 1);
    Image4 = Place(Make<ui::Image>("Image4"), Panel1, 0, 0, 1, 1);
    Image5 = Place(Make<ui::Image>("Image5"), Panel1, 0, 0, 1, 1);
    for (ui::Image* strip : {Image2, Image3, Image4, Image5}) strip->SetVisible(false);

    BuildOptionControls();
    BuildVoltageRadios();
    BuildSweepControls();
    BuildMenus();
    BuildFileDialogs();

    OnCreate = ui::Bind(this, &TBode_plot::FormCreate);
    OnCloseQuery = [this](ui::Object* s, bool& can) { FormCloseQuery(s, can); };
    OnShow = ui::Bind(this, &TBode_plot::FormPaint);
}

void TBode_plot::BuildVoltageRadios() {
    GroupBox4 = Place(Make<ui::GroupBox>("GroupBox4"), this, kOptionsLeft, 338, 176, 58, "V Range");
    const char* captions[] = {"3V", "1V", "0.3V", "0.1V", "30mV", "10mV"};
    ui::RadioButton** radios[] = {&RadioButton13, &RadioButton14, &RadioButton15,
                                  &RadioButton16, &RadioButton17, &RadioButton18};
    using H = void (TBode_plot::*)(ui::Object*, ui::MouseButton, ui::ShiftState, int, int);
    const H handlers[] = {&TBode_plot::RadioButton13MouseDown, &TBode_plot::RadioButton14MouseDown,
                          &TBode_plot::RadioButton15MouseDown, &TBode_plot::RadioButton16MouseDown,
                          &TBode_plot::RadioButton17MouseDown, &TBode_plot::RadioButton18MouseDown};
    for (int i = 0; i < 6; ++i) {
        ui::RadioButton* r = Place(Make<ui::RadioButton>("RadioButton" + std::to_string(13 + i)), GroupBox4,
                                   8 + (i % 3) * 55, 16 + (i / 3) * 20, 55, 18, captions[i]);
        const H h = handlers[i];
        r->OnMouseDown = [this, h](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
            (this->*h)(s, b, sh, x, y);
        };
        *radios[i] = r;
    }
}

std::array<ui::RadioButton*, 6> TBode_plot::VoltageRadios() const {
    return {RadioButton13, RadioButton14, RadioButton15, RadioButton16, RadioButton17, RadioButton18};
}

void TBode_plot::BuildFileDialogs() {
    Memo2 = Place(Make<ui::Memo>("Memo2"), this, 8, 350, 100, 20);
    Memo2->SetVisible(false);
    SaveDialog1 = Make<ui::SaveDialog>("SaveDialog1");
    SaveDialog1->SetFilter("PNG (*.PNG)|*.png|Bitmap file (*.bmp)|*.bmp");
    SaveDialog1->SetFilterIndex(1);
    SaveDialog1->SetDefaultExt("png");
    SaveDialog1->SetFileName("Image1");
    SaveDialog2 = Make<ui::SaveDialog>("SaveDialog2");
    SaveDialog2->SetFilter("Text file (*.txt)|*.txt|All files (*.*)|*.*");
    SaveDialog2->SetDefaultExt("txt");
    OpenDialog2 = Make<ui::OpenDialog>("OpenDialog2");
    OpenDialog2->SetFilter("Text file (*.txt)|*.txt|All files (*.*)|*.*");
    OpenDialog2->SetDefaultExt("txt");
    OpenPictureDialog1 = Make<ui::OpenDialog>("OpenPictureDialog1");
    OpenPictureDialog1->SetFilter("PNG (*.PNG)|*.png|Bitmap (*.BMP)|*.bmp");
    OpenPictureDialog1->SetFilterIndex(1);
    OpenPictureDialog1->SetDefaultExt("png");
}

ui::GroupBox* TBode_plot::RadioGroup(const std::string& name, const char* caption, int y, int height, int first,
                                     const std::array<ui::RadioButton**, 4>& slots,
                                     const std::array<const char*, 4>& captions, int selected) {
    ui::GroupBox* box = Place(Make<ui::GroupBox>(name), this, kOptionsLeft, y, 176, height, caption);
    for (int i = 0; i < 4; ++i)
        *slots[i] = Place(Make<ui::RadioButton>("RadioButton" + std::to_string(first + i)), box, i % 2 ? 88 : 8,
                          i < 2 ? 16 : 36, i % 2 ? 80 : 76, 18, captions[i]);
    (*slots[selected])->SetChecked(true);
    return box;
}

void TBode_plot::BuildOptionControls() {
    const int x = kOptionsLeft;
    GroupBox1 = RadioGroup("GroupBox1", "Vertical Scale", 4, 60, 1,
                           {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4},
                           {"Volts", "10dB/div", "5dB/div", "1dB/div"}, 0);
    GroupBox2 = RadioGroup("GroupBox2", "Frequency Range", 66, 60, 5,
                           {&RadioButton5, &RadioButton6, &RadioButton7, &RadioButton8},
                           {"1kHz", "10kHz", "100kHz", "1MHz"}, 1);
    GroupBox3 = RadioGroup("GroupBox3", "Frequency Start", 128, 82, 9,
                           {&RadioButton9, &RadioButton10, &RadioButton11, &RadioButton12},
                           {"1Hz", "10Hz", "100Hz", "1kHz"}, 1);
    CheckBox3 = Place(Make<ui::CheckBox>("CheckBox3"), GroupBox3, 8, 58, 160, 18, "Start from DC");
    CheckBox3->SetEnabled(false);

    CheckBox2 = Place(Make<ui::CheckBox>("CheckBox2"), this, x + 6, 214, 170, 18, "Log. Freq. Scale");
    CheckBox2->SetChecked(true);
    CheckBox1 = Place(Make<ui::CheckBox>("CheckBox1"), this, x + 6, 234, 170, 18, "Log. Freq. Steps");
    CheckBox1->SetChecked(true);
    CheckBox4 = Place(Make<ui::CheckBox>("CheckBox4"), this, x + 6, 254, 170, 18, "1/3 Octave Freq. Steps");
    CheckBox4->SetEnabled(false);

    // Handlers after the design-time states, so setting those ran none.
    using H = void (TBode_plot::*)(ui::Object*);
    const std::pair<ui::Control*, H> handlers[] = {
        {RadioButton1, &TBode_plot::RadioButton1Click},   {RadioButton2, &TBode_plot::RadioButton2Click},
        {RadioButton3, &TBode_plot::RadioButton3Click},   {RadioButton4, &TBode_plot::RadioButton4Click},
        {RadioButton5, &TBode_plot::RadioButton5Click},   {RadioButton6, &TBode_plot::RadioButton6Click},
        {RadioButton7, &TBode_plot::RadioButton7Click},   {RadioButton8, &TBode_plot::RadioButton8Click},
        {RadioButton9, &TBode_plot::RadioButton9Click},   {RadioButton10, &TBode_plot::RadioButton10Click},
        {RadioButton11, &TBode_plot::RadioButton11Click}, {RadioButton12, &TBode_plot::RadioButton12Click},
        {CheckBox1, &TBode_plot::CheckBox1Click},         {CheckBox2, &TBode_plot::CheckBox2Click},
        {CheckBox3, &TBode_plot::CheckBox3Click},         {CheckBox4, &TBode_plot::CheckBox4Click},
    };
    for (const auto& [control, handler] : handlers) control->OnClick = ui::Bind(this, handler);
}

void TBode_plot::BuildSweepControls() {
    const int x = kOptionsLeft;
    SpeedButton1 = Place(Make<ui::SpeedButton>("SpeedButton1"), this, x, 280, 56, 25, "Start");
    SpeedButton3 = Place(Make<ui::SpeedButton>("SpeedButton3"), this, x + 60, 280, 56, 25, "Pause");
    SpeedButton2 = Place(Make<ui::SpeedButton>("SpeedButton2"), this, x + 120, 280, 56, 25, "Stop");
    SpeedButton1->SetGroupIndex(1);
    SpeedButton2->SetGroupIndex(1);
    SpeedButton2->SetDown(true);
    SpeedButton3->SetGroupIndex(2);
    SpeedButton3->SetAllowAllUp(true);
    SpeedButton1->OnClick = ui::Bind(this, &TBode_plot::SpeedButton1Click);
    SpeedButton2->OnClick = ui::Bind(this, &TBode_plot::SpeedButton2Click);
    SpeedButton3->OnClick = ui::Bind(this, &TBode_plot::SpeedButton3Click);
    SpeedButton4 = Place(Make<ui::SpeedButton>("SpeedButton4"), this, x, 310, 86, 25, "Clear All");
    SpeedButton5 = Place(Make<ui::SpeedButton>("SpeedButton5"), this, x + 90, 310, 86, 25, "Clear Last");
    SpeedButton4->SetVisible(false);
    SpeedButton5->SetVisible(false);
    SpeedButton4->OnClick = ui::Bind(this, &TBode_plot::SpeedButton4Click);
    SpeedButton5->OnClick = ui::Bind(this, &TBode_plot::SpeedButton5Click);

    Label1 = Place(Make<ui::Label>("Label1"), this, 10, 316, 190, 16);
    Label5 = Place(Make<ui::Label>("Label5"), this, 200, 316, 340, 16);
    Label2 = Place(Make<ui::Label>("Label2"), this, 30, 334, 60, 14, "Hz");
    Label3 = Place(Make<ui::Label>("Label3"), this, 100, 334, 60, 14, " Vrms");
    Label4 = Place(Make<ui::Label>("Label4"), this, 170, 334, 60, 14, "dBV");
    Label7 = Place(Make<ui::Label>("Label7"), this, 240, 334, 60, 14, "deg");
    Memo1 = Place(Make<ui::Memo>("Memo1"), this, 8, 350, 534, 46);
    Memo1->OnChange = [this](ui::Object*) { tracesStale_ = true; };

    Timer1 = Make<ui::Timer>("Timer1");
    Timer2 = Make<ui::Timer>("Timer2");
    Timer3 = Make<ui::Timer>("Timer3");
    for (ui::Timer* t : {Timer1, Timer2, Timer3}) t->SetEnabled(false);
    Timer1->OnTimer = ui::Bind(this, &TBode_plot::Timer1Timer);
    Timer2->OnTimer = ui::Bind(this, &TBode_plot::Timer2Timer);
    Timer3->OnTimer = ui::Bind(this, &TBode_plot::Timer3Timer);
}

void TBode_plot::BuildMenus() {
    MainMenu1 = Make<ui::MainMenu>("MainMenu1");
    auto* m = MainMenu1;
    auto bind = [this](void (TBode_plot::*fn)(ui::Object*)) { return ui::Bind(this, fn); };
    File1 = m->Add("File1", "&File");
    OpenImage1 = m->Add("OpenImage1", "&Open Image...", File1, bind(&TBode_plot::OpenImage1Click));
    OpenData1 = m->Add("OpenData1", "Open &Data...", File1, bind(&TBode_plot::OpenData1Click));
    SaveImage1 = m->Add("SaveImage1", "&Save Image...", File1, bind(&TBode_plot::SaveImage1Click));
    SaveData1 = m->Add("SaveData1", "Save &Data...", File1, bind(&TBode_plot::SaveData1Click));
    Exit1 = m->Add("Exit1", "E&xit", File1, bind(&TBode_plot::Exit1Click));
    Edit1 = m->Add("Edit1", "&Edit", nullptr, bind(&TBode_plot::Edit1Click));
    Copy1 = m->Add("Copy1", "&Copy Image", Edit1, bind(&TBode_plot::Copy1Click));
    Copy1->SetShortCut(ui::ShortCutOf('C', ui::scCtrl));
    Paste1 = m->Add("Paste1", "&Paste Image", Edit1, bind(&TBode_plot::Paste1Click));
    Paste1->SetShortCut(ui::ShortCutOf('V', ui::scCtrl));
    CopyData1 = m->Add("CopyData1", "Copy &Data", Edit1, bind(&TBode_plot::CopyData1Click));
    Options1 = m->Add("Options1", "&Options");
    AutomaticVoltageScale1 = m->Add("AutomaticVoltageScale1", "&Automatic Voltage Scale", Options1,
                                    bind(&TBode_plot::AutomaticVoltageScale1Click));
    NormalizeOutputbyInput1 = m->Add("NormalizeOutputbyInput1", "&Normalize Output by Input", Options1,
                                     bind(&TBode_plot::NormalizeOutputbyInput1Click));
    DontClearTraces1 =
        m->Add("DontClearTraces1", "&Show Multiple Traces", Options1, bind(&TBode_plot::DontClearTraces1Click));
    AllowAveraging1 = m->Add("AllowAveraging1", "Allow Averaging", Options1, bind(&TBode_plot::AllowAveraging1Click));
    FrequencyStep1 =
        m->Add("FrequencyStep1", "&Frequency Step Size...", Options1, bind(&TBode_plot::FrequencyStep1Click));
    WaitTime1 = m->Add("WaitTime1", "&Wait Time...", Options1, bind(&TBode_plot::WaitTime1Click));
    Colors1 = m->Add("Colors1", "&Colors...", Options1, bind(&TBode_plot::Colors1Click));
    ColorsofTraces1 = m->Add("ColorsofTraces1", "Colors of &Multiple Traces...", Options1,
                             bind(&TBode_plot::ColorsofTraces1Click));
    View1 = m->Add("View1", "View");
    MarkersfV1 = m->Add("MarkersfV1", "&Markers  f && V", View1, bind(&TBode_plot::MarkersfV1Click));
    MarkersfdV1 = m->Add("MarkersfdV1", "M&arkers  f && dV", View1, bind(&TBode_plot::MarkersfdV1Click));
    PhasePlot1 = m->Add("PhasePlot1", "&Phase Plot", View1, bind(&TBode_plot::PhasePlot1Click));
    Markersfph1 = m->Add("Markersfph1", "Ma&rkers  f && ph", View1, bind(&TBode_plot::Markersfph1Click));
    Markersfph1->SetEnabled(false);
    AudioRange30kHz1 =
        m->Add("AudioRange30kHz1", "Audio Range 30kHz", View1, bind(&TBode_plot::AudioRange30kHz1Click));
    Help1 = m->Add("Help1", "&Help", nullptr, bind(&TBode_plot::Help1Click));
    SetMenu(MainMenu1);
}

// ---- life cycle ----

void TBode_plot::FormCreate(ui::Object*) {
    BodeDataFileName.clear();
    BodeNormalize = 0;
    BodeTraceIndex = 0;
    BodeVerticalScale = 0;
    BodeWaitSeconds = 0;
    BodePhaseMarkers = 0;
    BodeAutoScale = 0;
    BodeAutoScaleActive = 0;
    BodeMultiTrace = 0;
    BodeSweepRunning = 0;
    BodePaused = 0;
    BodeMarkersShown = 0;
    BodeStopRequest = 0;
    BodeWaitElapsed = 1;
    BodeColors = BodeColorsT{};
    BodeStepFraction = 1.0;
    BodeOctaveStepRatio = 1.258925412;
    BodeLevelReadout.clear();
    BodeFrequencyReadout.clear();
    Label1->SetCaption("");
    Label5->SetCaption("");

    // Margins and their strips.
    const int w = Image1->Width();
    const int h = Image1->Height();
    const int m = h / 20;
    BodeMargin = m;
    const int x0 = Image1->Left();
    const int y0 = Image1->Top();
    Image3->SetBounds(x0, y0, w, m);
    Image2->SetBounds(x0, y0 + h - m, w, m);
    Image4->SetBounds(x0 + w - m, y0 + m, m, h - 2 * m);
    Image5->SetBounds(x0, y0 + m, m, h - 2 * m);

    // Markers and their limits.
    BodeMarkers.Left = m;
    BodeMarkers.Top = m;
    BodeMarkers.Right = w - m;
    BodeMarkers.Bottom = h - m;
    BodeMarkers.FrequencyX = m + 13;
    BodeMarkers.Level1Y = m + 13;
    BodeMarkers.Level2Y = h - m - 13;

    Memo1->Clear();
    BodeLogSteps = 1;
    BodeLogScale = 1;
    BodeOctaveSteps = 0;
    BodeStartFromDc = 0;
    BodeSpanRatio = 1000;
    BodeVerticalDivisions = 10;
    BodeRangeTenths = 100000;
    curve_0();
    tekstit();
}

void TBode_plot::FormCloseQuery(ui::Object*, bool& CanClose) {
    // A running sweep ends at its next check; the window hides.
    BodePressStop();
    CanClose = true;
}

void TBode_plot::Exit1Click(ui::Object*) { Close(); }
void TBode_plot::Timer1Timer(ui::Object*) { Timer1->SetEnabled(false); }
void TBode_plot::Timer3Timer(ui::Object*) { Timer3->SetEnabled(false); }

// ---- vertical scale ----

void TBode_plot::RadioButton1Click(ui::Object*) {
    BodeVerticalScale = 0;
    draw();
}
void TBode_plot::RadioButton2Click(ui::Object*) {
    BodeVerticalScale = 10;
    draw();
}
void TBode_plot::RadioButton3Click(ui::Object*) {
    BodeVerticalScale = 5;
    draw();
}
void TBode_plot::RadioButton4Click(ui::Object*) {
    BodeVerticalScale = 1;
    draw();
}

// ---- frequency range ----

void TBode_plot::LeaveAudioScaling() {
    if (BodeSpanRatio % 3 == 0) BodeSpanRatio = BodeSpanRatio / 3 * 10;
}

void TBode_plot::SetStartCaptions(const char* c9, const char* c10, const char* c11, const char* c12) {
    RadioButton9->SetVisible(c9 != nullptr);
    if (c9) RadioButton9->SetCaption(c9);
    RadioButton10->SetCaption(c10);
    RadioButton11->SetCaption(c11);
    RadioButton12->SetCaption(c12);
}

void TBode_plot::RadioButton5Click(ui::Object*) {
    BodeRangeTenths = 10000;
    LeaveAudioScaling();
    // The lowest start (0.1 Hz) does not exist on this range.
    SetStartCaptions(nullptr, "1Hz", "10Hz", "100Hz");
    if (RadioButton9->Checked()) RadioButton10->SetChecked(true);
    draw();
}

void TBode_plot::RadioButton6Click(ui::Object*) {
    BodeRangeTenths = 100000;
    LeaveAudioScaling();
    SetStartCaptions("1Hz", "10Hz", "100Hz", "1kHz");
    draw();
}

void TBode_plot::RadioButton7Click(ui::Object*) {
    if (BodeAudioRange) {
        BodeRangeTenths = 300000;
        if (BodeSpanRatio % 10 == 0) BodeSpanRatio = BodeSpanRatio * 3 / 10;
    } else {
        BodeRangeTenths = 1000000;
    }
    SetStartCaptions("10Hz", "100Hz", "1kHz", "10kHz");
    draw();
}

void TBode_plot::RadioButton8Click(ui::Object*) {
    BodeRangeTenths = 10000000;
    LeaveAudioScaling();
    SetStartCaptions("100Hz", "1kHz", "10kHz", "100kHz");
    draw();
}

// ---- frequency start ----

void TBode_plot::SetSpan(int span, int audioSpan) {
    BodeSpanRatio = BodeAudioRange && RadioButton7->Checked() ? audioSpan : span;
    draw();
}
void TBode_plot::RadioButton9Click(ui::Object*) { SetSpan(10000, 3000); }
void TBode_plot::RadioButton10Click(ui::Object*) { SetSpan(1000, 300); }
void TBode_plot::RadioButton11Click(ui::Object*) { SetSpan(100, 30); }
void TBode_plot::RadioButton12Click(ui::Object*) { SetSpan(10, 3); }

// ---- scale and step boxes ----

void TBode_plot::CheckBox2Click(ui::Object*) {
    BodeLogScale = CheckBox2->Checked();
    CheckBox3->SetEnabled(!CheckBox2->Checked());
    draw();
}

void TBode_plot::CheckBox3Click(ui::Object*) {
    BodeStartFromDc = CheckBox3->Checked();
    draw();
}

void TBode_plot::CheckBox1Click(ui::Object*) {
    BodeLogSteps = CheckBox1->Checked();
    BodeOctaveSteps = 0;
    const bool octaveFree = !CheckBox1->Checked();
    CheckBox4->SetChecked(false);
    CheckBox4->SetEnabled(octaveFree);
}

void TBode_plot::CheckBox4Click(ui::Object*) {
    BodeLogSteps = 0;
    BodeOctaveSteps = CheckBox4->Checked();
    const bool logFree = !CheckBox4->Checked();
    CheckBox1->SetChecked(false);
    CheckBox1->SetEnabled(logFree);
    FillFrequencyStepList();
}

void TBode_plot::PhasePlot1Click(ui::Object*) {
    PhasePlot1->SetChecked(!PhasePlot1->Checked());
    BodePhasePlot = PhasePlot1->Checked();
    if (BodePhasePlot && ShowPhaseHelp) ShowPhasePlotHelp();
    Markersfph1->SetEnabled(BodePhasePlot);
    if (!BodePhasePlot && BodePhaseMarkers) Markersfph1Click(Markersfph1);
    draw();
}

// ---- the Frequency Step list ----

void TBode_plot::FillFrequencyStepList() {
    ui::ComboBox* list = OKRightDlg_2->ComboBox1;
    std::optional<int> item;
    // The octave list shows its five steps, not the empty items after them.
    if (BodeOctaveSteps) {
        list->SetItems({bode::kOctaveCaptions.begin(), bode::kOctaveCaptions.end()});
        list->SetDropDownCount(5);
        item = bode::OctaveItemOf(BodeOctaveStepRatio);
    } else {
        list->SetItems({bode::kStepCaptions.begin(), bode::kStepCaptions.end()});
        list->SetDropDownCount(bode::kStepItems);
        item = bode::StepItemOf(BodeStepFraction);
    }
    if (item) list->SetItemIndex(*item);
}

TOKRightDlg_2::TOKRightDlg_2(ui::Component* owner)
    : TBodeListDialog(owner, {"OKRightDlg_2", "Frequency Step", "Frequency step:", 120, 140, 80},
                      {bode::kStepCaptions.begin(), bode::kStepCaptions.end()}) {
    ComboBox1->SetDropDownCount(bode::kStepItems);
}

void TOKRightDlg_2::ComboBox1Change(ui::Object*) {
    const int item = ComboBox1->ItemIndex();
    if (item < 0 || item >= bode::kStepItems) return;
    if (BodeOctaveSteps) {
        BodeOctaveStepRatio = bode::kOctaveRatios[size_t(item)];
        static constexpr const char* kBoxCaptions[] = {"1/3 Octave Freq. Steps", "1/6 Octave Freq. Steps",
                                                       "1/12 Octave Freq. Steps", "1/24 Octave Freq. Steps",
                                                       "1/48 Octave Freq. Steps"};
        Bode_plot->CheckBox4->SetCaption(kBoxCaptions[item < 4 ? item : 4]);
    } else {
        BodeStepFraction = bode::kStepFractions[size_t(item)];
    }
}

// ---- what the generator window's creation and its ini use ----

int BodeFrequencyStepIndex() { return OKRightDlg_2 ? OKRightDlg_2->ComboBox1->ItemIndex() : 0; }
bool BodeOctaveStepsTicked() { return Bode_plot && Bode_plot->CheckBox4->Checked(); }

void BodeSelectOctaveSteps(const std::string& caption) {
    if (!Bode_plot) return;
    Bode_plot->CheckBox4->SetCaption(caption);
    Bode_plot->CheckBox1->SetChecked(false);
    if (Bode_plot->CheckBox4->Checked())
        Bode_plot->CheckBox4Click(Bode_plot->CheckBox4);
    else
        Bode_plot->CheckBox4->SetChecked(true);
}

void BodeShowPhasePlotState() {
    if (!Bode_plot) return;
    Bode_plot->PhasePlot1->SetChecked(BodePhasePlot);
    Bode_plot->Markersfph1->SetEnabled(BodePhasePlot);
}

void BodeDrawEmptyPlot() {
    if (!Bode_plot) return;
    Bode_plot->curve_0();
    Bode_plot->tekstit();
}
