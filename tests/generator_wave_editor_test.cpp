// The Wave Editor in the whole program (demo mode): the preview of a text
// in memory, opening and saving files byte for byte, refused files, New and
// the close question with each answer, the program's end held off, the
// bitmap, the Edit menu and Help; and a fuzz run over the preview parse.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>

#include "scope/windows/main_form.h"
#include "common/scope_state.h"
#include "common/picture_files.h"
#include "generator/gen_state.h"
#include "generator/generator_windows.h"
#include "generator/wave_editor_preview.h"
#include "generator/waveform_library.h"
#include "platform/ui/application.h"
#include "tests/support/program_fixture.h"
#include "tests/support/recorded_starts.h"

namespace {

constexpr const char* kDataWarning = "Error found in data file";
constexpr const char* kSaveQuestion = "Save changes to file?";

// Each test starts the whole program in demo mode, shows the editor window and makes a lib folder
// under the data folder. Files that a test opens are written into that folder.
class WaveEditor : public ::testing::Test {
protected:
    // The program has to be started before waveEditorWindow can be checked. An ASSERT failing here
    // ends the test before any of its body runs.
    void SetUp() override {
        p.StartInDemoMode();
        ASSERT_NE(waveEditorWindow, nullptr);
        lib = Folders.Data + "/lib";
        std::filesystem::create_directories(lib);
        Ed().Show();
    }
    WaveEditorWindow& Ed() { return *waveEditorWindow; }
    // File dialogs and message boxes draw their answers from what a test queued on this backend.
    // AllAnswersUsed then tells whether each queued answer was taken.
    ui::headless::HeadlessBackend& B() { return p.backend(); }
    // The user typed `text` into the memo.
    void Type(const std::string& text) { Ed().libraryTextMemo->UserSetText(text); }
    // The top blue pixel of each column of the preview (-1: none).
    std::vector<int> TraceTops() {
        // Each column is scanned from the top down and the scan stops at the first blue pixel, so
        // a smaller value means a higher point of the trace. For example, a flat line on the
        // centre of a 100-pixel-high image gives about 49 in every column.
        const ui::Bitmap& b = Ed().previewImage->Picture();
        std::vector<int> tops(std::size_t(b.Width()), -1);
        for (int x = 0; x < b.Width(); ++x)
            for (int y = 0; y < b.Height(); ++y)
                if (b.At(x, y) == ui::colors::Blue) {
                    tops[std::size_t(x)] = y;
                    break;
                }
        return tops;
    }
    // The bytes are written to the lib folder, the path is queued as the open dialog's answer, and
    // then Open is clicked. The full path is returned so callers can compare it with FileName() or
    // read the file back.
    std::string Open(const std::string& name, const std::string& bytes) {
        const std::string path = lib + "/" + name;
        test::WriteFile(path, bytes);
        B().QueueFile(path);
        Ed().openButton->UserClick();
        return path;
    }

