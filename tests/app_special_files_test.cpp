// Every command that reads a file a user picks, given a named pipe, a link
// to an endless device, a sparse 2 GB file or a folder: each one returns
// and does what it does for a file that cannot be opened (or, for a file
// too large for its format, what it does for a file that is too large),
// and the file itself is left as it was.
#include <gtest/gtest.h>

#include <functional>

#include "scope/windows/main_form.h"
#include "acquisition/engines.h"
#include "common/scope_state.h"
#include "bode/bode_windows.h"
#include "generator/fgen_window.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "platform/ui/application.h"
#include "recorder/recorder_form.h"
#include "recorder/recorder_state.h"
#include "recorder/recorder_windows.h"
#include "scope/panel/history.h"
#include "scope/windows/scope_windows.h"
#include "tests/support/program_fixture.h"
#include "tests/support/special_files.h"

namespace {

using test::SpecialFile;

struct Reader {
    const char* name;
    std::function<void()> command;  // runs the command; the file dialog's answer is queued
    // The message shown for a file that cannot be opened and for one too
    // large for the format (a part of its text); empty: no message.
    std::string cannotOpen;
    std::string tooLarge;
    // The state the command would change, as text; it must not change.
    std::function<std::string()> state;
};

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

class SpecialFiles : public ::testing::Test {
protected:
    void SetUp() override {
        p.StartInDemoMode();
        ASSERT_NE(recorderWindow, nullptr);
        ASSERT_NE(bodeWindow, nullptr);
        ASSERT_NE(waveEditorWindow, nullptr);
        ASSERT_NE(waveSequenceWindow, nullptr);
    }
    std::string Path(const std::string& name) { return p.home().Path() + "/Documents/" + name; }

    test::ProgramFixture p;
};

}  // namespace

TEST_F(SpecialFiles, EveryReaderTreatsThemAsFilesItCannotOpen) {
    const Reader readers[] = {
        {"scope Open DSO Data", [] { mainWindow->openDsoDataMenuItem->Click(); }, "", "",
         [] { return RecordPipeline.OnScreen.FileName + "|" + mainWindow->Caption(); }},
        {"scope Open History", [] { mainWindow->openHistoryMenuItem->Click(); }, "It is not a file that can be read.",
         "It is longer than 1001 records.", [] { return std::to_string(RecordPipeline.History.WriteIndex); }},
        {"Recall Oscilloscope Settings", [] { mainWindow->recallSettingsMenuItem->Click(); }, "it is not a file.",
         "the file is too large for a settings file.", [] { return mainWindow->Caption(); }},
        {"scope Open Image", [] { mainWindow->openImageMenuItem->Click(); }, "it cannot be opened", "larger than 64 MB",
         [] { return std::to_string(mainWindow->runButton->Down()); }},
        {"recorder Open Data", [] { recorderWindow->openDataMenuItem->Click(); }, "", "",
         [] {
             return recorderWindow->Caption() + "|" + std::to_string(recorderWindow->Enabled()) +
                    std::to_string(mainWindow->Enabled()) + std::to_string(recorderWindow->nextPageButton->Enabled());
         }},
        {"Bode Open Data", [] { bodeWindow->openDataMenuItem->Click(); }, "cannot be read.", "is larger than 16 MB",
         [] { return JoinLines(bodeWindow->dataMemo->Lines()); }},
        {"Load Library", [] { generatorWindow->ChooseAndLoadLibraryFile(); }, "cannot be read.", "Error found in data file",
         [] {
             return GeneratorState.LibraryFile + "|" + generatorWindow->Caption() + "|" +
                    std::to_string(GeneratorTables.MasterWave[100]) + std::to_string(GeneratorTables.MasterWave[20000]);
         }},
        {"Wave Editor Open", [] { waveEditorWindow->OnOpenClick(nullptr); }, "cannot be read.",
         "is too large to be opened here.", [] { return waveEditorWindow->Caption() + waveEditorWindow->libraryTextMemo->Text(); }},
        {"Wave Sequence Open", [] { waveSequenceWindow->OnOpenOrPortSetupClick(nullptr); }, "cannot be read.",
         "is too large for a wave sequence", [] { return waveSequenceWindow->Caption() + JoinLines(waveSequenceWindow->scriptMemo->Lines()); }},
    };
    for (const Reader& r : readers) {
        for (SpecialFile kind : test::kSpecialFiles) {
            SCOPED_TRACE(std::string(r.name) + ", " + test::SpecialFileName(kind));
            const std::string path = Path("special.txt");
            test::MakeSpecialFile(path, kind);
            RecordPipeline.OnScreen.FileName = Path("earlier.txt");
            RecordPipeline.History.WriteIndex = 77;
            const std::string before = r.state();
            const std::size_t messages = p.backend().messages.size();
            const bool tooLarge = kind == SpecialFile::Sparse2GB;
            const std::string& expected = tooLarge ? r.tooLarge : r.cannotOpen;
            p.backend().QueueFile(path);
            // A 2 GB recorder file has no size limit: it is read through and
            // found not to be a recorder file.
            const bool recorderScan = tooLarge && std::string(r.name) == "recorder Open Data";
            // Work waiting for the program runs while the file is scanned,
            // and sees the windows disabled and the caption telling how far
            // the scan has come.
            std::string duringScan;
            if (recorderScan)
                ui::App().Post([&duringScan] {
                    duringScan = recorderWindow->Caption() + "|" + std::to_string(recorderWindow->Enabled()) +
                                 std::to_string(mainWindow->Enabled());
                });
            if (recorderScan)
                p.backend().QueueModal("recorderDataFileWindow", [](ui::Form& f) {
                    EXPECT_EQ(recorderDataFileWindow->refusedFileLabel->Caption(), "special.txt  is not a valid Tavlik data file.");
                    f.Close();
                });
            if (!expected.empty()) p.backend().QueueAnswer(ui::mrOk, expected);
            r.command();
            EXPECT_TRUE(p.backend().AllAnswersUsed());
            EXPECT_EQ(p.backend().messages.size(), messages + (expected.empty() ? 0 : 1));
            if (std::string(r.name) == "scope Open DSO Data")
                EXPECT_EQ(RecordPipeline.OnScreen.FileName, "");
            else
                EXPECT_EQ(r.state(), before);
            if (recorderScan) {
                EXPECT_EQ(Recorder.Record.DataFileName, "");
                EXPECT_EQ(duringScan, "Transient Recorder - Reading special.txt (0%)|00");
            }
            EXPECT_TRUE(test::SpecialFileIntact(path, kind));
        }
    }
}

