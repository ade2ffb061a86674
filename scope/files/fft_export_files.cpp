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
    const std::string user = os::JoinPath(DataFolder, "lib");
    if (!DataFolder.empty() && os::ForceDirectories(user)) return user;
    return os::JoinPath(ProgramFolder, "lib");
}

void ExportChannel(TForm1& f, int firstEntry) {
    f.SaveDialog5->SetInitialDir(ExportFolder());
    f.SaveDialog5->SetFilter("Library file (*.lib)|*.lib|All files (*.*)|*.*");
    f.SaveDialog5->SetDefaultExt("lib");
    f.SaveDialog5->SetFileName("wave1.lib");
    if (!f.SaveDialog5->Execute()) return;
    const std::string path = f.SaveDialog5->FileName();
    if (!ConfirmReplaceFile(path)) return;
    WriteDataFileReporting(path, datafile::WriteWaveformExport(SampleStore.data() + firstEntry, kChannelSamples));
}

}  // namespace

void TForm1::BitBtn1Click(ui::Object*) {
    if (FftMode != 1) return;
    const bool ch1 = ScopeCh1On != 0;
    datafile::FftTableInput in;
    in.refDb = datafile::FftReferenceDb(VoltsPerDivRowOf(ch1 ? ScopeState.Ch1VoltsPerDiv : ScopeState.Ch2VoltsPerDiv)) +
               (ch1 ? ProbeScale.Ch1GainDb : ProbeScale.Ch2GainDb);
    in.timeDivValue = ScopeState.TimeDivValue;
    in.displayStart = DisplayStart;
    in.zoomStep = FftZoomStep;
    in.drawCount = SpectrumDrawCount;
    in.logAxis = FftLogAxis != 0;
    in.dbCodes = SpectrumDbCodes.data() + (ch1 ? kChannelSamples : 0);
    in.dbCodeCount = kChannelSamples;
    Memo1->SetLines(datafile::BuildFftTable(in));
}

void TForm1::SaveDataAs1Click(ui::Object*) {
    BitBtn1Click(nullptr);
    SaveDialog2->SetInitialDir(DataFolderForWriting());
    SaveDialog2->SetFilter("Text file (*.txt)|*.txt|All files (*.*)|*.*");
    SaveDialog2->SetDefaultExt("txt");
    if (!SaveDialog2->Execute()) return;
    const std::string path = SaveDialog2->FileName();
    if (!ConfirmReplaceFile(path)) return;
    WriteDataFileReporting(path, datafile::JoinLines(Memo1->Lines()));
}

void TForm1::ExportWaveformCH11Click(ui::Object*) { ExportChannel(*this, kChannelSamples); }

void TForm1::ExportWaveformofCh21Click(ui::Object*) { ExportChannel(*this, 0); }

void TForm1::BuildDataFileMenu() {
    auto* m = MainMenu1;
    m->Add("N6", "-", File1);
    OpenData1 = m->Add("OpenData1", "Open DSO Data...", File1, ui::Bind(this, &TForm1::OpenData1Click));
    SaveDSOData1 = m->Add("SaveDSOData1", "Save DSO Data...", File1, ui::Bind(this, &TForm1::SaveDSOData1Click));
    SaveDataAs1 = m->Add("SaveDataAs1", "Save FFT Data...", File1, ui::Bind(this, &TForm1::SaveDataAs1Click));
    m->Add("N7", "-", File1);
    ExportWaveformCH11 = m->Add("ExportWaveformCH11", "Export Waveform 1", File1,
                                ui::Bind(this, &TForm1::ExportWaveformCH11Click));
    ExportWaveformofCh21 = m->Add("ExportWaveformofCh21", "Export Waveform 2", File1,
                                  ui::Bind(this, &TForm1::ExportWaveformofCh21Click));
    File1->OnClick = ui::Bind(this, &TForm1::File1Click);
    SaveDialog2 = Make<ui::SaveDialog>("SaveDialog2");
    SaveDialog5 = Make<ui::SaveDialog>("SaveDialog5");
    Memo1 = Make<ui::Memo>("Memo1");
    Memo1->SetParent(this);
    Memo1->SetVisible(false);
    ui::SetAccessibleName(*Memo1, "Spectrum table");
}
