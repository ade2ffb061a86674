// Construction of the recorder window: mode buttons along the top, the
// picture with its live overlay, page buttons and zoom bar, the status line
// with Run and Single, the "Volts/Div." and "Time/Div." boxes beside the
// picture and the generator panel's boxes along the bottom.
#include "recorder/recorder_form.h"

#include "common/scope_state.h"
#include "common/module_state.h"
#include "generator/gen_panel_copy.h"
#include "recorder/recorder_windows.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/front_panel_controls.h"

TForm1_rec* Form1_rec = nullptr;
const bool kForm1_recKept = module_state::Keep(Form1_rec);

namespace {

using panel::Place;
using panel::PlaceButton;

constexpr int kGroupModes = 12;
constexpr int kGroupRun = 11;
constexpr int kGroupSingle = 10;
constexpr int kGroupCh1On = 31;
constexpr int kGroupCh2On = 32;
constexpr int kGroupCh1Off = 33;
constexpr int kGroupCh2Off = 34;

}  // namespace

TForm1_rec::TForm1_rec(ui::Component* owner) : ui::Form(owner, "Form1_rec") {
    SetCaption("Transient Recorder");
    SetBounds(40, 30, 1013, 680);
    BuildMenus();
    BuildPanel();
    BuildVoltsControls();
    BuildTimeDivControls();

    Timer1 = Make<ui::Timer>("Timer1");
    Timer1->SetEnabled(false);
    Timer1->OnTimer = ui::Bind(this, &TForm1_rec::Timer1Timer);
    Timer2 = Make<ui::Timer>("Timer2");
    Timer2->SetEnabled(false);
    Timer2->SetInterval(1000);
    Timer2->OnTimer = ui::Bind(this, &TForm1_rec::Timer2Timer);
    FastTimer1 = Make<TFastTimer>("FastTimer1");
    FastTimer1->SetInterval(10);
    FastTimer1->SetResolution(1);
    FastTimer1->OnTimer = ui::Bind(this, &TForm1_rec::FastTimer1Timer);

    SaveDialog1 = Make<ui::SaveDialog>("SaveDialog1");
    SaveDialog1->SetFilter("PNG (*.PNG)|*.png|Bitmap file (*.bmp)|*.bmp");
    SaveDialog1->SetFileName("Image1");
    SaveDialog2 = Make<ui::SaveDialog>("SaveDialog2");
    SaveDialog3 = Make<ui::SaveDialog>("SaveDialog3");
    OpenPictureDialog1 = Make<ui::OpenDialog>("OpenPictureDialog1");
    OpenPictureDialog1->SetFilter("PNG (*.PNG)|*.png|Bitmap (*.BMP)|*.bmp");

    OnCreate = ui::Bind(this, &TForm1_rec::FormCreate);
    OnCloseQuery = [this](ui::Object* s, bool& can) { FormCloseQuery(s, can); };
    OnClose = [this](ui::Object* s, ui::CloseAction& a) { FormClose(s, a); };
}

