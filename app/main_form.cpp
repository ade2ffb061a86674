// Construction of the main window: menus, scope image, front panel, timers.
#include "app/main_form.h"

#include "app/scope_state.h"

TForm1* Form1 = nullptr;
std::vector<std::string> TForm1::CommandLine;

TForm1::TForm1(ui::Component* owner) : ui::Form(owner, "Form1") {
    SetCaption("Orvex");
    SetBounds(40, 30, 1012, 640);
    SetKeyPreview(true);
    BuildMenus();
    BuildPanel();
    BuildSpectrumControls();

    Timer1 = Make<ui::Timer>("Timer1");
    Timer1->SetEnabled(false);
    Timer1->SetInterval(100);
    Timer1->OnTimer = ui::Bind(this, &TForm1::Timer1Timer);
    Timer2 = Make<ui::Timer>("Timer2");
    Timer2->SetEnabled(false);
    Timer2->SetInterval(1000);
    Timer2->OnTimer = ui::Bind(this, &TForm1::Timer2Timer);
    Timer3 = Make<ui::Timer>("Timer3");
    Timer3->SetEnabled(false);
    Timer3->SetInterval(200);
    Timer3->OnTimer = ui::Bind(this, &TForm1::Timer3Timer);
    Timer4 = Make<ui::Timer>("Timer4");
    Timer4->SetEnabled(false);
    Timer4->OnTimer = ui::Bind(this, &TForm1::Timer4Timer);
    Timer6 = Make<ui::Timer>("Timer6");
    Timer6->SetEnabled(false);
    Timer6->SetInterval(1000);
    Timer6->OnTimer = ui::Bind(this, &TForm1::Timer6Timer);
    Fasttimer1 = Make<ui::Timer>("Fasttimer1");
    Fasttimer1->SetEnabled(false);
    Fasttimer1->SetInterval(10);
    Fasttimer1->OnTimer = ui::Bind(this, &TForm1::FastTimer1Timer);
    Fasttimer2 = Make<ui::Timer>("Fasttimer2");
    Fasttimer2->SetEnabled(false);
    Fasttimer2->SetInterval(10);
    Fasttimer2->OnTimer = ui::Bind(this, &TForm1::FastTimer2Timer);

    OpenDialogSettings = Make<ui::OpenDialog>("OpenDialog1");
    OpenDialogSettings->SetFilter("Settings file (*.set)|*.set|All files (*.*)|*.*");
    OpenDialogSettings->SetDefaultExt("set");

    OnCreate = ui::Bind(this, &TForm1::FormCreate);
    OnCloseQuery = [this](ui::Object* s, bool& can) { FormCloseQuery(s, can); };
    OnClose = [this](ui::Object* s, ui::CloseAction& a) { FormClose(s, a); };
    OnHotKey = [this](ui::Object* s, int id) { FormHotKey(s, id); };
}

TForm1::~TForm1() = default;

void TForm1::BuildMenus() {
    MainMenu1 = Make<ui::MainMenu>("MainMenu1");
    auto* m = MainMenu1;
    File1 = m->Add("File1", "&File");
    Calibrate1 = m->Add("Calibrate1", "Calibrate", File1, ui::Bind(this, &TForm1::Calibrate1Click));
    CalibrateExit1 = m->Add("CalibrateExit1", "Calibrate && Exit", File1,
                            ui::Bind(this, &TForm1::CalibrateExit1Click));
    m->Add("N1", "-", File1);
    RestoreDefaultSettingsExit1 =
        m->Add("RestoreDefaultSettingsExit1", "Restore Default Settings && Exit", File1,
               ui::Bind(this, &TForm1::RestoreDefaultSettingsExit1Click));
    Exit1 = m->Add("Exit1", "E&xit", File1, ui::Bind(this, &TForm1::Exit1Click));

    View1 = m->Add("View1", "&View");
    BrightGrid1 = m->Add("BrightGrid1", "Bright Grid", View1);
    Persistence1 = m->Add("Persistence1", "&Persistence");
    NormalPersistence1 = m->Add("NormalPersistence1", "Infinite Persistence", Persistence1);
    NormalPersistence1->SetChecked(true);
    PersistencewithIntensityGrading1 =
        m->Add("PersistencewithIntensityGrading1", "Color Graded Persistence", Persistence1);
    VariablePersistence1 = m->Add("VariablePersistence1", "Variable Persistence", Persistence1);

    Options1 = m->Add("Options1", "&Options");
    Hardware1 = m->Add("Hardware1", "Hardware Setup...", Options1, ui::Bind(this, &TForm1::Hardware1Click));
    SaveRecallLastSettings1 =
        m->Add("SaveRecallLastSettings1", "Save/Recall Last Oscilloscope Settings", Options1);
    ClearDisplayonRunSingle1 =
        m->Add("ClearDisplayonRunSingle1", "Clear Display on Run/Single Click", Options1);

    Help1 = m->Add("Help1", "&Help");
    About1 = m->Add("About1", "About...", Help1);
    SetMenu(MainMenu1);
}

