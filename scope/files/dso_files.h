// The scope's data files as the main window reaches them: the DSO record
// file on display, the "File Error" window that reads one, and the writers
// of the File menu (scope/dso_data_files.cpp, scope/fft_export_files.cpp).
#pragma once
#include <string>

#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

// The path of the DSO data file on display is RecordPipeline.OnScreen.FileName
// (acquisition/engines.h).

// "File Error": tells that a chosen file is not a DSO data file. It also
// owns the open dialog and the reader of such files.
class DsoFileErrorDialog : public ui::Form {
public:
    explicit DsoFileErrorDialog(ui::Component* owner);
    ui::Label* messageLabel;      // "<name>  is not a valid Ferolin data file."
    ui::Button* closeButton;    // "Close"
    ui::OpenDialog* openDataFileDialog;
    void OnCloseClick(ui::Object* Sender);
    // Asks for a DSO data file and puts its record, settings and note on
    // the scope as if just acquired. A file that is not one changes nothing.
    void ReadDsoDataFile();
};
extern DsoFileErrorDialog* dsoFileErrorDialog;

// Writes `bytes` to `path` (through a temporary file renamed over it); a
// failure is reported in an error box naming the file. True when written.
bool WriteDataFileReporting(const std::string& path, const std::string& bytes);
// Asks before an existing file is replaced; true when the file does not
// exist or the user agrees.
bool ConfirmReplaceFile(const std::string& path);
