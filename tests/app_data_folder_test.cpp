// The data folder on an account without a documents folder: every writer
// into it creates it first and its save dialog starts there; open dialogs
// start in the nearest folder that exists and create nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "bode/bode_plot_form.h"
#include "generator/wave_editor.h"
#include "generator/wave_sequence_form.h"
#include "platform/ui/dialogs.h"
#include "recorder/autosave_stream.h"
#include "recorder/recorder_state.h"
#include "recorder/recorder_windows.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

class MissingDataFolder : public ::testing::Test {
protected:
    MissingDataFolder() {
        program.StartInDemoMode();
        documents = program.home().Path() + "/Documents";
        // The data folder as a first start chose it, then the whole
        // documents folder gone.
        DataFolder = documents + "/My Orvex";
        fs::remove_all(documents);
        program.backend().messages.clear();
    }
    ~MissingDataFolder() override { RecorderAutoSaveFile().Close(); }

    test::ProgramFixture program;
    std::string documents;
};

TEST_F(MissingDataFolder, EachWriterCreatesItAndItsSaveDialogStartsThere) {
    const struct {
        const char* writer;
        const char* file;  // in the folder its dialog starts in
        std::function<void()> press;
        const char* sub = "";  // that folder below the data folder
    } writers[] = {
        {"Save DSO Data", "dso.txt", [] { Form1->SaveDSOData1->Click(); }},
        {"Save FFT Data", "fft.txt", [] { Form1->SaveDataAs1->Click(); }},
        {"Export Waveform 1", "ch1.lib", [] { Form1->ExportWaveformCH11->Click(); }, "/lib"},
        {"Save Image", "scope.png", [] { Form1->SaveImage1->Click(); }},
        {"Save History", "ring.hst", [] { Form1->SaveHistory2->Click(); }},
        {"recorder Save Data", "rec.txt",
         [] {
             RecorderWriteIndex = 10;
             Form1_rec->N1->Click();
         }},
        {"recorder AutoSave Data", "auto.txt", [] { Form1_rec->N2->Click(); }},
        {"recorder Save Image", "rec.png", [] { Form1_rec->Save->Click(); }},
        {"Bode Save Data", "bode.txt", [] { Bode_plot->SaveData1->Click(); }},
        {"Bode Save Image", "bode.png", [] { Bode_plot->SaveImage1->Click(); }},
        {"wave editor Save As Bitmap", "wave.bmp", [] { Wave_editor1->SaveAsBitmap1->Click(); }},
        {"Wave Sequence Save As", "steps.txt", [] { Form900->Saveas1->Click(); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.writer);
        fs::remove_all(documents);
        const std::string start = DataFolder + w.sub;
        const std::string path = start + "/" + w.file;
        program.backend().QueueFile(path);
        const std::size_t shown = program.backend().fileDialogs.size();
        w.press();
        ASSERT_EQ(program.backend().fileDialogs.size(), shown + 1);
        EXPECT_EQ(program.backend().fileDialogs.back().initialDir, start);
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_TRUE(program.backend().messages.empty()) << program.backend().messages.back().text;
    }
}

TEST_F(MissingDataFolder, OpenDialogsStartInTheNearestFolderAboveAndCreateNothing) {
    const struct {
        const char* reader;
        std::function<void()> press;
    } readers[] = {
        {"Open DSO Data", [] { Form1->OpenData1->Click(); }},
        {"Open History", [] { Form1->OpenHistory2->Click(); }},
        {"Open Image", [] { Form1->OpenImage1->Click(); }},
        {"Bode Open Data", [] { Bode_plot->OpenData1->Click(); }},
    };
    // Without any documents folder the dialogs start in the home folder;
    // with one but no "My Orvex" in it, in the documents folder.
    for (const bool documentsThere : {false, true}) {
        if (documentsThere) fs::create_directories(documents);
        const std::string start = documentsThere ? documents : program.home().Path();
        for (const auto& r : readers) {
            SCOPED_TRACE(std::string(r.reader) + (documentsThere ? " with documents" : " without documents"));
            program.backend().QueueFile(std::nullopt);
            const std::size_t shown = program.backend().fileDialogs.size();
            r.press();
            ASSERT_EQ(program.backend().fileDialogs.size(), shown + 1);
            EXPECT_EQ(program.backend().fileDialogs.back().initialDir, start);
            EXPECT_EQ(fs::exists(documents), documentsThere);
            EXPECT_FALSE(fs::exists(DataFolder));
        }
    }
}

}  // namespace