void TForm1_rec::BuildMenus() {
    MainMenu1 = Make<ui::MainMenu>("MainMenu1");
    auto* m = MainMenu1;
    File1 = m->Add("File1", "&File", nullptr, ui::Bind(this, &TForm1_rec::File1Click));
    Open = m->Add("Open", "&Open Image...", File1, ui::Bind(this, &TForm1_rec::OpenClick));
    OpenData1 = m->Add("OpenData1", "Open Da&ta...", File1, ui::Bind(this, &TForm1_rec::OpenData1Click));
    Save = m->Add("Save", "&Save Image...", File1, ui::Bind(this, &TForm1_rec::SaveClick));
    N1 = m->Add("N1", "Save &Data...", File1, ui::Bind(this, &TForm1_rec::N1Click));
    N2 = m->Add("N2", "&AutoSave Data...", File1, ui::Bind(this, &TForm1_rec::N2Click));
    SaveSettings1 =
        m->Add("SaveSettings1", "Save Settings...", File1, ui::Bind(this, &TForm1_rec::SaveSettings1Click));
    RecallSettings1 =
        m->Add("RecallSettings1", "Recall Settings...", File1, ui::Bind(this, &TForm1_rec::RecallSettings1Click));
    Print1 = m->Add("Print1", "&Print...", File1, ui::Bind(this, &TForm1_rec::Print1Click));
    PrintSetup1 = m->Add("PrintSetup1", "P&rint Setup...", File1, ui::Bind(this, &TForm1_rec::PrintSetup1Click));
    Exit = m->Add("Exit", "E&xit", File1, ui::Bind(this, &TForm1_rec::ExitClick));
    ExittoMenu1 = m->Add("ExittoMenu1", "Exit to Menu", File1, ui::Bind(this, &TForm1_rec::ExittoMenu1Click));

    Edit2 = m->Add("Edit2", "&Edit", nullptr, ui::Bind(this, &TForm1_rec::Edit2Click));
    Copy1 = m->Add("Copy1", "&Copy", Edit2, ui::Bind(this, &TForm1_rec::Copy1Click));
    Paste1 = m->Add("Paste1", "&Paste", Edit2, ui::Bind(this, &TForm1_rec::Paste1Click));

    Options1 = m->Add("Options1", "&Options");
    Colors1 = m->Add("Colors1", "&Colors...", Options1, ui::Bind(this, &TForm1_rec::Colors1Click));

    View1 = m->Add("View1", "&View");
    Markers1 = m->Add("Markers1", "&Markers  dV && t", View1, ui::Bind(this, &TForm1_rec::Markers1Click));
    MarkersVdt1 =
        m->Add("MarkersVdt1", "M&arkers  dV && dt", View1, ui::Bind(this, &TForm1_rec::MarkersVdt1Click));
    BrightGrid1 = m->Add("BrightGrid1", "Bright &Grid", View1, ui::Bind(this, &TForm1_rec::BrightGrid1Click));
    SampleRate1 = m->Add("SampleRate1", "Sample &Rate", View1, ui::Bind(this, &TForm1_rec::SampleRate1Click));

    Help1 = m->Add("Help1", "&Help");
    Help2 = m->Add("Help2", "Transient Recorder Help", Help1, ui::Bind(this, &TForm1_rec::Help2Click));
    FunctionGeneratorHelp1 = m->Add("FunctionGeneratorHelp1", "Function Generator Help", Help1);
    About2 = m->Add("About2", "&About...", Help1, ui::Bind(this, &TForm1_rec::About2Click));

    // The generator's menus follow a disabled item that labels them.
    GeneratorLabel = m->Add("GeneratorLabel", "          Function Generator:");
    GeneratorLabel->SetEnabled(false);
    Tools1 = m->Add("Tools1", "&Tools");
    WaveEditor1 = m->Add("WaveEditor1", "Wave Editor", Tools1);
    BodePlotter1 = m->Add("BodePlotter1", "Bode Plotter", Tools1);
    WaveSequence1 = m->Add("WaveSequence1", "Wave Sequence", Tools1);
    WaveSequence1->SetVisible(false);
    WireRecorderGeneratorMenus(WaveEditor1, FunctionGeneratorHelp1);
    Options2 = m->Add("Options2", "O&ptions");
    Options2->SetVisible(false);
    FineTune1 = m->Add("FineTune1", "Fine Tune...", Options2);
    SetMenu(MainMenu1);
}

