// "Save FFT Data..." (the visible spectrum as a table, built in the main
// window's hidden memo) and "Export Waveform 1/2" (a channel's record as a
// waveform library file for the generator).
#include "acquisition/sample_buffers.h"
#include "common/data_folder.h"
#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "platform/os/folders.h"
#include "platform/ui/accessible_name.h"
#include "scope/files/data_file_format.h"
#include "scope/files/dso_files.h"
#include "scope/panel/front_panel.h"
#include "scope/panel/spectrum_state.h"
#include "scope/display/view_state.h"

namespace {

// Where the export dialog starts: the user's "lib" folder, where the
// generator's library dialog starts too (created when missing), else the
// program's own.
std::string ExportFolder() {
    const std::string user = os::JoinPath(Folders.Data, "lib");
    // An empty data folder, or a lib folder that cannot be created under it, falls back to the
    // program's lib folder, which is returned without checking that it exists.
    if (!Folders.Data.empty() && os::ForceDirectories(user)) return user;
    return os::JoinPath(Folders.Program, "lib");
}

// firstEntry is where the channel's kChannelSamples entries start in RecordBuffers.Samples: CH1 at
// kChannelSamples and CH2 at 0 (see the two Export handlers). The dialog is set up again on every
// call, so it always offers "wave1.lib" in the export folder.
void ExportChannel(MainWindow& f, int firstEntry) {
    f.exportWaveformDialog->SetInitialDir(ExportFolder());
    f.exportWaveformDialog->SetFilter("Library file (*.lib)|*.lib|All files (*.*)|*.*");
    f.exportWaveformDialog->SetDefaultExt("lib");
    f.exportWaveformDialog->SetFileName("wave1.lib");
    if (!f.exportWaveformDialog->Execute()) return;
    const std::string path = f.exportWaveformDialog->FileName();
    // This dialog gets no overwrite prompt in BuildDataFileMenu, so replacing a file is asked
    // here; answering No writes nothing.
    if (!ConfirmReplaceFile(path)) return;
    // The result is not checked because WriteDataFileReporting shows its own error box naming the
    // file.
    WriteDataFileReporting(path, datafile::WriteWaveformExport(RecordBuffers.Samples.data() + firstEntry, kChannelSamples));
}

}  // namespace

void MainWindow::BuildSpectrumTable(ui::Object*) {
    // Outside FFT mode 1 the memo is left as it was, with the lines from the last build or none at
    // all.
    if (RecordPipeline.FftMode != 1) return;
    // CH1 is used when it is on; otherwise CH2 is used, whether or not CH2 is on.
    const bool ch1 = instrument.scopeChannelsOn.Ch1 != 0;
    datafile::FftTableInput in;
    // The table's reference level is the dB value for the channel's volts/div row plus that
    // channel's probe gain in dB.
    in.refDb = datafile::FftReferenceDb(VoltsPerDivRowOf(ch1 ? instrument.settings.Ch1VoltsPerDiv : instrument.settings.Ch2VoltsPerDiv)) +
               (ch1 ? instrument.probeScale.Ch1GainDb : instrument.probeScale.Ch2GainDb);
    in.timeDivValue = instrument.settings.TimeDivValue;
    in.displayStart = ScopeView.Horizontal.Start;
    in.zoomStep = ScopeView.Horizontal.FftZoomStep;
    in.drawCount = ScopeView.Horizontal.SpectrumDrawCount;
    in.logAxis = SpectrumState.Options.LogAxis != 0;
    // The dB codes use the same layout as the sample buffer: CH1's block starts at kChannelSamples
    // and CH2's at 0.
    in.dbCodes = SpectrumState.DbCodes.data() + (ch1 ? kChannelSamples : 0);
    in.dbCodeCount = kChannelSamples;
    spectrumTableMemo->SetLines(datafile::BuildFftTable(in));
}

void MainWindow::OnSaveFftDataClick(ui::Object*) {
    // The table is rebuilt first so the saved text matches the spectrum now on screen; outside FFT
    // mode 1 the memo's earlier lines are saved as they are.
    BuildSpectrumTable(nullptr);
    saveDataFileDialog->SetInitialDir(DataFolderForWriting());
    saveDataFileDialog->SetFilter("Text file (*.txt)|*.txt|All files (*.*)|*.*");
    saveDataFileDialog->SetDefaultExt("txt");
    if (!saveDataFileDialog->Execute()) return;
    const std::string path = saveDataFileDialog->FileName();
    // No ConfirmReplaceFile here, because this dialog's own overwrite prompt already asked.
    WriteDataFileReporting(path, datafile::JoinLines(spectrumTableMemo->Lines()));
}

void MainWindow::OnExportCh1WaveformClick(ui::Object*) { ExportChannel(*this, kChannelSamples); }

void MainWindow::OnExportCh2WaveformClick(ui::Object*) { ExportChannel(*this, 0); }

// This must run before any of the handlers below, since they use the dialogs and the memo created
// here. "N6" and "N7" are separator items.
void MainWindow::BuildDataFileMenu() {
    auto* m = mainMenu;
    m->Add("N6", "-", fileMenu);
    openDsoDataMenuItem = m->Add("openDsoDataMenuItem", "Open DSO Data...", fileMenu, ui::Bind(this, &MainWindow::OnOpenDsoDataClick));
    saveDsoDataMenuItem = m->Add("saveDsoDataMenuItem", "Save DSO Data...", fileMenu, ui::Bind(this, &MainWindow::OnSaveDsoDataClick));
    saveFftDataMenuItem = m->Add("saveFftDataMenuItem", "Save FFT Data...", fileMenu, ui::Bind(this, &MainWindow::OnSaveFftDataClick));
    m->Add("N7", "-", fileMenu);
    exportCh1WaveformMenuItem = m->Add("exportCh1WaveformMenuItem", "Export Waveform 1", fileMenu,
                                ui::Bind(this, &MainWindow::OnExportCh1WaveformClick));
    exportCh2WaveformMenuItem = m->Add("exportCh2WaveformMenuItem", "Export Waveform 2", fileMenu,
                                  ui::Bind(this, &MainWindow::OnExportCh2WaveformClick));
    fileMenu->OnClick = ui::Bind(this, &MainWindow::OnFileMenuClick);
    saveDataFileDialog = Make<ui::SaveDialog>("saveDataFileDialog");
    // A data file over an existing one is confirmed in the dialog; No goes
    // back to it.
    saveDataFileDialog->SetOverwritePrompt(true);
    exportWaveformDialog = Make<ui::SaveDialog>("exportWaveformDialog");
    spectrumTableMemo = Make<ui::Memo>("spectrumTableMemo");
    // The memo needs a parent, but it stays hidden; it only holds the table's lines between
    // BuildSpectrumTable and saving.
    spectrumTableMemo->SetParent(this);
    spectrumTableMemo->SetVisible(false);
    ui::SetAccessibleName(*spectrumTableMemo, "Spectrum table");
}
