// The generator's own windows as the Qt backend shows them: every control
// shown lies wholly inside the area of its parent, below a window's menu bar,
// so no border, scroll bar or caption is cut off at a window's edge; and a
// message asked while More Waveforms (which stays on top) shows comes in
// front of it; the sweep's progress bar paints no text over its groove.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "device/usb_link.h"
#include "generator/fgen_window.h"
#include "generator/gen_panel.h"
#include "generator/generator_windows.h"
#include "platform/ui/stdctrls.h"
#include "scope/windows/main_form.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/qt/qt_common.h"
#include "platform/ui/qt/qt_skins.h"
#include "tests/qt/control_fit.h"
#include "tests/qt/message_box_answer.h"
#include "tests/qt/qt_test_support.h"

// Declared at file scope so the fixture's destructor can call it last, after the link handles are
// closed and the WinUsb library is freed.
void CloseProgramBlocks();

namespace {


// Each test gets a fresh Qt backend with every window of the program built by CreateAllWindows.
// Teardown destroys the forms first, then releases the device-side resources.
class GeneratorWindowsQt : public ::testing::Test {
protected:
    GeneratorWindowsQt() : app_(ui::qt::CreateBackend(test::qtArgc, test::qtArgv)) { CreateAllWindows(app_, {}); }
    ~GeneratorWindowsQt() override {
        app_.DestroyForms();
        CloseLinkHandles();
        FreeWinUsbLibrary();
        CloseProgramBlocks();
    }

    // Members are built in declaration order, so home_ exists before the backend and the windows
    // are created. It also outlives them when the fixture is torn down.
    test::PrivateHome home_{"genfit"};
    ui::Application app_;
};

TEST_F(GeneratorWindowsQt, EveryControlLiesInsideItsWindowInEverySkin) {
    // Windows are picked by name. The ASSERT below fails when any of the four is missing, instead
    // of letting the check silently cover fewer windows.
    const std::set<std::string> windows = {"waveEditorWindow", "waveSequenceWindow", "moreWaveformsDialog",
                                           "generatorWindow"};
    std::vector<ui::Form*> forms;
    for (const auto& form : app_.Forms())
        if (windows.count(form->Name())) forms.push_back(form.get());
    ASSERT_EQ(forms.size(), windows.size());
    std::vector<std::string> found;
    // The bound is inclusive, so there are kSkinCount + 1 passes, skins 0 through kSkinCount.
    for (int skin = 0; skin <= ui::kSkinCount; ++skin) {
        app_.GetBackend().SetSkin(skin);
        for (ui::Form* form : forms) {
            form->Realize();
            // The pending events are run after Realize so the widgets have their final geometry
            // before it is measured.
            QApplication::processEvents();
            // Each finding is prefixed with the skin and window, for example "skin 2
            // generatorWindow".
            test::CollectControlsOutsideTheirParent(*form, "skin " + std::to_string(skin) + " " + form->Name(), found);
        }
    }
    // The generator panels on the main and recorder windows, with every
    // area the waveforms show.
    for (GenPanel* g : GenPanels())
        for (ui::Control* area : std::initializer_list<ui::Control*>{g->noisePanel, g->sweepPanel, g->dcCoverPanel, g->vrmsPanel, g->vrmsLabel,
                                  g->dutyCaptionLabel, g->dutyValueLabel, g->dutyPercentLabel, g->dutySlider})
            area->SetVisible(true);
    // Second pass: only the frequency and output boxes of each panel, now with every optional area
    // shown, so that the largest layout is the one checked.
    for (int skin = 0; skin <= ui::kSkinCount; ++skin) {
        app_.GetBackend().SetSkin(skin);
        for (GenPanel* g : GenPanels()) {
            for (ui::Control* box : std::initializer_list<ui::Control*>{g->FrequencyBox, g->OutputBox}) {
                box->Realize();
                QApplication::processEvents();
                // The prefix names the owning window and the box, as in "skin 1
                // <window>.FrequencyBox".
                test::CollectControlsOutsideTheirParent(*box, "skin " + std::to_string(skin) + " " + box->Owner()->Name() + "." + box->Name(), found);
            }
        }
    }
    // Skin 0 is set again after both passes.
    app_.GetBackend().SetSkin(0);
    std::ostringstream all;
    for (const auto& f : found) all << f << "\n";
    // All findings are joined one per line into the failure message, so a single run lists every
    // cut-off control.
    EXPECT_TRUE(found.empty()) << all.str();
}

TEST_F(GeneratorWindowsQt, TheSweepOrderMessageComesInFrontOfMoreWaveforms) {
    ASSERT_TRUE(mainWindow && moreWaveformsDialog && generatorWindow);
    mainWindow->Show();
    moreWaveformsDialog->Show();
    QApplication::processEvents();
    QWidget* more = ui::qt::PeerOf(moreWaveformsDialog)->widget();
    // Precondition: without the stay-on-top flag on More Waveforms, the check that the message is
    // on top would prove nothing.
    ASSERT_TRUE(more->windowFlags() & Qt::WindowStaysOnTopHint);
    MainGenCopy().sweepStartEntry->SetText("5000");
    MainGenCopy().sweepStopEntry->SetText("1000");
    QString text;
    bool onTop = false;
    // This must exist before the call that opens the modal box. Its timer runs inside the box's
    // own loop, records the text and flag, and presses Ok so the call returns.
    test::MessageBoxAnswer answer(QMessageBox::Ok, [&](QMessageBox& box) {
        text = box.text();
        onTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
    generatorWindow->StartSweepFromFields();
    EXPECT_EQ(text, QString("Stop frequency must be higher than Start frequency."));
    EXPECT_TRUE(onTop);
    // Start 5000 above stop 1000 is rejected, and afterwards the stop field holds 5000, the start
    // value.
    EXPECT_EQ(MainGenCopy().sweepStopEntry->Text(), "5000");
    moreWaveformsDialog->Hide();
    generatorWindow->Disable();
}

TEST_F(GeneratorWindowsQt, TheSweepProgressBarIsABarWithoutText) {
    for (GenPanel* g : GenPanels()) {
        ASSERT_NE(g->sweepProgressBar, nullptr);
        // Realized before the peer's widget is looked up, once for each panel.
        g->sweepProgressBar->Realize();
        auto* bar = qobject_cast<QProgressBar*>(ui::qt::PeerOf(g->sweepProgressBar)->widget());
        ASSERT_NE(bar, nullptr);
        g->sweepProgressBar->SetPosition(4);
        EXPECT_EQ(bar->value(), 4);
        EXPECT_FALSE(bar->isTextVisible());
    }
}

}  // namespace
