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
        Folders.Data = documents + "/My Orvex";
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
        {"Save DSO Data", "dso.txt", [] { mainWindow->saveDsoDataMenuItem->Click(); }},
        {"Save FFT Data", "fft.txt", [] { mainWindow->saveFftDataMenuItem->Click(); }},
        {"Export Waveform 1", "ch1.lib", [] { mainWindow->exportCh1WaveformMenuItem->Click(); }, "/lib"},
        {"Save Image", "scope.png", [] { mainWindow->saveImageMenuItem->Click(); }},
        {"Save History", "ring.hst", [] { mainWindow->saveHistoryMenuItem->Click(); }},
        {"recorder Save Data", "rec.txt",
         [] {
             Recorder.Record.WriteIndex = 10;
             recorderWindow->saveDataMenuItem->Click();
         }},
        {"recorder AutoSave Data", "auto.txt", [] { recorderWindow->autoSaveMenuItem->Click(); }},
        {"recorder Save Image", "rec.png", [] { recorderWindow->saveImageMenuItem->Click(); }},
        {"Bode Save Data", "bode.txt", [] { bodeWindow->saveDataMenuItem->Click(); }},
        {"Bode Save Image", "bode.png", [] { bodeWindow->saveImageMenuItem->Click(); }},
        {"wave editor Save As Bitmap", "wave.bmp", [] { waveEditorWindow->saveAsBitmapMenuItem->Click(); }},
        {"Wave Sequence Save As", "steps.txt", [] { waveSequenceWindow->saveAsMenuItem->Click(); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.writer);
        fs::remove_all(documents);
        const std::string start = Folders.Data + w.sub;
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
        {"Open DSO Data", [] { mainWindow->openDsoDataMenuItem->Click(); }},
        {"Open History", [] { mainWindow->openHistoryMenuItem->Click(); }},
        {"Open Image", [] { mainWindow->openImageMenuItem->Click(); }},
        {"Bode Open Data", [] { bodeWindow->openDataMenuItem->Click(); }},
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
            EXPECT_FALSE(fs::exists(Folders.Data));
        }
    }
}

}  // namespace