void TForm1_rec::BuildPanel() {
    SpeedButton5 = PlaceButton(*this, "SpeedButton5", this, 8, 4, 130, 24, "Oscilloscope", kGroupModes);
    SpeedButton7 = PlaceButton(*this, "SpeedButton7", this, 142, 4, 130, 24, "Spectrum Analyzer", kGroupModes);
    SpeedButton6 = PlaceButton(*this, "SpeedButton6", this, 276, 4, 130, 24, "Transient Recorder", kGroupModes);
    SpeedButton3 = PlaceButton(*this, "SpeedButton3", this, 410, 4, 130, 24, "Circuit Analyzer", kGroupModes);
    SpeedButton6->SetDown(true);
    SpeedButton5->OnClick = ui::Bind(this, &TForm1_rec::SpeedButton5Click);
    SpeedButton7->OnClick = ui::Bind(this, &TForm1_rec::SpeedButton7Click);
    SpeedButton6->OnClick = ui::Bind(this, &TForm1_rec::SpeedButton6Click);
    SpeedButton3->OnClick = ui::Bind(this, &TForm1_rec::SpeedButton3Click);

    Panel3 = Place<ui::Panel>(*this, "Panel3", this, 8, 32, 680, 332);
    Panel3->SetBevelOuter(ui::BevelCut::Lowered);
    Image1 = Place<ui::Image>(*this, "Image1", Panel3, 4, 4, 672, 299);
    PaintBox1 = Place<ui::PaintBox>(*this, "PaintBox1", Panel3, 4, 4, 672, 299);
    PaintBox1->SetVisible(false);
    PaintBox1->OnPaint = ui::Bind(this, &TForm1_rec::FormPaint);
    Image1->OnMouseDown = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        Image1MouseDown(s, b, sh, x, y);
    };
    Image1->OnMouseMove = [this](ui::Object* s, ui::ShiftState sh, int x, int y) { Image1MouseMove(s, sh, x, y); };
    Image1->OnMouseUp = [this](ui::Object* s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        Image1MouseUp(s, b, sh, x, y);
    };
    SpeedButton1 = PlaceButton(*this, "SpeedButton1", Panel3, 4, 306, 36, 22, "<<", 0);
    SpeedButton2 = PlaceButton(*this, "SpeedButton2", Panel3, 640, 306, 36, 22, ">>", 0);
    SpeedButton1->OnClick = ui::Bind(this, &TForm1_rec::SpeedButton1Click);
    SpeedButton2->OnClick = ui::Bind(this, &TForm1_rec::SpeedButton2Click);
    ScrollBar2 = Place<ui::ScrollBar>(*this, "ScrollBar2", Panel3, 44, 308, 592, 17);
    ScrollBar2->SetRange(0, 2000);
    ScrollBar2->SetSmallChange(10);
    ScrollBar2->SetLargeChange(100);
    ScrollBar2->OnChange = ui::Bind(this, &TForm1_rec::ScrollBar2Change);
    Panel1 = Place<ui::Panel>(*this, "Panel1", this, 240, 150, 220, 40, "Checking the hardware ...");
    Panel1->SetVisible(false);

    Panel2 = Place<ui::Panel>(*this, "Panel2", this, 8, 368, 680, 32);
    Label3 = Place<ui::Label>(*this, "Label3", Panel2, 8, 8, 250, 16, "      Ready");
    SpeedButtonRun = PlaceButton(*this, "SpeedButtonRun", Panel2, 508, 3, 80, 26, "Run", kGroupRun);
    SpeedButtonRun->SetAllowAllUp(true);
    SpeedButtonRun->OnClick = ui::Bind(this, &TForm1_rec::SpeedButtonRunClick);
    SpeedButtonSingle = PlaceButton(*this, "SpeedButtonSingle", Panel2, 594, 3, 80, 26, "Single", kGroupSingle);
    SpeedButtonSingle->SetAllowAllUp(true);
    SpeedButtonSingle->OnClick = ui::Bind(this, &TForm1_rec::SpeedButtonSingleClick);

    sGroupBox2 = Place<ui::GroupBox>(*this, "sGroupBox2", this, 8, 440, 595, 152, "Frequency");
    sGroupBox1 = Place<ui::GroupBox>(*this, "sGroupBox1", this, 611, 440, 390, 152, "Output");
    // The generator's panel copy: its boxes under the display and the
    // Time/Div. box, its waveform buttons in a row above them.
    BuildGenPanel(*this, GenPanelPlace{sGroupBox2, sGroupBox1, this, 8, 408, true}, GenPanelCopy::Recorder);
}

