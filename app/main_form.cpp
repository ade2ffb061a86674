// Construction of the main window: menus, scope image, front panel, timers.
#include "scope/windows/main_form.h"

#include "generator/gen_panel_copy.h"
#include "generator/generator_panel.h"
#include "scope/panel/panel_settings_watch.h"

#include "common/scope_state.h"
#include "common/module_state.h"

// Null until the main window is stored here; helpers such as MainWindowMessage and
// ShowLoadingPanels test it before use.
MainWindow* mainWindow = nullptr;
// Keep's result initialises a namespace-scope constant, so the call runs once during the program's
// static initialisation.
const bool kMainWindowKept = module_state::Keep(mainWindow);
std::vector<std::string> MainWindow::CommandLine;
const bool kCommandLineKept = module_state::Keep(MainWindow::CommandLine);

// Builds the menus first, then the front panel and each feature's controls, then the timers and
// dialogs, and binds the form events last; the generator panel is owned here through a unique
// pointer and is freed with the window.
MainWindow::MainWindow(ui::Component* owner)
    : ui::Form(owner, "mainWindow"), generatorPanel(std::make_unique<GeneratorPanel>()) {
    SetCaption("Orvex");
    // These bounds are the fallback: ReadIniAtCreate reads ScopeMainForm's Top, Left, Width and
    // Height with the window's current values as defaults.
    SetBounds(40, 30, 1012, 680);
    SetKeyPreview(true);
    BuildMenus();
    BuildPanel();
    BuildSpectrumControls();
    BuildSwitchControls();
    BuildCursorMenu();
    displayPanel.BuildPersistButton();
    BuildViewOptionsMenus();
    BuildHistoryControls();
    BuildMathMenu();

    // Every timer below except generatorPollTimer is created switched off and is started by the
    // code that needs it: closeRetryTimer when FormCloseQuery refuses a close, and stopWaitTimer
    // by WaitStopHandshake.
    closeRetryTimer = Make<ui::Timer>("closeRetryTimer");
    closeRetryTimer->SetEnabled(false);
    closeRetryTimer->SetInterval(100);
    closeRetryTimer->OnTimer = ui::Bind(this, &MainWindow::OnCloseRetryTimer);
    triggerWaitTimer = Make<ui::Timer>("triggerWaitTimer");
    triggerWaitTimer->SetEnabled(false);
    triggerWaitTimer->SetInterval(1000);
    triggerWaitTimer->OnTimer = ui::Bind(this, &MainWindow::OnTriggerWaitTimer);
    startupTimer = Make<ui::Timer>("startupTimer");
    startupTimer->SetEnabled(false);
    startupTimer->SetInterval(200);
    startupTimer->OnTimer = ui::Bind(this, &MainWindow::OnStartupTimer);
    demoPaceTimer = Make<ui::Timer>("demoPaceTimer");
    demoPaceTimer->SetEnabled(false);
    // No interval is set for demoPaceTimer here, so it keeps the timer's default interval until
    // other code sets one.
    demoPaceTimer->OnTimer = ui::Bind(this, &MainWindow::OnDemoPaceTimer);
    stopWaitTimer = Make<ui::Timer>("stopWaitTimer");
    stopWaitTimer->SetEnabled(false);
    stopWaitTimer->SetInterval(1000);
    stopWaitTimer->OnTimer = ui::Bind(this, &MainWindow::OnStopWaitTimer);
    // generatorPollTimer is not disabled here, so whether it ticks from the start depends on the
    // timer's default state.
    generatorPollTimer = Make<ui::Timer>("generatorPollTimer");
    generatorPollTimer->SetInterval(50);
    generatorPollTimer->OnTimer = ui::Bind(this, &MainWindow::OnGeneratorPollTimer);
    // The Run and Single engines tick every 10 ms; StopAcquisition switches both off before it
    // waits for the stop handshake.
    runEngineTimer = Make<ui::Timer>("runEngineTimer");
    runEngineTimer->SetEnabled(false);
    runEngineTimer->SetInterval(10);
    runEngineTimer->OnTimer = ui::Bind(this, &MainWindow::OnRunEngineTimer);
    singleEngineTimer = Make<ui::Timer>("singleEngineTimer");
    singleEngineTimer->SetEnabled(false);
    singleEngineTimer->SetInterval(10);
    singleEngineTimer->OnTimer = ui::Bind(this, &MainWindow::OnSingleEngineTimer);

    // Both settings dialogs share one filter and default extension, so files saved with one are
    // listed by the other.
    saveSettingsDialog = Make<ui::SaveDialog>("saveSettingsDialog");
    saveSettingsDialog->SetFilter("Setup file (*.set)|*.set|All files (*.*)|*.*");
    saveSettingsDialog->SetDefaultExt("set");
    recallSettingsDialog = Make<ui::OpenDialog>("recallSettingsDialog");
    recallSettingsDialog->SetFilter("Setup file (*.set)|*.set|All files (*.*)|*.*");
    recallSettingsDialog->SetDefaultExt("set");

    // Events are bound only after every timer, menu item and dialog exists, because the close and
    // hot-key handlers use those members.
    OnCreate = ui::Bind(this, &MainWindow::FormCreate);
    OnCloseQuery = [this](ui::Object* s, bool& can) { FormCloseQuery(s, can); };
    OnClose = [this](ui::Object* s, ui::CloseAction& a) { FormClose(s, a); };
    OnHotKey = [this](ui::Object* s, int id) { FormHotKey(s, id); };
    // Paired with ForgetPanelSettings in the destructor, so the watch never outlives the window.
    panel::WatchPanelSettings(*this);
}