    // p owns the running program for the whole test, and lib is the folder the tests write their
    // files into.
    test::ProgramFixture p;
    std::string lib;
};

TEST_F(WaveEditor, PreviewDrawsTheTextWithoutTouchingTheGenerator) {
    const struct {
        const char* name;
        const char* text;
        bool warning;
        bool ramp;  // else a flat line on the centre
    } cases[] = {
        {"empty memo", "", false, false},
        {"one point only", "100\r\n", false, false},
        {"ramp", "0\r\n(10)\r\n255\r\n", false, true},
        {"ramp with a faulty value", "; ramp\r\n0\r\n1-2\r\n(10)\r\n255\r\n", true, true},
    };
    // The generator's table, its mode and the number of message boxes so far are recorded before
    // any preview. The checks after the loop then see only what the previews did.
    const auto master = GeneratorTables.MasterWave;
    const int mode = GeneratorState.Mode;
    const std::size_t boxes = B().messages.size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ed().libraryTextMemo->SetText(c.text);
        // An OK answer is queued only for the faulty text, so AllAnswersUsed shows that the
        // warning came up for that case.
        if (c.warning) B().QueueAnswer(ui::mrOk, kDataWarning);
        Ed().previewButton->UserClick();
        EXPECT_TRUE(B().AllAnswersUsed());
        EXPECT_TRUE(Ed().previewCaptionLabel->Visible());
        const std::vector<int> tops = TraceTops();
        const int h = Ed().previewImage->Picture().Height();
        const int w = Ed().previewImage->Picture().Width();
        if (!c.ramp) {
            // The trace is sampled at the left edge, a third of the way in and near the right
            // edge. Each sample must lie within one pixel of h/2-1.
            for (int x : {1, w / 3, w - 2}) EXPECT_NEAR(tops[std::size_t(x)], h / 2 - 1, 1) << x;
            continue;
        }
        // Rising from the bottom to the top in each half, twice.
        EXPECT_GT(tops[5], h * 3 / 4);
        EXPECT_LT(tops[std::size_t(w / 2 - 5)], h / 4);
        EXPECT_GT(tops[std::size_t(w / 2 + 5)], h * 3 / 4);
        EXPECT_LT(tops[std::size_t(w - 5)], h / 4);
        EXPECT_LT(tops[std::size_t(w / 4 + 20)], tops[std::size_t(w / 4 - 20)]);
    }
    // One warning in all, for the faulty text.
    std::size_t warnings = 0;
    // Only boxes added since the snapshot are counted. Each comparison adds 1 or 0.
    for (std::size_t i = boxes; i < B().messages.size(); ++i) warnings += B().messages[i].text == kDataWarning;
    EXPECT_EQ(warnings, 1u);
    // The generator's table and mode are untouched; no temporary files.
    EXPECT_TRUE(GeneratorTables.MasterWave == master);
    EXPECT_EQ(GeneratorState.Mode, mode);
    // Each name is looked for both in the current folder and in the program folder.
    for (const char* tmp : {"~~001.tmp", "~~002.tmp"}) {
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / tmp));
        EXPECT_FALSE(std::filesystem::exists(Folders.Program + tmp));
    }
}

TEST_F(WaveEditor, OpenThenSaveWritesTheSameBytes) {
    // The text holds a comment line, a value with a count in parentheses and an empty line. That
    // makes six memo lines: "; staircase", "0", "0", "128(2)", "", "255".
    const std::string bytes = "; staircase\r\n0\r\n0\r\n128(2)\r\n\r\n255\r\n";
    const std::string path = Open("stairs.lib", bytes);
    EXPECT_EQ(Ed().Caption(), "Wave Editor stairs.lib");
    EXPECT_EQ(Ed().FileName(), path);
    EXPECT_FALSE(Ed().libraryTextMemo->Modified());
    EXPECT_TRUE(Ed().previewCaptionLabel->Visible());
    ASSERT_EQ(Ed().libraryTextMemo->Lines().size(), 6u);

    // The file is removed first, so the comparison below shows that Save wrote it again rather
    // than finding the old copy.
    std::filesystem::remove(path);
    Ed().saveButton->UserClick();  // Save: no dialog, the same file
    EXPECT_TRUE(B().AllAnswersUsed());
    EXPECT_EQ(test::ReadFile(path), bytes);

    // Save As: a new name becomes the current one; its bytes are the memo's.
    Type(Ed().libraryTextMemo->Text() + "0\r\n");
    ASSERT_TRUE(Ed().libraryTextMemo->Modified());
    // The dialog's answer is queued before Save As is clicked. The other file's bytes must be the
    // old text plus the typed line.
    const std::string other = lib + "/other.lib";
    B().QueueFile(other);
    Ed().saveAsButton->UserClick();
    // The dialog was preset with the current name, without its folder.
    EXPECT_EQ(B().fileDialogs.back().fileName, "stairs.lib");
    EXPECT_EQ(test::ReadFile(other), bytes + "0\r\n");
    EXPECT_EQ(Ed().Caption(), "Wave Editor other.lib");
    EXPECT_FALSE(Ed().libraryTextMemo->Modified());
}

