// Every window of the program as the Qt backend shows it, in every skin:
// texts stand out from what they are painted on, captions are not cut, and
// controls side by side do not cover each other.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "device/usb_link.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/qt/qt_common.h"
#include "platform/ui/qt/qt_skins.h"
#include "platform/ui/stdctrls.h"
#include "recorder/recorder_windows.h"
#include "scope/windows/control_panel.h"
#include "tests/qt/control_fit.h"
#include "tests/qt/qt_test_support.h"

// The shared blocks the windows open (their header clashes with Qt's
// keywords).
void CloseProgramBlocks();

namespace {


// The colour painted behind a widget's text: the first widget up the
// chain that fills its background.
QColor BackgroundOf(const QWidget* w) {
    for (const QWidget* at = w; at; at = at->parentWidget())
        if (at->autoFillBackground() || at->isWindow()) return at->palette().color(QPalette::Window);
    return QApplication::palette().color(QPalette::Window);
}

QString TextOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

class Legibility : public ::testing::Test {
protected:
    Legibility() : app_(ui::qt::CreateBackend(test::qtArgc, test::qtArgv)) { CreateAllWindows(app_, {}); }
    ~Legibility() override {
        app_.DestroyForms();
        CloseLinkHandles();
        FreeWinUsbLibrary();
        CloseProgramBlocks();
    }

    // The findings for the controls of `c` shown in the model.
    void Walk(ui::Control& c, const std::string& where, std::vector<std::string>& out) {
        if (!c.Visible() && !dynamic_cast<ui::Form*>(&c)) return;
        std::vector<std::pair<ui::Control*, QRect>> shown;
        for (ui::Control* child : c.Children()) {
            if (!child->Visible()) continue;
            ui::qt::ControlPeer* p = ui::qt::PeerOf(child);
            QWidget* w = p ? p->widget() : nullptr;
            if (!w) continue;
            Check(*child, w, where, out);
            shown.push_back({child, w->geometry()});
            Walk(*child, where, out);
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const QRect both = shown[i].second.intersected(shown[j].second);
                if (both.width() > 2 && both.height() > 2 && Texted(shown[i].first) && Texted(shown[j].first))
                    out.push_back(where + ": " + shown[i].first->Name() + " overlaps " + shown[j].first->Name());
            }
    }

    static bool Texted(ui::Control* c) {
        QWidget* w = ui::qt::PeerOf(c)->widget();
        return !TextOf(w).isEmpty();
    }

    void Check(ui::Control& c, QWidget* w, const std::string& where, std::vector<std::string>& out) {
        const QString text = TextOf(w);
        if (text.trimmed().isEmpty()) return;
        const std::string name = where + ": " + c.Name() + " \"" + text.toStdString() + "\"";
        const bool button = qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w);
        const QPalette::ColorGroup group = c.Enabled() ? QPalette::Active : QPalette::Disabled;
        const QPalette::ColorRole role = button ? QPalette::ButtonText : QPalette::WindowText;
        const QColor fg = w->palette().color(group, role);
        const QColor bg = button ? w->palette().color(QPalette::Button) : BackgroundOf(w);
        const double ratio = ui::qt::ContrastRatio(fg, bg);
        if (ratio < 3.0) {
            std::ostringstream s;
            s << name << " contrast " << ratio << " (" << fg.name().toStdString() << " on "
              << bg.name().toStdString() << ")";
            out.push_back(s.str());
        }
        // Captions: the text and the box or indicator in front of it fit.
        const QFontMetrics m(w->font());
        int need = m.horizontalAdvance(QString(text).remove('&'));
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) need = w->sizeHint().width();
        else if (button) need += 4;
        else need = 0;  // labels grow with their text
        if (need > w->width()) {
            std::ostringstream s;
            s << name << " cut: needs " << need << " px, has " << w->width();
            out.push_back(s.str());
        }
    }

    test::PrivateHome home_{"legibility"};  // before the application and its windows
    ui::Application app_;
};

TEST_F(Legibility, EveryWindowReadsInEverySkin) {
    std::vector<std::string> found;
    // Every window gets its native widgets, shown or not.
    for (const auto& form : app_.Forms()) {
        form->Realize();
        ASSERT_NE(ui::qt::PeerOf(form.get()), nullptr) << form->Name();
    }
    for (int skin = 1; skin <= ui::kSkinCount; ++skin) {
        app_.GetBackend().SetSkin(skin);
        for (const auto& form : app_.Forms()) Walk(*form, "skin " + std::to_string(skin) + " " + form->Name(), found);
    }
    app_.GetBackend().SetSkin(0);
    std::ostringstream all;
    for (const auto& f : found) all << f << "\n";
    EXPECT_TRUE(found.empty()) << all.str();
}

// The Big Screen control panel, shown in every skin: each of its controls
// lies wholly inside its parent, so none is cut off at the panel's lower edge
// under the menu bar.
TEST_F(Legibility, BigScreenControlPanelFitsItsClientArea) {
    ASSERT_NE(bigScreenPanel, nullptr);
    bigScreenPanel->Show();
    std::vector<std::string> found;
    for (int skin = 0; skin <= ui::kSkinCount; ++skin) {
        app_.GetBackend().SetSkin(skin);
        app_.ProcessMessages();
        test::CollectControlsOutsideTheirParent(*bigScreenPanel, "skin " + std::to_string(skin), found);
    }
    app_.GetBackend().SetSkin(0);
    bigScreenPanel->Hide();
    std::ostringstream all;
    for (const auto& f : found) all << f << "\n";
    EXPECT_TRUE(found.empty()) << all.str();
}

// The recorder's "File Error" window names a refused file of any length
// whole, inside the window.
TEST_F(Legibility, RecorderFileErrorShowsALongFileNameWhole) {
    ASSERT_NE(recorderDataFileWindow, nullptr);
    RecorderDataFileWindow& f = *recorderDataFileWindow;
    f.Realize();
    for (const char* name : {"a.txt", "transient_recording_of_the_power_supply_2026-12-16_night_shift_b.txt"}) {
        f.ShowRefusedFile(name);
        app_.ProcessMessages();
        QWidget* label = ui::qt::PeerOf(f.refusedFileLabel)->widget();
        ASSERT_NE(label, nullptr);
        const QString text = QString::fromStdString(std::string(name) + "  is not a valid Tavlik data file.");
        EXPECT_EQ(TextOf(label), text);
        const int need = QFontMetrics(label->font()).horizontalAdvance(text);
        EXPECT_LE(label->x() + need, f.Width()) << name;
        EXPECT_LE(label->x() + need, label->x() + label->width()) << name;
        QWidget* close = ui::qt::PeerOf(f.closeButton)->widget();
        EXPECT_LE(close->x() + close->width(), f.Width()) << name;
    }
}

}  // namespace
