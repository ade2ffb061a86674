// Loading waveform library files into the master table: from the file
// dialog (More Waveforms "Library Waveform") or by name (another program's
// request, the Wave Sequence player). The loaders fill the table only; the
// caller selects the library mode and applies.
//
// Two "lib" folders hold library files: the program's own (the shipped
// waveforms, read-only once installed) and the user's, in the data folder,
// where the dialog starts and where a name without folder is looked up
// first.
#include "common/scope_state.h"
#include "common/text_files.h"
#include "generator/fgen_window.h"
#include "generator/gen_state.h"
#include "generator/lib_folders.h"
#include "generator/waveform_library.h"
#include "platform/os/folders.h"
#include "platform/ui/dialogs.h"

namespace {

enum class Load { Done, Unreadable, Refused };

void WarnDataError() { ui::MessageDlg("Error found in data file", ui::MsgDlgType::Warning, ui::mbOK); }

// Loads one file into the master table. A file that cannot be read loads
// nothing and shows nothing; a file too large or with too many points is
// refused with the data warning and leaves the table as it was.
Load LoadLibraryFile(GeneratorWindow& gen, const std::string& path) {
    std::string text;
    const TextFileRead read = ReadTextFile(path, genlib::kMaxFileBytes, text);
    if (read == TextFileRead::Unreadable) return Load::Unreadable;
    if (read == TextFileRead::TooLarge) {
        WarnDataError();
        return Load::Refused;
    }
    const genlib::ParsedLibrary parsed = genlib::ParseLibrary(text);
    text = std::string();
    if (parsed.refused) {
        WarnDataError();
        return Load::Refused;
    }
    GeneratorState.LibraryFile = path;
    gen.SetCaption("Function Generator " + os::ExtractFileName(path));
    if (genlib::Interpolate(parsed.points, GeneratorTables.MasterWave.data())) GeneratorState.MasterIsSine = 0;
    if (parsed.conversionError) WarnDataError();
    return Load::Done;
}

// A requested name: as given when it has a folder, else in the user's lib
// folder, else in the program's.
std::string ResolveRequested(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return name;
    const std::string user = os::JoinPath(UserLibFolder(), name);
    if (os::FileExists(user)) return user;
    return os::JoinPath(ProgramLibFolder(), name);
}

}  // namespace

bool GeneratorWindow::ChooseAndLoadLibraryFile() {
    // The dialog starts in the user's lib folder, later in the folder of the
    // last file chosen.
    if (libraryFileDialog->InitialDir().empty()) libraryFileDialog->SetInitialDir(LibDialogFolder());
    libraryFileDialog->SetFilter("Library File|*.LIB|All Files|*.*");
    libraryFileDialog->SetDefaultExt("lib");
    if (!libraryFileDialog->Execute()) return false;
    const std::string path = libraryFileDialog->FileName();
    if (!os::ExtractFilePath(path).empty()) libraryFileDialog->SetInitialDir(os::ExtractFilePath(path));
    switch (LoadLibraryFile(*this, path)) {
        case Load::Done: return true;
        case Load::Refused: return false;
        case Load::Unreadable: break;
    }
    ui::MessageDlg("The library file \"" + os::ExtractFileName(path) + "\" cannot be read.",
                   ui::MsgDlgType::Warning, ui::mbOK);
    return false;
}

bool GeneratorWindow::LoadRequestedLibraryFile() {
    return LoadLibraryFile(*this, ResolveRequested(GeneratorState.RequestedLibraryFile)) == Load::Done;
}