TEST_F(WaveEditor, SaveAsAsksBeforeReplacingAFile) {
    const std::string path = Open("keep.lib", "0\r\n255\r\n");
    Type("1\r\n2\r\n");
    // The dialog is preset with the current name; No goes back to it.
    B().QueueFile(path);
    // The order is: the dialog returns the existing path, the replace question is answered No, and
    // the dialog shown again is cancelled.
    B().QueueAnswer(ui::mrNo, "keep.lib already exists");
    B().QueueFile(std::nullopt);
    Ed().saveAsButton->UserClick();
    EXPECT_TRUE(B().AllAnswersUsed());
    // Neither the file nor the memo's modified flag changed after the No.
    EXPECT_EQ(test::ReadFile(path), "0\r\n255\r\n");
    EXPECT_TRUE(Ed().libraryTextMemo->Modified());
    // The second attempt answers Yes, and the file takes the memo's bytes.
    B().QueueFile(path);
    B().QueueAnswer(ui::mrYes, "keep.lib already exists");
    Ed().saveAsButton->UserClick();
    EXPECT_EQ(test::ReadFile(path), "1\r\n2\r\n");
}

TEST_F(WaveEditor, RefusedFilesLeaveTheMemoAsItWas) {
    Type("0\r\n255\r\n");
    // This text is ten bytes past the editor's file size limit.
    const std::string huge(genlib::kMaxFileBytes + 10, '1');
    const struct {
        const char* name;
        std::optional<std::string> bytes;  // nullopt: no such file
        const char* message;
    } cases[] = {
        {"binary.lib", std::string("0\r\n\0\x01\x02", 6), "is not a text file"},
        {"huge.lib", huge, "is too large"},
        {"missing.lib", std::nullopt, "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = lib + "/" + c.name;
        // The missing case writes no file at all.
        if (c.bytes) test::WriteFile(path, *c.bytes);
        B().QueueFile(path);
        B().QueueAnswer(ui::mrOk, c.message);
        Ed().openButton->UserClick();
        EXPECT_TRUE(B().AllAnswersUsed());
        EXPECT_NE(B().messages.back().text.find(path), std::string::npos);
        // The typed text, its modified flag and the caption without a file name all survive each
        // refusal.
        EXPECT_EQ(Ed().libraryTextMemo->Text(), "0\r\n255\r\n");
        EXPECT_TRUE(Ed().libraryTextMemo->Modified());
        EXPECT_EQ(Ed().Caption(), "Wave Editor");
    }
}

TEST_F(WaveEditor, AFailedWriteIsReportedAndKeepsTheText) {
    Type("0\r\n255\r\n");
    // The folder does not exist, so the write fails.
    const std::string path = lib + "/no such folder/x.lib";
    B().QueueFile(path);
    B().QueueAnswer(ui::mrOk, path);
    Ed().saveButton->UserClick();
    EXPECT_TRUE(B().AllAnswersUsed());
    EXPECT_TRUE(Ed().libraryTextMemo->Modified());
    // A failed Save does not take the chosen name as the current file.
    EXPECT_TRUE(Ed().FileName().empty());
}

// None means no save dialog is expected. Chosen means the dialog returns a path, and Cancelled
// means it returns nothing.
enum class Save { None, Chosen, Cancelled };

TEST_F(WaveEditor, NewAsksAboutUnsavedChanges) {
    const struct {
        const char* name;
        bool modified;
        int answer;  // ignored when not modified
        Save save;
        bool cleared;
        bool written;
    } cases[] = {
        {"no changes", false, 0, Save::None, true, false},
        {"Yes, saved", true, ui::mrYes, Save::Chosen, true, true},
        {"Yes, dialog cancelled", true, ui::mrYes, Save::Cancelled, false, false},
        {"No", true, ui::mrNo, Save::None, true, false},
        {"Cancel", true, ui::mrCancel, Save::None, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = lib + "/new.lib";
        // The file is removed each round, so `written` reflects only this case.
        std::filesystem::remove(path);
        // The memo starts unmodified, and only Type marks it changed. The question is therefore
        // queued only for the modified cases.
        Ed().libraryTextMemo->SetText("0\r\n255\r\n");
        Ed().libraryTextMemo->SetModified(false);
        if (c.modified) Type("0\r\n128\r\n");
        if (c.modified) B().QueueAnswer(c.answer, kSaveQuestion);
        if (c.save == Save::Chosen) B().QueueFile(path);
        if (c.save == Save::Cancelled) B().QueueFile(std::nullopt);
        Ed().newMenuItem->Click();
        EXPECT_TRUE(B().AllAnswersUsed());
        // The table has New clear the memo with no changes, after Yes with a save and after No. A
        // cancelled save dialog keeps the text, as Cancel does.
        EXPECT_EQ(Ed().libraryTextMemo->Lines().empty(), c.cleared);
        EXPECT_EQ(std::filesystem::exists(path), c.written);
        if (c.written) {
            EXPECT_EQ(test::ReadFile(path), "0\r\n128\r\n");
        }
        if (c.cleared) {
            EXPECT_EQ(Ed().Caption(), "Wave Editor");
        }
    }
}

TEST_F(WaveEditor, CloseAsksAndDecidesWhetherTheProgramMayEnd) {
    const struct {
        const char* name;
        bool modified;
        int answer;
        Save save;
        bool closes;
    } cases[] = {
        {"no changes", false, 0, Save::None, true},
        {"Yes, saved", true, ui::mrYes, Save::Chosen, true},
        {"Yes, dialog cancelled", true, ui::mrYes, Save::Cancelled, false},
        {"No", true, ui::mrNo, Save::None, true},
        {"Cancel", true, ui::mrCancel, Save::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is shown again each round because an earlier case may have closed it.
        Ed().Show();
        Ed().libraryTextMemo->SetText("0\r\n255\r\n");
        Ed().libraryTextMemo->SetModified(false);
        if (c.modified) Type("0\r\n200\r\n");
        if (c.modified) B().QueueAnswer(c.answer, kSaveQuestion);
        if (c.save == Save::Chosen) B().QueueFile(lib + "/closing.lib");
        if (c.save == Save::Cancelled) B().QueueFile(std::nullopt);
        Ed().closeButton->UserClick();
        EXPECT_TRUE(B().AllAnswersUsed());
        EXPECT_EQ(Ed().Visible(), !c.closes);
        // WaveEditorAgreedToClose must agree with whether the window actually went away.
        EXPECT_EQ(WaveEditorAgreedToClose(), c.closes);
        // The text stays whenever the window does.
        if (c.closes) {
            EXPECT_FALSE(Ed().libraryTextMemo->Modified());
        } else {
            EXPECT_EQ(Ed().libraryTextMemo->Text(), "0\r\n200\r\n");
        }
    }
}

TEST_F(WaveEditor, EscapeClosesThroughTheQuestion) {
    Type("1\r\n");
    B().QueueAnswer(ui::mrCancel, kSaveQuestion);
    Ed().UserKeyDown(ui::vk::Escape, 0, Ed().libraryTextMemo);
    EXPECT_TRUE(Ed().Visible());
    // Enter in the memo is the memo's own.
    Ed().UserKeyDown(ui::vk::Return, 0, Ed().libraryTextMemo);
    EXPECT_TRUE(Ed().Visible());
    EXPECT_TRUE(B().AllAnswersUsed());
}

TEST_F(WaveEditor, UnsavedTextHoldsOffTheProgramsEnd) {
    Type("0\r\n255\r\n");
    B().QueueAnswer(ui::mrCancel, kSaveQuestion);
    // RunFor gives the application time to handle the close request before its state is checked.
    mainWindow->Close();
    p.app().RunFor(500);
    EXPECT_TRUE(B().AllAnswersUsed());
    // The editor's Cancel holds off the end: the program keeps running with both windows visible
    // and the text intact.
    EXPECT_FALSE(ui::App().Terminated());
    EXPECT_TRUE(mainWindow->Visible());
    EXPECT_TRUE(Ed().Visible());
    EXPECT_EQ(Ed().libraryTextMemo->Text(), "0\r\n255\r\n");

    // Yes with a cancelled save dialog holds it off as well.
    B().QueueAnswer(ui::mrYes, kSaveQuestion);
    B().QueueFile(std::nullopt);
    mainWindow->Close();
    p.app().RunFor(500);
    EXPECT_FALSE(ui::App().Terminated());
    EXPECT_FALSE(WaveEditorAgreedToClose());

    // No lets the program end, since the unsaved text is dropped.
    B().QueueAnswer(ui::mrNo, kSaveQuestion);
    mainWindow->Close();
    p.app().RunFor(500);
    EXPECT_TRUE(B().AllAnswersUsed());
    EXPECT_TRUE(ui::App().Terminated());
}

TEST_F(WaveEditor, SaveAsBitmapWritesThePreview) {
    // The same ramp as in the preview test is drawn before the bitmap is saved.
    Ed().libraryTextMemo->SetText("0\r\n(10)\r\n255\r\n");
    Ed().previewButton->UserClick();
    const std::string path = Folders.Data + "/wave.bmp";
    B().QueueFile(path);
    Ed().saveAsBitmapMenuItem->Click();
    // The bitmap dialog opens in the data folder.
    EXPECT_EQ(B().fileDialogs.back().initialDir, Folders.Data);
    ui::Bitmap read;
    std::string error;
    // The saved file is decoded and compared pixel by pixel with the image on screen, so every
    // pixel must match.
    ASSERT_TRUE(DecodeBmp(test::ReadFile(path), read, error)) << error;
    const ui::Bitmap& shown = Ed().previewImage->Picture();
    ASSERT_EQ(read.Width(), shown.Width());
    ASSERT_EQ(read.Height(), shown.Height());
    int differing = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) differing += read.At(x, y) != shown.At(x, y);
    EXPECT_EQ(differing, 0);
    // A cancelled dialog writes nothing.
    std::filesystem::remove(path);
    B().QueueFile(std::nullopt);
    Ed().saveAsBitmapMenuItem->Click();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(WaveEditor, EditMenuUndoCutAndPaste) {
    Ed().libraryTextMemo->SetText("0\r\n255\r\n");
    B().clipboard.clear();
    // Clicking the menu itself sets which items are enabled. With no edit yet and an empty
    // clipboard, both Undo and Paste are off.
    Ed().editMenu->Click();
    EXPECT_FALSE(Ed().undoMenuItem->Enabled());
    EXPECT_FALSE(Ed().pasteMenuItem->Enabled());

    Ed().libraryTextMemo->SetSelection(0, 3);  // "0\r\n"
    Ed().cutMenuItem->Click();
    EXPECT_EQ(B().clipboard, "0\r\n");
    EXPECT_EQ(Ed().libraryTextMemo->Text(), "255\r\n");
    EXPECT_TRUE(Ed().libraryTextMemo->Modified());
    Ed().editMenu->Click();
    EXPECT_TRUE(Ed().undoMenuItem->Enabled());
    EXPECT_TRUE(Ed().pasteMenuItem->Enabled());
    // Undo brings back the text as it was before the cut.
    Ed().undoMenuItem->Click();
    EXPECT_EQ(Ed().libraryTextMemo->Text(), "0\r\n255\r\n");

    Ed().selectAllMenuItem->Click();
    Ed().copyMenuItem->Click();
    EXPECT_EQ(B().clipboard, "0\r\n255\r\n");
    Ed().libraryTextMemo->SetSelection(0, 0);
    // The whole text is pasted at the start, giving "0", "255", "0", "255", which is four lines.
    Ed().pasteMenuItem->Click();
    EXPECT_EQ(Ed().libraryTextMemo->Lines().size(), 4u);
}

TEST_F(WaveEditor, HelpOpensItsTopicInTheGeneratorsDocument) {
    // The starts recorded while this object exists are checked through its requests.
    test::RecordedStarts starts;
    const std::string viewer = p.home().Path() + "/hv";
    // The viewer is a shell script that only exits with 0. It is made executable so it can be
    // named as HelpViewer.
    test::WriteFile(viewer, "#!/bin/sh\nexit 0\n");
    chmod(viewer.c_str(), 0755);
    mainWindow->Ini()->WriteString("Programs", "HelpViewer", viewer);
    const std::string doc = Folders.Program + "Info/Fenrix.chm";
    // If the document is not in the program folder, the program folder is moved under the test
    // home and a small file is written there with the same name.
    if (!std::filesystem::exists(doc)) {
        Folders.Program = p.home().Path() + "/prog/";
        test::WriteFile(Folders.Program + "Info/Fenrix.chm", "help");
    }
    Ed().helpMenu->Click();
    // Exactly one start is requested, with three arguments. Only the first two are checked here.
    ASSERT_EQ(starts.requests.size(), 1u);
    EXPECT_EQ(starts.requests[0].program, viewer);
    ASSERT_EQ(starts.requests[0].args.size(), 3u);
    EXPECT_EQ(starts.requests[0].args[0], "-mapid");
    EXPECT_EQ(starts.requests[0].args[1], "108");
}

// ---- the preview parse on its own ----

TEST(WaveEditorPreviewParse, RandomAndMutatedTextsStayInTheTable) {
    // A fixed seed makes every run use the same texts.
    std::mt19937 rng(20261215);
    const std::string seeds[] = {
        "0\r\n(10)\r\n255\r\n", "0.5\n0.5\n(0)\n-0.5\n", "255(3)\r\n0(3)\r\n", "1,5e-1\r\n-2E3\r\n(2)\r\n",
        "((((9\r\n))))\r\n(99999999999)\r\n", "",
    };
    // sizeof - 1 keeps the terminating NUL out of the characters that are picked.
    const char alphabet[] = "0123456789()-.,eE \t\r\n;xX\x7f";
    std::vector<std::int16_t> table(kMasterTableSize, 0);
    for (int round = 0; round < 3000; ++round) {
        std::string text = seeds[std::size_t(round) % std::size(seeds)];
        const int edits = int(rng() % 40);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the text's size, so inserts can land at the end. An erase
            // only happens when a character exists there.
            const std::size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
            switch (rng() % 3) {
                case 0: text.insert(at, 1, alphabet[rng() % (sizeof(alphabet) - 1)]); break;
                case 1:
                    if (at < text.size()) text.erase(at, 1);
                    break;
                default: text.insert(at, 1, char(rng() % 256)); break;
            }
        }
        // The last entry is set before each call and must survive, so FillPreviewTable writes only
        // the entries before it.
        table[kMasterTableSize - 1] = 4321;
        const editor::PreviewResult r = editor::FillPreviewTable(text, table.data());
        ASSERT_FALSE(r.interpolated && r.refused);
        // The entry past the filled range is never written.
        ASSERT_EQ(table[kMasterTableSize - 1], 4321) << text;
        // Over every entry but that last one, the values must stay within plus or minus
        // kFullScale.
        const auto [lo, hi] = std::minmax_element(table.begin(), table.end() - 1);
        ASSERT_GE(*lo, -kFullScale) << text;
        ASSERT_LE(*hi, kFullScale) << text;
        // When nothing was interpolated, each filled entry must hold 127.
        if (!r.interpolated) {
            ASSERT_TRUE(std::all_of(table.begin(), table.end() - 1, [](std::int16_t v) { return v == 127; })) << text;
        }
    }
}

TEST(WaveEditorPreviewParse, HugeCountsAndTextsAreBounded) {
    std::vector<std::int16_t> table(kMasterTableSize, 0);
    const struct {
        const char* name;
        std::string text;
        bool refused;
    } cases[] = {
        {"a count far beyond the point limit", "0\r\n(4000000000)\r\n255\r\n", true},
        {"a value repeated far beyond the limit", "7(99999999)\r\n", true},
        {"a text beyond the size limit", std::string(genlib::kMaxFileBytes + 1, ';'), true},
        {"exactly the point limit", "0\r\n(32000)\r\n255\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const editor::PreviewResult r = editor::FillPreviewTable(c.text, table.data());
        EXPECT_EQ(r.refused, c.refused);
        EXPECT_EQ(r.interpolated, !c.refused);
    }
}

}  // namespace