namespace {

struct SettingsCase {
    bool generatorIni;  // Pomwell.ini, else Orvex.ini
    SpecialFile kind;
};

const char* ReasonFor(SpecialFile kind) {
    switch (kind) {
        case SpecialFile::NamedPipe: return "it is a named pipe";
        case SpecialFile::LinkToDevZero: return "it is a device";
        case SpecialFile::Sparse2GB: return "it is larger than 1 MB";
        case SpecialFile::Folder: return "it is a folder";
    }
    return "";
}

class SettingsFileThatCannotBeRead : public ::testing::TestWithParam<SettingsCase> {};

}  // namespace

// The program starts with the defaults, says once which file it could not
// read and why, and neither writes over that file nor complains again when
// it closes.
TEST_P(SettingsFileThatCannotBeRead, StartsWithDefaultsTellsOnceAndLeavesTheFile) {
    const SettingsCase c = GetParam();
    test::ProgramFixture p;
    const std::string file = c.generatorIni ? p.home().SettingsFolder() + "/Pomwell.ini" : p.home().OrvexIni();
    test::MakeSpecialFile(file, c.kind);
    p.backend().QueueAnswer(ui::mrOk, "The settings could not be read from " + file + ":\r" + ReasonFor(c.kind) +
                                          ".\rDefault settings are used.");
    if (c.generatorIni) {
        p.StartInDemoMode();
        EXPECT_EQ(GeneratorState.AmplitudeTrim, 3);
        EXPECT_EQ(GeneratorState.SyncMode, 0);
    } else {
        p.Start();
        EXPECT_EQ(DeviceLink.Demo, 0);
        EXPECT_EQ(SelfCalibration.Pending, 1);
        EXPECT_EQ(instrument.calibration.Ch1OffsetAt3V, 124);
        EXPECT_EQ(ProgramLife.RunningMarkerAtStart, 0);
    }
    EXPECT_TRUE(p.backend().AllAnswersUsed());
    const std::size_t messages = p.backend().messages.size();
    ASSERT_GE(messages, 1u);
    mainWindow->Close();
    EXPECT_TRUE(ui::App().Terminated());
    EXPECT_EQ(p.backend().messages.size(), messages) << p.backend().messages.back().text;
    EXPECT_TRUE(test::SpecialFileIntact(file, c.kind));
    if (c.generatorIni) {
        EXPECT_NE(test::ReadFile(p.home().OrvexIni()).find("Running=0"), std::string::npos);
    }
}

std::string SettingsCaseName(const ::testing::TestParamInfo<SettingsCase>& info) {
    static const char* const kKinds[] = {"NamedPipe", "LinkToDevZero", "Sparse2GB", "Folder"};
    return std::string(info.param.generatorIni ? "Pomwell_" : "Orvex_") + kKinds[int(info.param.kind)];
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsFileThatCannotBeRead,
    ::testing::Values(SettingsCase{false, SpecialFile::NamedPipe}, SettingsCase{false, SpecialFile::LinkToDevZero},
                      SettingsCase{false, SpecialFile::Sparse2GB}, SettingsCase{false, SpecialFile::Folder},
                      SettingsCase{true, SpecialFile::NamedPipe}, SettingsCase{true, SpecialFile::LinkToDevZero},
                      SettingsCase{true, SpecialFile::Sparse2GB}, SettingsCase{true, SpecialFile::Folder}),
    SettingsCaseName);
