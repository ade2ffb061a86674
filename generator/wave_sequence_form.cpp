// The Wave Sequence window: its controls, the buttons of file mode, opening
// and saving scripts, and closing.
#include "generator/wave_sequence_form.h"

#include "common/data_folder.h"
#include "common/scope_state.h"
#include "common/module_state.h"
#include "generator/gen_state.h"
#include "generator/serial_setup_dialog.h"
#include "platform/os/file_read.h"
#include "platform/os/folders.h"
#include "platform/ui/application.h"
#include "scope/panel/help_links.h"

// Cleared by the destructor, but only while it still points to the window being destroyed.
WaveSequenceWindow* waveSequenceWindow = nullptr;
const bool kWaveSequenceWindowKept = module_state::Keep(waveSequenceWindow);

namespace {

constexpr int kHelpMapId = 120;
// The script shown at start-up: tab-separated rows whose first field is the function number listed
// by Label12; the library row (function 4) carries a file name as a fifth field.
const char* const kDefaultScript[] = {
    "1\t1000\t5\t10",
    "2\t550.9\t5.5\t10",
    "3\t800\t6\t10",
    "4\t300\t7\t10\tburst1.lib",
};

// The parent is set before the bounds; a null caption leaves the control's default caption in
// place. The argument order differs from panel::Place.
template <class T>
T* Place(WaveSequenceWindow& f, ui::Control* parent, const char* name, int left, int top, int width, int height,
         const char* caption = nullptr) {
    T* c = f.Make<T>(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    if (caption) c->SetCaption(caption);
    return c;
}

// Unreadable covers open and read failures; Refused means the file was read and rejected, with the
// reason given in `why`.
enum class ReadScript { Done, Unreadable, Refused };

// Shared by both the reader's size limit and the TooLarge result of CheckScriptText, so both
// produce the same message.
constexpr const char* kTooLarge = "is too large for a wave sequence";

// Reads a script file through the bounded reader, so neither a huge file nor
// an endless device is read into memory.
ReadScript ReadScriptFile(const std::string& path, std::string& text, std::string& why) {
    switch (os::ReadFileBounded(path, seq::kMaxScriptBytes, text)) {
        // Ok falls through to the content check; on the two failure cases, `why` is left unset.
        case os::ReadStatus::Ok: break;
        case os::ReadStatus::TooLarge: why = kTooLarge; return ReadScript::Refused;
        case os::ReadStatus::CannotOpen:
        case os::ReadStatus::ReadError: return ReadScript::Unreadable;
    }
    if (const auto refusal = seq::CheckScriptText(text)) {
        // Any refusal other than TooLarge is reported as "is not a text file".
        why = *refusal == seq::ScriptRefusal::TooLarge ? kTooLarge : "is not a text file";
        return ReadScript::Refused;
    }
    return ReadScript::Done;
}

}  // namespace

WaveSequenceWindow::WaveSequenceWindow(ui::Component* owner) : ui::Form(owner, "waveSequenceWindow") {
    SetCaption("Wave Sequence");
    SetBorderStyle(ui::BorderStyle::Single);
    SetBounds(300, 200, 560, 392);

    scriptMemo = Place<ui::Memo>(*this, this, "scriptMemo", 8, 8, 320, 300);
    scriptMemo->SetWordWrap(false);
    scriptMemo->SetLines({std::begin(kDefaultScript), std::end(kDefaultScript)});

    sourceGroupBox = Place<ui::GroupBox>(*this, this, "sourceGroupBox", 340, 8, 208, 64, "Source Data ");
    fileSourceRadio = Place<ui::RadioButton>(*this, sourceGroupBox, "fileSourceRadio", 12, 18, 90, 20, "File ");
    serialSourceRadio = Place<ui::RadioButton>(*this, sourceGroupBox, "serialSourceRadio", 12, 38, 120, 20, "Serial Port");
    // File mode is the default, which matches the "Open..." caption of openOrPortSetupButton.
    fileSourceRadio->SetChecked(true);
    fileSourceRadio->OnClick = ui::Bind(this, &WaveSequenceWindow::OnFileSourceClick);
    serialSourceRadio->OnClick = ui::Bind(this, &WaveSequenceWindow::OnSerialSourceClick);

    runButton = Place<ui::Button>(*this, this, "runButton", 340, 82, 100, 26, "Run");
    // This button acts as Open in file mode and as port set-up in serial mode; see
    // OnOpenOrPortSetupClick.
    openOrPortSetupButton = Place<ui::Button>(*this, this, "openOrPortSetupButton", 448, 82, 100, 26, "Open...");
    stopButton = Place<ui::Button>(*this, this, "stopButton", 340, 114, 100, 26, "Exit");
    nextStepButton = Place<ui::Button>(*this, this, "nextStepButton", 448, 114, 100, 26, "Next Step");
    runButton->OnClick = ui::Bind(this, &WaveSequenceWindow::OnRunClick);
    openOrPortSetupButton->OnClick = ui::Bind(this, &WaveSequenceWindow::OnOpenOrPortSetupClick);
    stopButton->OnClick = ui::Bind(this, &WaveSequenceWindow::OnStopClick);
    nextStepButton->OnClick = ui::Bind(this, &WaveSequenceWindow::OnNextStepClick);
    // Escape stops the sequence as "Exit" does.
    stopButton->SetCancel(true);
    nextStepButton->SetVisible(false);

    repeatCheckBox = Place<ui::CheckBox>(*this, this, "repeatCheckBox", 340, 148, 100, 20, "Repeat ");
    repeatCheckBox->OnClick = ui::Bind(this, &WaveSequenceWindow::OnRepeatClick);

    // The step display: a caption and a value per field.
    struct Row {
        const char* captionName;
        const char* caption;
        ui::Label* WaveSequenceWindow::*value;
        const char* valueName;
    };
    // A pointer-to-member in each row lets a single loop both place the value label and store it
    // in its field; the rows sit at tops 178, 200, 222, 244 and 266.
    const Row rows[] = {
        {"Label6", "Function:", &WaveSequenceWindow::functionLabel, "functionLabel"},
        {"Label7", "Frequency (Hz):", &WaveSequenceWindow::frequencyLabel, "frequencyLabel"},
        {"Label8", "Amplitude (Vpp):", &WaveSequenceWindow::amplitudeLabel, "amplitudeLabel"},
        {"Label9", "Offset (V):", &WaveSequenceWindow::offsetLabel, "offsetLabel"},
        {"Label10", "Time (s):", &WaveSequenceWindow::timeLabel, "timeLabel"},
    };
    int top = 178;
    for (const Row& r : rows) {
        Place<ui::Label>(*this, this, r.captionName, 340, top, 110, 18, r.caption);
        this->*r.value = Place<ui::Label>(*this, this, r.valueName, 456, top, 92, 18, "0");
        top += 22;
    }
    Place<ui::Label>(*this, this, "Label11", 8, 316, 540, 18,
                     "Note: Use Tab as a separator in the data file (do not use spaces).");
    Place<ui::Label>(*this, this, "Label12", 8, 336, 540, 18,
                     "Function: 1 - Sine, 2 - Square, 3 - Triangle, 4 - Library, 0 - Previous ");

    mainMenu = Make<ui::MainMenu>("mainMenu");
    fileMenu = mainMenu->Add("fileMenu", "File");
    saveAsMenuItem = mainMenu->Add("saveAsMenuItem", "Save As...", fileMenu, ui::Bind(this, &WaveSequenceWindow::OnSaveAsClick));
    exitMenuItem = mainMenu->Add("exitMenuItem", "E&xit", fileMenu, ui::Bind(this, &WaveSequenceWindow::OnExitClick));
    helpMenu = mainMenu->Add("helpMenu", "Help", nullptr, ui::Bind(this, &WaveSequenceWindow::OnHelpClick));
    SetMenu(mainMenu);

    openScriptDialog = Make<ui::OpenDialog>("openScriptDialog");
    saveScriptDialog = Make<ui::SaveDialog>("saveScriptDialog");
    for (ui::FileDialog* d : {static_cast<ui::FileDialog*>(openScriptDialog), static_cast<ui::FileDialog*>(saveScriptDialog)}) {
        d->SetFilter("Text file|*.txt|All files|*.*");
        d->SetDefaultExt("txt");
    }

    stepTimer = Make<ui::Timer>("stepTimer");
    // Set to the idle interval here; OnStopClick sets the same interval again when a sequence
    // stops.
    stepTimer->SetInterval(kIdleStepInterval);
    stepTimer->OnTimer = ui::Bind(this, &WaveSequenceWindow::OnStepTimer);
    unusedTimer = Make<ui::Timer>("unusedTimer");
    nextStepFocusTimer = Make<ui::Timer>("nextStepFocusTimer");
    // Every 500 ms this timer moves the focus back to Next Step while that button is shown.
    nextStepFocusTimer->SetInterval(500);
    nextStepFocusTimer->OnTimer = ui::Bind(this, &WaveSequenceWindow::OnNextStepFocusTimer);
    // Each one-second tick decreases countdown_ by one and shows the new value in timeLabel.
    countdownTimer = Make<FastTimer>("countdownTimer");
    countdownTimer->SetInterval(1000);
    countdownTimer->SetResolution(10);
    countdownTimer->OnTimer = ui::Bind(this, &WaveSequenceWindow::OnCountdownTimer);

    serialSetupDialog = Make<SerialSetupDialog>("serialSetupDialog");

    OnCreate = ui::Bind(this, &WaveSequenceWindow::FormCreate);
    OnCloseQuery = [this](ui::Object* s, bool& canClose) { FormCloseQuery(s, canClose); };
}

// watch_ is stopped and the port is closed before the members are freed.
WaveSequenceWindow::~WaveSequenceWindow() {
    watch_.Stop();
    port_.Close();
    if (waveSequenceWindow == this) waveSequenceWindow = nullptr;
}

// Starts stopped, with every timer off and no repeat. The name "noname.txt" has no folder part, so
// the first Save As opens in the data folder.
void WaveSequenceWindow::FormCreate(ui::Object*) {
    stopped_ = 1;
    stepTimer->SetEnabled(false);
    countdownTimer->SetEnabled(false);
    unusedTimer->SetEnabled(false);
    repeat_ = 0;
    currentName_ = "noname.txt";
    receiver_.Clear();
    GeneratorState.RequestedLibraryFile.clear();
}

// Playback restarts from step 0, and enabling stepTimer begins the stepping. Run and Open stay
// disabled while the sequence plays; in serial mode the memo is emptied first.
void WaveSequenceWindow::OnRunClick(ui::Object*) {
    nextStepButton->SetVisible(false);
    stepIndex_ = 0;
    stopped_ = 0;
    playing_ = true;
    playedSinceStart_ = false;
    stepTimer->SetEnabled(true);
    runButton->SetEnabled(false);
    openOrPortSetupButton->SetEnabled(false);
    if (SerialMode()) scriptMemo->Clear();
}

void WaveSequenceWindow::OnOpenOrPortSetupClick(ui::Object*) {
    nextStepButton->SetVisible(false);
    if (SerialMode()) {
        SetCaption("Wave Sequence");
        // OK opens the port with the chosen settings. On Cancel, the caption names the device
        // again if a port is already open.
        if (serialSetupDialog->Execute(portSettings_)) {
            OpenPort();
        } else if (port_.IsOpen()) {
            SetCaption("Wave Sequence - Input Port: " + port_.Device());
        }
        return;
    }
    openScriptDialog->SetInitialDir(Folders.Data);
    if (!openScriptDialog->Execute()) return;
    OpenScript(openScriptDialog->FileName());
}

// On any failure, the memo, currentName_ and the caption keep their previous values; messages name
// the file without its folder.
void WaveSequenceWindow::OpenScript(const std::string& path) {
    const std::string name = os::ExtractFileName(path);
    std::string text;
    std::string why;
    switch (ReadScriptFile(path, text, why)) {
        case ReadScript::Unreadable:
            ui::MessageDlg("The file \"" + name + "\" cannot be read.", ui::MsgDlgType::Warning, ui::mbOK);
            return;
        case ReadScript::Refused:
            ui::MessageDlg("The file \"" + name + "\" " + why + ".", ui::MsgDlgType::Warning, ui::mbOK);
            return;
        case ReadScript::Done: break;
    }
    scriptMemo->SetLines(seq::ScriptLines(text));
    scriptMemo->SetModified(false);
    currentName_ = path;
    SetCaption("Wave Sequence - " + name);
}

void WaveSequenceWindow::OnStopClick(ui::Object*) {
    nextStepButton->SetVisible(false);
    // The timer is disabled, given the idle interval and enabled again, so after a stop it keeps
    // running at the idle interval.
    stopped_ = 1;
    stepTimer->SetEnabled(false);
    stepTimer->SetInterval(kIdleStepInterval);
    stepTimer->SetEnabled(true);
}

void WaveSequenceWindow::OnNextStepClick(ui::Object*) {
    // This only resumes a running sequence whose step timer is paused; it does nothing when the
    // sequence is stopped or already stepping.
    if (!stopped_ && !stepTimer->Enabled()) stepTimer->SetEnabled(true);
}

void WaveSequenceWindow::OnSaveAsClick(ui::Object*) {
    // A name without a folder, such as the initial "noname.txt", makes the dialog start in the
    // data folder for writing.
    const std::string folder = os::ExtractFilePath(currentName_);
    saveScriptDialog->SetInitialDir(folder.empty() ? DataFolderForWriting() : folder);
    saveScriptDialog->SetFileName(os::ExtractFileName(currentName_));
    if (!saveScriptDialog->Execute()) return;
    const std::string path = saveScriptDialog->FileName();
    std::string error;
    if (!os::WriteFileReplacing(path, scriptMemo->Text(), error)) {
        ui::MessageDlg("The file \"" + path + "\" could not be written: " + error, ui::MsgDlgType::Error,
                       ui::mbOK);
        return;
    }
    // The modified mark and the name change only after a successful write.
    scriptMemo->SetModified(false);
    currentName_ = path;
    SetCaption("Wave Sequence - " + os::ExtractFileName(path));
}

void WaveSequenceWindow::OnRepeatClick(ui::Object*) { repeat_ = repeatCheckBox->Checked() ? 1 : 0; }

void WaveSequenceWindow::OnExitClick(ui::Object*) { Close(); }

void WaveSequenceWindow::OnHelpClick(ui::Object*) { OpenHelpFile("Fenrix.chm", kHelpMapId); }

void WaveSequenceWindow::OnCountdownTimer(ui::Object*) {
    --countdown_;
    timeLabel->SetCaption(std::to_string(countdown_));
}

void WaveSequenceWindow::OnNextStepFocusTimer(ui::Object*) {
    // With "Next Step" hidden there is nothing to keep the focus on: the
    // timer rests until the button shows again.
    if (!nextStepButton->Visible()) {
        nextStepFocusTimer->SetEnabled(false);
        return;
    }
    // Setting the focus again on each tick keeps keyboard input on Next Step for as long as it is
    // shown.
    nextStepButton->SetFocus();
}

void WaveSequenceWindow::FormCloseQuery(ui::Object*, bool& CanClose) {
    // File mode closes the port.
    if (fileSourceRadio->Checked())
        OnFileSourceClick(fileSourceRadio);
    else
        fileSourceRadio->SetChecked(true);
    // A script under way ends first, also one waiting at a step of time 0.
    if (playing_ || stepTimer->Enabled()) {
        // OnStopClick leaves stepTimer enabled, so messages are handled until processing them
        // disables the timer or the application terminates; CanClose is then always true.
        OnStopClick(stopButton);
        while (stepTimer->Enabled() && ui::Application::Instance() && !ui::App().Terminated())
            ui::App().HandleMessage();
    }
    CanClose = true;
}