void TForm1_rec::BuildVoltsControls() {
    GroupBox1 = Place<ui::GroupBox>(*this, "GroupBox1", this, 696, 32, 305, 250, "Volts/Div.");
    struct Column {
        int ch, x, voltsGroup, couplingGroup, onGroup, offGroup;
    };
    for (const Column c : {Column{1, 8, panel::kGroupVoltsCh1, panel::kGroupCouplingCh1, kGroupCh1On, kGroupCh1Off},
                           Column{2, 156, panel::kGroupVoltsCh2, panel::kGroupCouplingCh2, kGroupCh2On,
                                  kGroupCh2Off}}) {
        const bool one = c.ch == 1;
        ui::Label* label = Place<ui::Label>(*this, one ? "LabelCh1" : "LabelCh2", GroupBox1, c.x, 20, 32, 16,
                                            one ? "CH1" : "CH2");
        ui::Font f = label->GetFont();
        f.bold = true;
        f.color = one ? RecorderColors.Ch1 : RecorderColors.Ch2;
        label->SetFont(f);
        ui::SpeedButton* on = PlaceButton(*this, one ? "CH1on" : "CH2on", GroupBox1, c.x + 40, 17, 40, 20, "On",
                                          c.onGroup);
        on->SetAllowAllUp(true);
        on->SetDown(true);
        ui::SpeedButton* off = PlaceButton(*this, one ? "SpeedButtonCh1" : "SpeedButtonCh2", GroupBox1, c.x + 40,
                                           17, 40, 20, "OFF", c.offGroup);
        off->SetAllowAllUp(true);
        off->SetVisible(false);
        static constexpr const char* kNames[2][6] = {
            {"SpeedButton9", "SpeedButton15v1", "SpeedButton5v1", "SpeedButton1p5v1", "SpeedButton05v1",
             "SpeedButton015v1"},
            {"SpeedButton10", "SpeedButton15v2", "SpeedButton5v2", "SpeedButton1p5v2", "SpeedButton05v2",
             "SpeedButton015v2"}};
        ui::SpeedButton* volts[6];
        for (int r = 0; r < 6; ++r)
            volts[r] = PlaceButton(*this, kNames[c.ch - 1][r], GroupBox1, c.x + (r % 2) * 48, 44 + (r / 2) * 26,
                                   46, 24, kVoltsPerDiv[std::size_t(r)].captionX1, c.voltsGroup);
        volts[1]->SetDown(true);
        ui::SpeedButton* ac = PlaceButton(*this, one ? "SpeedButton_ac1" : "SpeedButton__ac2", GroupBox1, c.x, 128,
                                          30, 22, "AC", c.couplingGroup);
        ui::SpeedButton* dc = PlaceButton(*this, one ? "SpeedButton_dc1" : "SpeedButton_dc2", GroupBox1, c.x + 32,
                                          128, 30, 22, "DC", c.couplingGroup);
        ui::SpeedButton* gnd = PlaceButton(*this, one ? "SpeedButton_gnd1" : "SpeedButton_gnd2", GroupBox1,
                                           c.x + 64, 128, 32, 22, "GND", c.couplingGroup);
        dc->SetDown(true);
        ui::TrackBar* slider =
            Place<ui::TrackBar>(*this, one ? "TrackBar1" : "TrackBar2", GroupBox1, c.x + 100, 16, 40, 226);
        slider->SetOrientation(ui::Orientation::Vertical);
        slider->SetRange(kPositionMin, kPositionMax);
        slider->SetPosition(0);
        slider->SetPageSize(10);
        slider->SetFrequency(16);
        if (one) {
            LabelCh1 = label, CH1on = on, SpeedButtonCh1 = off, TrackBar1 = slider;
            SpeedButton9 = volts[0], SpeedButton15v1 = volts[1], SpeedButton5v1 = volts[2];
            SpeedButton1p5v1 = volts[3], SpeedButton05v1 = volts[4], SpeedButton015v1 = volts[5];
            SpeedButton_ac1 = ac, SpeedButton_dc1 = dc, SpeedButton_gnd1 = gnd;
        } else {
            LabelCh2 = label, CH2on = on, SpeedButtonCh2 = off, TrackBar2 = slider;
            SpeedButton10 = volts[0], SpeedButton15v2 = volts[1], SpeedButton5v2 = volts[2];
            SpeedButton1p5v2 = volts[3], SpeedButton05v2 = volts[4], SpeedButton015v2 = volts[5];
            SpeedButton__ac2 = ac, SpeedButton_dc2 = dc, SpeedButton_gnd2 = gnd;
        }
    }
    using H = void (TForm1_rec::*)(ui::Object*);
    const std::pair<ui::SpeedButton*, H> handlers[] = {
        {SpeedButton9, &TForm1_rec::SpeedButton9Click},
        {SpeedButton15v1, &TForm1_rec::SpeedButton15v1Click},
        {SpeedButton5v1, &TForm1_rec::SpeedButton5v1Click},
        {SpeedButton1p5v1, &TForm1_rec::SpeedButton1p5v1Click},
        {SpeedButton05v1, &TForm1_rec::SpeedButton05v1Click},
        {SpeedButton015v1, &TForm1_rec::SpeedButton015v1Click},
        {SpeedButton10, &TForm1_rec::SpeedButton10Click},
        {SpeedButton15v2, &TForm1_rec::SpeedButton15v2Click},
        {SpeedButton5v2, &TForm1_rec::SpeedButton5v2Click},
        {SpeedButton1p5v2, &TForm1_rec::SpeedButton1p5v2Click},
        {SpeedButton05v2, &TForm1_rec::SpeedButton05v2Click},
        {SpeedButton015v2, &TForm1_rec::SpeedButton015v2Click},
        {SpeedButton_ac1, &TForm1_rec::SpeedButton_ac1Click},
        {SpeedButton_dc1, &TForm1_rec::SpeedButton_dc1Click},
        {SpeedButton_gnd1, &TForm1_rec::SpeedButton_gnd1Click},
        {SpeedButton__ac2, &TForm1_rec::SpeedButton__ac2Click},
        {SpeedButton_dc2, &TForm1_rec::SpeedButton_dc2Click},
        {SpeedButton_gnd2, &TForm1_rec::SpeedButton_gnd2Click},
        {CH1on, &TForm1_rec::CH1onClick},
        {CH2on, &TForm1_rec::CH2onClick},
        {SpeedButtonCh1, &TForm1_rec::SpeedButtonCh1Click},
        {SpeedButtonCh2, &TForm1_rec::SpeedButtonCh2Click},
    };
    for (const auto& [button, handler] : handlers) button->OnClick = ui::Bind(this, handler);
    TrackBar1->OnChange = ui::Bind(this, &TForm1_rec::TrackBar1Change);
    TrackBar2->OnChange = ui::Bind(this, &TForm1_rec::TrackBar2Change);
}

