// Construction of the main window: menus, scope image, front panel, timers.
#include "scope/windows/main_form.h"

#include "generator/gen_panel_copy.h"

#include "common/scope_state.h"
#include "common/module_state.h"

TForm1* Form1 = nullptr;
const bool kForm1Kept = module_state::Keep(Form1);
std::vector<std::string> TForm1::CommandLine;
const bool kCommandLineKept = module_state::Keep(TForm1::CommandLine);

TForm1::TForm1(ui::Component* owner) : ui::Form(owner, "Form1") {
    SetCaption("Orvex");
    SetBounds(40, 30, 1012, 680);
    SetKeyPreview(true);
    BuildMenus();
    BuildPanel();
    BuildSpectrumControls();
    BuildSwitchControls();
    BuildCursorMenu();
    BuildDisplayFunctionControls();
    BuildViewOptionsMenus();
    BuildHistoryControls();
    BuildMathMenu();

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
    Timer5 = Make<ui::Timer>("Timer5");
    Timer5->SetInterval(50);
    Timer5->OnTimer = ui::Bind(this, &TForm1::Timer5Timer);
    Fasttimer1 = Make<ui::Timer>("Fasttimer1");
    Fasttimer1->SetEnabled(false);
    Fasttimer1->SetInterval(10);
    Fasttimer1->OnTimer = ui::Bind(this, &TForm1::FastTimer1Timer);
    Fasttimer2 = Make<ui::Timer>("Fasttimer2");
    Fasttimer2->SetEnabled(false);
    Fasttimer2->SetInterval(10);
    Fasttimer2->OnTimer = ui::Bind(this, &TForm1::FastTimer2Timer);

    SaveDialog3 = Make<ui::SaveDialog>("SaveDialog3");
    SaveDialog3->SetFilter("Setup file (*.set)|*.set|All files (*)|*");
    SaveDialog3->SetDefaultExt("set");
    OpenDialog2 = Make<ui::OpenDialog>("OpenDialog2");
    OpenDialog2->SetFilter("Setup file (*.set)|*.set|All files (*)|*");
    OpenDialog2->SetDefaultExt("set");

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
    OpenImage1 = m->Add("OpenImage1", "Open Image...", File1, ui::Bind(this, &TForm1::OpenClick));
    SaveImage1 = m->Add("SaveImage1", "Save Image...", File1, ui::Bind(this, &TForm1::SaveClick));
    BuildDataFileMenu();
    m->Add("N4", "-", File1);
    Print1 = m->Add("Print1", "Print...", File1, ui::Bind(this, &TForm1::Print1Click));
    PrintSetup1 = m->Add("PrintSetup1", "Print Setup...", File1, ui::Bind(this, &TForm1::PrintSetup1Click));
    m->Add("N5", "-", File1);
    SaveSettings1 = m->Add("SaveSettings1", "Save Oscilloscope Settings...", File1,
                           ui::Bind(this, &TForm1::SaveSettings1Click));
    RecallSettings1 = m->Add("RecallSettings1", "Recall Oscilloscope Settings...", File1,
                             ui::Bind(this, &TForm1::RecallSettings1Click));
    m->Add("N6", "-", File1);
    Calibrate1 = m->Add("Calibrate1", "Calibrate", File1, ui::Bind(this, &TForm1::Calibrate1Click));
    CalibrateExit1 = m->Add("CalibrateExit1", "Calibrate && Exit", File1,
                            ui::Bind(this, &TForm1::CalibrateExit1Click));
    m->Add("N1", "-", File1);
    RestoreDefaultSettingsExit1 =
        m->Add("RestoreDefaultSettingsExit1", "Restore Default Settings && Exit", File1,
               ui::Bind(this, &TForm1::RestoreDefaultSettingsExit1Click));
    ExittoMenu1 = m->Add("ExittoMenu1", "Exit to Menu", File1, ui::Bind(this, &TForm1::ExittoMenu1Click));
    ExittoMenu1->SetVisible(false);
    Exit1 = m->Add("Exit1", "E&xit", File1, ui::Bind(this, &TForm1::Exit1Click));

    Edit2 = m->Add("Edit2", "&Edit", nullptr, ui::Bind(this, &TForm1::Edit2Click));
    Copy1 = m->Add("Copy1", "Copy", Edit2, ui::Bind(this, &TForm1::Copy1Click));
    Paste1 = m->Add("Paste1", "Paste", Edit2, ui::Bind(this, &TForm1::Paste1Click));
    BuildPictureDialogs();

    View1 = m->Add("View1", "&View");
    BrightGrid1 = m->Add("BrightGrid1", "Bright Grid", View1, ui::Bind(this, &TForm1::BrightGrid1Click));
    ClearDisplayonRunSingle1 = m->Add("ClearDisplayonRunSingle1", "Clear Display on Run/Single Click", View1,
                                      ui::Bind(this, &TForm1::ClearDisplayonRunSingleClick1Click));
    Persistence1 = m->Add("Persistence1", "&Persistence", View1);
    NormalPersistence1 = m->Add("NormalPersistence1", "Infinite Persistence", Persistence1,
                                ui::Bind(this, &TForm1::NormalPersistence1Click));
    NormalPersistence1->SetChecked(true);
    PersistencewithIntensityGrading1 =
        m->Add("PersistencewithIntensityGrading1", "Color Graded Persistence", Persistence1,
               ui::Bind(this, &TForm1::PersistencewithIntensityGrading1Click));
    VariablePersistence1 = m->Add("VariablePersistence1", "Variable Persistence", Persistence1,
                                  ui::Bind(this, &TForm1::VariablePersistence1Click));

    Options1 = m->Add("Options1", "&Options");
    Hardware1 = m->Add("Hardware1", "Hardware Setup...", Options1, ui::Bind(this, &TForm1::Hardware1Click));
    SaveRecallLastSettings1 =
        m->Add("SaveRecallLastSettings1", "Save/Recall Last Oscilloscope Settings", Options1,
               ui::Bind(this, &TForm1::SaveRecallLastSettings1Click));
    PersistenceOptions1 = m->Add("PersistenceOptions1", "Persistence Options...", Options1,
                                 ui::Bind(this, &TForm1::PersistenceOptions1Click));
    Colors1 = m->Add("Colors1", "Colors...", Options1, ui::Bind(this, &TForm1::Colors1Click));
    Skins1 = m->Add("Skins1", "Skins...", Options1);
    Skin11 = m->Add("Skin11", "1: Dark gray ", Skins1, ui::Bind(this, &TForm1::Skin11Click));
    Skin21 = m->Add("Skin21", "2: Dark brown", Skins1, ui::Bind(this, &TForm1::Skin21Click));
    Skin31 = m->Add("Skin31", "3: Deep blue", Skins1, ui::Bind(this, &TForm1::Skin31Click));
    Skin41 = m->Add("Skin41", "4: Light gray", Skins1, ui::Bind(this, &TForm1::Skin41Click));
    Skin51 = m->Add("Skin51", "5: Gray white", Skins1, ui::Bind(this, &TForm1::Skin51Click));
    Skin61 = m->Add("Skin61", "6: Gray blue", Skins1, ui::Bind(this, &TForm1::Skin61Click));
    Skin71 = m->Add("Skin71", "8: Neutral", Skins1, ui::Bind(this, &TForm1::Skin71Click));
    Skin81 = m->Add("Skin81", "No Skin", Skins1, ui::Bind(this, &TForm1::Skin81Click));

    AddGeneratorToolsMenu(*m);

    Help1 = m->Add("Help1", "&Help");
    Help2 = m->Add("Help2", "Oscilloscope Help", Help1, ui::Bind(this, &TForm1::Help2Click));
    AddGeneratorHelpItem(*m, Help1);
    m->Add("N2", "-", Help1);
    OpenUpdatesPage1 =
        m->Add("OpenUpdatesPage1", "Open Updates Page", Help1, ui::Bind(this, &TForm1::OpenUpdatesPage1Click));
    OpenSupportForum1 =
        m->Add("OpenSupportForum1", "Open Support Forum", Help1, ui::Bind(this, &TForm1::OpenSupportForum1Click));
    m->Add("N3", "-", Help1);
    About2 = m->Add("About2", "About...", Help1, ui::Bind(this, &TForm1::About2Click));
    SetMenu(MainMenu1);
}

int MainWindowMessage(const std::string& text, ui::MsgDlgType type, ui::MsgDlgButtons buttons, int dx) {
    const int x = Form1 ? Form1->Left() + dx : dx;
    const int y = Form1 ? Form1->Top() + 200 : 200;
    return ui::MessageDlgPos(text, type, buttons, x, y);
}
