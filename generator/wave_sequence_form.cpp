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

TForm900* Form900 = nullptr;
const bool kForm900Kept = module_state::Keep(Form900);

namespace {

constexpr int kHelpMapId = 120;
const char* const kDefaultScript[] = {
    "1\t1000\t5\t10",
    "2\t550.9\t5.5\t10",
    "3\t800\t6\t10",
    "4\t300\t7\t10\tburst1.lib",
};

template <class T>
T* Place(TForm900& f, ui::Control* parent, const char* name, int left, int top, int width, int height,
         const char* caption = nullptr) {
    T* c = f.Make<T>(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    if (caption) c->SetCaption(caption);
    return c;
}

enum class ReadScript { Done, Unreadable, Refused };

constexpr const char* kTooLarge = "is too large for a wave sequence";

// Reads a script file through the bounded reader, so neither a huge file nor
// an endless device is read into memory.
ReadScript ReadScriptFile(const std::string& path, std::string& text, std::string& why) {
    switch (os::ReadFileBounded(path, seq::kMaxScriptBytes, text)) {
        case os::ReadStatus::Ok: break;
        case os::ReadStatus::TooLarge: why = kTooLarge; return ReadScript::Refused;
        case os::ReadStatus::CannotOpen:
        case os::ReadStatus::ReadError: return ReadScript::Unreadable;
    }
    if (const auto refusal = seq::CheckScriptText(text)) {
        why = *refusal == seq::ScriptRefusal::TooLarge ? kTooLarge : "is not a text file";
        return ReadScript::Refused;
    }
    return ReadScript::Done;
}

}  // namespace

TForm900::TForm900(ui::Component* owner) : ui::Form(owner, "Form900") {
    SetCaption("Wave Sequence");
    SetBorderStyle(ui::BorderStyle::Single);
    SetBounds(300, 200, 560, 392);

    Memo1 = Place<ui::Memo>(*this, this, "Memo1", 8, 8, 320, 300);
    Memo1->SetWordWrap(false);
    Memo1->SetLines({std::begin(kDefaultScript), std::end(kDefaultScript)});

    GroupBox1 = Place<ui::GroupBox>(*this, this, "GroupBox1", 340, 8, 208, 64, "Source Data ");
    RadioButton1 = Place<ui::RadioButton>(*this, GroupBox1, "RadioButton1", 12, 18, 90, 20, "File ");
    RadioButton2 = Place<ui::RadioButton>(*this, GroupBox1, "RadioButton2", 12, 38, 120, 20, "Serial Port");
    RadioButton1->SetChecked(true);
    RadioButton1->OnClick = ui::Bind(this, &TForm900::RadioButton1Click);
    RadioButton2->OnClick = ui::Bind(this, &TForm900::RadioButton2Click);

    Button1 = Place<ui::Button>(*this, this, "Button1", 340, 82, 100, 26, "Run");
    Button2 = Place<ui::Button>(*this, this, "Button2", 448, 82, 100, 26, "Open...");
    Button3 = Place<ui::Button>(*this, this, "Button3", 340, 114, 100, 26, "Exit");
    Button4 = Place<ui::Button>(*this, this, "Button4", 448, 114, 100, 26, "Next Step");
    Button1->OnClick = ui::Bind(this, &TForm900::Button1Click);
    Button2->OnClick = ui::Bind(this, &TForm900::Button2Click);
    Button3->OnClick = ui::Bind(this, &TForm900::Button3Click);
    Button4->OnClick = ui::Bind(this, &TForm900::Button4Click);
    // Escape stops the sequence as "Exit" does.
    Button3->SetCancel(true);
    Button4->SetVisible(false);

    CheckBox1 = Place<ui::CheckBox>(*this, this, "CheckBox1", 340, 148, 100, 20, "Repeat ");
    CheckBox1->OnClick = ui::Bind(this, &TForm900::CheckBox1Click);

    // The step display: a caption and a value per field.
    struct Row {
        const char* captionName;
        const char* caption;
        ui::Label* TForm900::*value;
        const char* valueName;
    };
    const Row rows[] = {
        {"Label6", "Function:", &TForm900::Label1, "Label1"},
        {"Label7", "Frequency (Hz):", &TForm900::Label2, "Label2"},
        {"Label8", "Amplitude (Vpp):", &TForm900::Label4, "Label4"},
        {"Label9", "Offset (V):", &TForm900::Label3, "Label3"},
        {"Label10", "Time (s):", &TForm900::Label5, "Label5"},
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

    MainMenu1 = Make<ui::MainMenu>("MainMenu1");
    File1 = MainMenu1->Add("File1", "File");
    Saveas1 = MainMenu1->Add("Saveas1", "Save As...", File1, ui::Bind(this, &TForm900::Saveas1Click));
    Exit1 = MainMenu1->Add("Exit1", "E&xit", File1, ui::Bind(this, &TForm900::Exit1Click));
    Help1 = MainMenu1->Add("Help1", "Help", nullptr, ui::Bind(this, &TForm900::Help1Click));
    SetMenu(MainMenu1);

    OpenDialog1 = Make<ui::OpenDialog>("OpenDialog1");
    SaveDialog1 = Make<ui::SaveDialog>("SaveDialog1");
    for (ui::FileDialog* d : {static_cast<ui::FileDialog*>(OpenDialog1), static_cast<ui::FileDialog*>(SaveDialog1)}) {
        d->SetFilter("Text file|*.txt|All files|*.*");
        d->SetDefaultExt("txt");
    }

    Timer1 = Make<ui::Timer>("Timer1");
    Timer1->SetInterval(kIdleStepInterval);
    Timer1->OnTimer = ui::Bind(this, &TForm900::Timer1Timer);
    Timer2 = Make<ui::Timer>("Timer2");
    Timer3 = Make<ui::Timer>("Timer3");
    Timer3->SetInterval(500);
    Timer3->OnTimer = ui::Bind(this, &TForm900::Timer3Timer);
    FastTimer1 = Make<TFastTimer>("FastTimer1");
    FastTimer1->SetInterval(1000);
    FastTimer1->SetResolution(10);
    FastTimer1->OnTimer = ui::Bind(this, &TForm900::FastTimer1Timer);

    SerialSetup1 = Make<TSerialSetupDialog>("SerialSetup1");

    OnCreate = ui::Bind(this, &TForm900::FormCreate);
    OnCloseQuery = [this](ui::Object* s, bool& canClose) { FormCloseQuery(s, canClose); };
}

TForm900::~TForm900() {
    watch_.Stop();
    port_.Close();
    if (Form900 == this) Form900 = nullptr;
}

void TForm900::FormCreate(ui::Object*) {
    stopped_ = 1;
    Timer1->SetEnabled(false);
    FastTimer1->SetEnabled(false);
    Timer2->SetEnabled(false);
    repeat_ = 0;
    currentName_ = "noname.txt";
    receiver_.Clear();
    RequestedLibraryFile.clear();
}

void TForm900::Button1Click(ui::Object*) {
    Button4->SetVisible(false);
    stepIndex_ = 0;
    stopped_ = 0;
    playing_ = true;
    playedSinceStart_ = false;
    Timer1->SetEnabled(true);
    Button1->SetEnabled(false);
    Button2->SetEnabled(false);
    if (SerialMode()) Memo1->Clear();
}

void TForm900::Button2Click(ui::Object*) {
    Button4->SetVisible(false);
    if (SerialMode()) {
        SetCaption("Wave Sequence");
        if (SerialSetup1->Execute(portSettings_)) {
            OpenPort();
        } else if (port_.IsOpen()) {
            SetCaption("Wave Sequence - Input Port: " + port_.Device());
        }
        return;
    }
    OpenDialog1->SetInitialDir(DataFolder);
    if (!OpenDialog1->Execute()) return;
    OpenScript(OpenDialog1->FileName());
}

void TForm900::OpenScript(const std::string& path) {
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
    Memo1->SetLines(seq::ScriptLines(text));
    Memo1->SetModified(false);
    currentName_ = path;
    SetCaption("Wave Sequence - " + name);
}

void TForm900::Button3Click(ui::Object*) {
    Button4->SetVisible(false);
    stopped_ = 1;
    Timer1->SetEnabled(false);
    Timer1->SetInterval(kIdleStepInterval);
    Timer1->SetEnabled(true);
}

void TForm900::Button4Click(ui::Object*) {
    if (!stopped_ && !Timer1->Enabled()) Timer1->SetEnabled(true);
}

void TForm900::Saveas1Click(ui::Object*) {
    const std::string folder = os::ExtractFilePath(currentName_);
    SaveDialog1->SetInitialDir(folder.empty() ? DataFolderForWriting() : folder);
    SaveDialog1->SetFileName(os::ExtractFileName(currentName_));
    if (!SaveDialog1->Execute()) return;
    const std::string path = SaveDialog1->FileName();
    std::string error;
    if (!os::WriteFileReplacing(path, Memo1->Text(), error)) {
        ui::MessageDlg("The file \"" + path + "\" could not be written: " + error, ui::MsgDlgType::Error,
                       ui::mbOK);
        return;
    }
    Memo1->SetModified(false);
    currentName_ = path;
    SetCaption("Wave Sequence - " + os::ExtractFileName(path));
}

void TForm900::CheckBox1Click(ui::Object*) { repeat_ = CheckBox1->Checked() ? 1 : 0; }

void TForm900::Exit1Click(ui::Object*) { Close(); }

void TForm900::Help1Click(ui::Object*) { OpenHelpFile("Fenrix.chm", kHelpMapId); }

void TForm900::FastTimer1Timer(ui::Object*) {
    --countdown_;
    Label5->SetCaption(std::to_string(countdown_));
}

void TForm900::Timer3Timer(ui::Object*) {
    // With "Next Step" hidden there is nothing to keep the focus on: the
    // timer rests until the button shows again.
    if (!Button4->Visible()) {
        Timer3->SetEnabled(false);
        return;
    }
    Button4->SetFocus();
}

void TForm900::FormCloseQuery(ui::Object*, bool& CanClose) {
    // File mode closes the port.
    if (RadioButton1->Checked())
        RadioButton1Click(RadioButton1);
    else
        RadioButton1->SetChecked(true);
    // A script under way ends first, also one waiting at a step of time 0.
    if (playing_ || Timer1->Enabled()) {
        Button3Click(Button3);
        while (Timer1->Enabled() && ui::Application::Instance() && !ui::App().Terminated())
            ui::App().HandleMessage();
    }
    CanClose = true;
}