void TForm1_rec::BuildTimeDivControls() {
    GroupBox2 = Place<ui::GroupBox>(*this, "GroupBox2", this, 696, 288, 305, 138, "Time/Div.");
    using H = void (TForm1_rec::*)(ui::Object*);
    struct Spec {
        ui::SpeedButton* TForm1_rec::*member;
        const char* name;
        const char* caption;
        H handler;
    };
    static const Spec kButtons[] = {
        {&TForm1_rec::SpeedButton01s, "SpeedButton01s", "2000s", &TForm1_rec::SpeedButton01sClick},
        {&TForm1_rec::SpeedButton50ms, "SpeedButton50ms", "1000s", &TForm1_rec::peedButton50msClick},
        {&TForm1_rec::SpeedButton20ms, "SpeedButton20ms", "500s", &TForm1_rec::SpeedButton20msClick},
        {&TForm1_rec::SpeedButton10ms, "SpeedButton10ms", "200s", &TForm1_rec::SpeedButton10msClick},
        {&TForm1_rec::SpeedButton5ms, "SpeedButton5ms", "100s", &TForm1_rec::SpeedButton5msClick},
        {&TForm1_rec::SpeedButton2ms, "SpeedButton2ms", "50s", &TForm1_rec::SpeedButton2msClick},
        {&TForm1_rec::SpeedButton1ms, "SpeedButton1ms", "20s", &TForm1_rec::SpeedButton1msClick},
        {&TForm1_rec::SpeedButton05ms, "SpeedButton05ms", "10s", &TForm1_rec::SpeedButton05msClick},
        {&TForm1_rec::SpeedButton02ms, "SpeedButton02ms", "5s", &TForm1_rec::SpeedButton02msClick},
        {&TForm1_rec::SpeedButton01ms, "SpeedButton01ms", "2s", &TForm1_rec::SpeedButton01msClick},
        {&TForm1_rec::SpeedButton50us, "SpeedButton50us", "1s", &TForm1_rec::SpeedButton50usClick},
        {&TForm1_rec::SpeedButton20us, "SpeedButton20us", "0.5s", &TForm1_rec::SpeedButton20usClick},
        {&TForm1_rec::SpeedButton10us, "SpeedButton10us", "0.2s", &TForm1_rec::SpeedButton10usClick},
        {&TForm1_rec::SpeedButton5us, "SpeedButton5us", "0.1s", &TForm1_rec::SpeedButton5usClick},
        {&TForm1_rec::SpeedButton2us, "SpeedButton2us", "50ms", &TForm1_rec::SpeedButton2usClick},
        {&TForm1_rec::SpeedButton8, "SpeedButton8", "20ms", &TForm1_rec::SpeedButton1usClick},
    };
    int i = 0;
    for (const Spec& s : kButtons) {
        ui::SpeedButton* b = PlaceButton(*this, s.name, GroupBox2, 8 + (i % 4) * 72, 18 + (i / 4) * 28, 68, 24,
                                         s.caption, panel::kGroupTimeDiv);
        b->OnClick = ui::Bind(this, s.handler);
        this->*s.member = b;
        ++i;
    }
    SpeedButton50us->SetDown(true);
}