// Stops the settings watch that the constructor started.
MainWindow::~MainWindow() { panel::ForgetPanelSettings(*this); }

// Items are added in display order under their parent, and an item added with no parent or a null
// parent, as editMenu is, is a top-level menu. The "-" entries are separators named N1 to N6, and
// each handler is bound to this window.
void MainWindow::BuildMenus() {
    mainMenu = Make<ui::MainMenu>("mainMenu");
    auto* m = mainMenu;
    fileMenu = m->Add("fileMenu", "&File");
    openImageMenuItem = m->Add("openImageMenuItem", "Open Image...", fileMenu, ui::Bind(this, &MainWindow::OnOpenImageClick));
    saveImageMenuItem = m->Add("saveImageMenuItem", "Save Image...", fileMenu, ui::Bind(this, &MainWindow::OnSaveImageClick));
    // The data-file items are built between Save Image and the first separator, so they appear at
    // that point in the File menu.
    BuildDataFileMenu();
    m->Add("N4", "-", fileMenu);
    printMenuItem = m->Add("printMenuItem", "Print...", fileMenu, ui::Bind(this, &MainWindow::OnPrintClick));
    printSetupMenuItem = m->Add("printSetupMenuItem", "Print Setup...", fileMenu, ui::Bind(this, &MainWindow::OnPrintSetupClick));
    m->Add("N5", "-", fileMenu);
    saveSettingsMenuItem = m->Add("saveSettingsMenuItem", "Save Oscilloscope Settings...", fileMenu,
                           ui::Bind(this, &MainWindow::OnSaveSettingsClick));
    recallSettingsMenuItem = m->Add("recallSettingsMenuItem", "Recall Oscilloscope Settings...", fileMenu,
                             ui::Bind(this, &MainWindow::OnRecallSettingsClick));
    m->Add("N6", "-", fileMenu);
    calibrateMenuItem = m->Add("calibrateMenuItem", "Calibrate", fileMenu, ui::Bind(this, &MainWindow::OnCalibrateClick));
    calibrateAndExitMenuItem = m->Add("calibrateAndExitMenuItem", "Calibrate && Exit", fileMenu,
                            ui::Bind(this, &MainWindow::OnCalibrateAndExitClick));
    m->Add("N1", "-", fileMenu);
    restoreDefaultsAndExitMenuItem =
        m->Add("restoreDefaultsAndExitMenuItem", "Restore Default Settings && Exit", fileMenu,
               ui::Bind(this, &MainWindow::OnRestoreDefaultsAndExitClick));
    exitToLauncherMenuItem = m->Add("exitToLauncherMenuItem", "Exit to Menu", fileMenu, ui::Bind(this, &MainWindow::OnExitToLauncherClick));
    exitToLauncherMenuItem->SetVisible(false);
    exitMenuItem = m->Add("exitMenuItem", "E&xit", fileMenu, ui::Bind(this, &MainWindow::OnExitClick));

    editMenu = m->Add("editMenu", "&Edit", nullptr, ui::Bind(this, &MainWindow::OnEditMenuClick));
    copyMenuItem = m->Add("copyMenuItem", "Copy", editMenu, ui::Bind(this, &MainWindow::OnCopyClick));
    pasteMenuItem = m->Add("pasteMenuItem", "Paste", editMenu, ui::Bind(this, &MainWindow::OnPasteClick));
    BuildPictureDialogs();

    viewMenu = m->Add("viewMenu", "&View");
    brightGridMenuItem = m->Add("brightGridMenuItem", "Bright Grid", viewMenu, ui::Bind(this, &MainWindow::OnBrightGridClick));
    clearOnRunSingleMenuItem = m->Add("clearOnRunSingleMenuItem", "Clear Display on Run/Single Click", viewMenu,
                                      ui::Bind(this, &MainWindow::OnClearOnRunSingleClick));
    persistenceMenu = m->Add("persistenceMenu", "&Persistence", viewMenu);
    infinitePersistenceMenuItem = m->Add("infinitePersistenceMenuItem", "Infinite Persistence", persistenceMenu,
                                ui::Bind(this, &MainWindow::OnInfinitePersistenceClick));
    // This is only the starting state: ReadIniAtCreate later sets all three persistence checks
    // from the ini, and infinite persistence is on when its key is missing.
    infinitePersistenceMenuItem->SetChecked(true);
    colorGradedPersistenceMenuItem =
        m->Add("colorGradedPersistenceMenuItem", "Color Graded Persistence", persistenceMenu,
               ui::Bind(this, &MainWindow::OnColorGradedPersistenceClick));
    variablePersistenceMenuItem = m->Add("variablePersistenceMenuItem", "Variable Persistence", persistenceMenu,
                                  ui::Bind(this, &MainWindow::OnVariablePersistenceClick));

    optionsMenu = m->Add("optionsMenu", "&Options");
    hardwareSetupMenuItem = m->Add("hardwareSetupMenuItem", "Hardware Setup...", optionsMenu, ui::Bind(this, &MainWindow::OnHardwareSetupClick));
    saveRecallLastSettingsMenuItem =
        m->Add("saveRecallLastSettingsMenuItem", "Save/Recall Last Oscilloscope Settings", optionsMenu,
               ui::Bind(this, &MainWindow::OnSaveRecallLastSettingsClick));
    persistenceOptionsMenuItem = m->Add("persistenceOptionsMenuItem", "Persistence Options...", optionsMenu,
                                 ui::Bind(this, &MainWindow::OnPersistenceOptionsClick));
    colorsMenuItem = m->Add("colorsMenuItem", "Colors...", optionsMenu, ui::Bind(this, &MainWindow::OnColorsClick));
    skinsMenu = m->Add("skinsMenu", "Skins...", optionsMenu);
    darkGraySkinMenuItem = m->Add("darkGraySkinMenuItem", "1: Dark gray ", skinsMenu, ui::Bind(this, &MainWindow::OnDarkGraySkinClick));
    darkBrownSkinMenuItem = m->Add("darkBrownSkinMenuItem", "2: Dark brown", skinsMenu, ui::Bind(this, &MainWindow::OnDarkBrownSkinClick));
    deepBlueSkinMenuItem = m->Add("deepBlueSkinMenuItem", "3: Deep blue", skinsMenu, ui::Bind(this, &MainWindow::OnDeepBlueSkinClick));
    lightGraySkinMenuItem = m->Add("lightGraySkinMenuItem", "4: Light gray", skinsMenu, ui::Bind(this, &MainWindow::OnLightGraySkinClick));
    grayWhiteSkinMenuItem = m->Add("grayWhiteSkinMenuItem", "5: Gray white", skinsMenu, ui::Bind(this, &MainWindow::OnGrayWhiteSkinClick));
    grayBlueSkinMenuItem = m->Add("grayBlueSkinMenuItem", "6: Gray blue", skinsMenu, ui::Bind(this, &MainWindow::OnGrayBlueSkinClick));
    // Captions number the skins 1 to 6 and then 8; ScopeOptions.SelectedSkin is read from the Skin
    // key, with 1 when that key is missing.
    neutralSkinMenuItem = m->Add("neutralSkinMenuItem", "8: Neutral", skinsMenu, ui::Bind(this, &MainWindow::OnNeutralSkinClick));
    noSkinMenuItem = m->Add("noSkinMenuItem", "No Skin", skinsMenu, ui::Bind(this, &MainWindow::OnNoSkinClick));

    // The generator's tools menu goes between Options and Help, and its help item goes between
    // Oscilloscope Help and the first Help separator.
    AddGeneratorToolsMenu(*m);

    helpMenu = m->Add("helpMenu", "&Help");
    oscilloscopeHelpMenuItem = m->Add("oscilloscopeHelpMenuItem", "Oscilloscope Help", helpMenu, ui::Bind(this, &MainWindow::OnOscilloscopeHelpClick));
    AddGeneratorHelpItem(*m, helpMenu);
    m->Add("N2", "-", helpMenu);
    openUpdatesPageMenuItem =
        m->Add("openUpdatesPageMenuItem", "Open Updates Page", helpMenu, ui::Bind(this, &MainWindow::OnOpenUpdatesPageClick));
    openSupportForumMenuItem =
        m->Add("openSupportForumMenuItem", "Open Support Forum", helpMenu, ui::Bind(this, &MainWindow::OnOpenSupportForumClick));
    m->Add("N3", "-", helpMenu);
    aboutMenuItem = m->Add("aboutMenuItem", "About...", helpMenu, ui::Bind(this, &MainWindow::OnAboutClick));
    // The menu is attached only once every item exists.
    SetMenu(mainMenu);
}

// Positions a message box relative to the main window and returns the dialog's result. With the
// window at Left 40, Top 30 and dx 155, the box goes to (195, 230); with no main window it goes to
// (155, 200).
int MainWindowMessage(const std::string& text, ui::MsgDlgType type, ui::MsgDlgButtons buttons, int dx) {
    const int x = mainWindow ? mainWindow->Left() + dx : dx;
    const int y = mainWindow ? mainWindow->Top() + 200 : 200;
    return ui::MessageDlgPos(text, type, buttons, x, y);
}