namespace {
template <class T>
T* Place(ui::Component* owner, const char* name, ui::Control* parent, int l, int t, int w, int h,
         const std::string& caption = {}) {
    T* c = owner->Make<T>(name);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    if (!caption.empty()) c->SetCaption(caption);
    return c;
}
}  // namespace

void TForm1::BuildPanel() {
    // The scope image: 672 x 299 pixels, shown pixel for pixel.
    Image1 = Place<ui::Image>(this, "Image1", this, 8, 8, 672, 299);

    Panel2 = Place<ui::Panel>(this, "Panel2", this, 8, 312, 672, 30);
    Label3 = Place<ui::Label>(this, "Label3", Panel2, 8, 7, 250, 16, "Trigger off");
    SpeedButtonRun = Place<ui::SpeedButton>(this, "SpeedButtonRun", Panel2, 500, 2, 80, 26, "Run");
    SpeedButtonRun->SetGroupIndex(11);
    SpeedButtonRun->SetAllowAllUp(true);
    SpeedButtonRun->OnClick = ui::Bind(this, &TForm1::SpeedButtonRunClick);
    SpeedButtonSingle = Place<ui::SpeedButton>(this, "SpeedButtonSingle", Panel2, 586, 2, 80, 26, "Single");
    SpeedButtonSingle->SetGroupIndex(10);
    SpeedButtonSingle->SetAllowAllUp(true);
    SpeedButtonSingle->OnClick = ui::Bind(this, &TForm1::SpeedButtonSingleClick);

    Panel1 = Place<ui::Panel>(this, "Panel1", this, 240, 130, 220, 40, "Checking the hardware ...");
    Panel1->SetVisible(false);
    Panel4 = Place<ui::Panel>(this, "Panel4", this, 240, 130, 220, 40, "Loading, please wait...");
    Panel4->SetVisible(false);

    // Front panel beside the image.
    GroupBoxCh1 = Place<ui::GroupBox>(this, "GroupBoxCh1", this, 688, 4, 155, 200, "CH1");
    GroupBoxCh2 = Place<ui::GroupBox>(this, "GroupBoxCh2", this, 848, 4, 155, 200, "CH2");
    GroupBoxTime = Place<ui::GroupBox>(this, "GroupBoxTime", this, 688, 208, 315, 134, "Time/div");
    GroupBoxTrigger = Place<ui::GroupBox>(this, "GroupBoxTrigger", this, 688, 346, 315, 110, "Trigger");
    GroupBoxDisplay = Place<ui::GroupBox>(this, "GroupBoxDisplay", this, 8, 346, 672, 110, "Display");
    GroupBoxGenerator =
        Place<ui::GroupBox>(this, "GroupBoxGenerator", this, 8, 460, 995, 130, "Function Generator");

    TrackBar1 = Place<ui::TrackBar>(this, "TrackBar1", GroupBoxCh1, 118, 18, 30, 176);
    TrackBar1->SetOrientation(ui::Orientation::Vertical);
    TrackBar1->SetRange(0, 255);
    TrackBar1->SetPosition(128);
    TrackBar1->OnChange = ui::Bind(this, &TForm1::TrackBar1Change);
    TrackBar2 = Place<ui::TrackBar>(this, "TrackBar2", GroupBoxCh2, 118, 18, 30, 176);
    TrackBar2->SetOrientation(ui::Orientation::Vertical);
    TrackBar2->SetRange(0, 255);
    TrackBar2->SetPosition(128);
    TrackBar2->OnChange = ui::Bind(this, &TForm1::TrackBar2Change);
    TrackBar3 = Place<ui::TrackBar>(this, "TrackBar3", GroupBoxTrigger, 8, 60, 298, 30);
    TrackBar3->SetRange(0, 255);
    TrackBar3->SetPosition(128);
    TrackBar3->OnChange = ui::Bind(this, &TForm1::TrackBar3Change);

    SpeedButton15v1 = Place<ui::SpeedButton>(this, "SpeedButton15v1", GroupBoxCh1, 8, 20, 50, 22, "1V");
    SpeedButton15v1->SetGroupIndex(1);
    SpeedButton15v1->SetDown(true);
    SpeedButton15v1->OnClick = ui::Bind(this, &TForm1::SpeedButton15v1Click);
    SpeedButton15v2 = Place<ui::SpeedButton>(this, "SpeedButton15v2", GroupBoxCh2, 8, 20, 50, 22, "1V");
    SpeedButton15v2->SetGroupIndex(2);
    SpeedButton15v2->SetDown(true);
    SpeedButton15v2->OnClick = ui::Bind(this, &TForm1::SpeedButton15v2Click);
    SpeedButton2ms = Place<ui::SpeedButton>(this, "SpeedButton2ms", GroupBoxTime, 8, 20, 56, 22, "1ms");
    SpeedButton2ms->SetGroupIndex(3);
    SpeedButton2ms->OnClick = ui::Bind(this, &TForm1::SpeedButton2msClick);
}

int MainWindowMessage(const std::string& text, ui::MsgDlgType type, ui::MsgDlgButtons buttons, int dx) {
    const int x = Form1 ? Form1->Left() + dx : dx;
    const int y = Form1 ? Form1->Top() + 200 : 200;
    return ui::MessageDlgPos(text, type, buttons, x, y);
}
