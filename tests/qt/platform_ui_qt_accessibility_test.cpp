// The Qt backend as screen readers and UI automation see it: the names the
// controls are announced by, and values set through the accessibility
// interface, which must act as the user's own change.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <string>
#include <vector>

#include "platform/ui/accessible_name.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/qt/qt_common.h"
#include "platform/ui/stdctrls.h"
#include "tests/qt/qt_test_support.h"

namespace {

// Each test starts with one 400x300 form at (10, 10) on a fresh Qt backend and adds its controls
// to it.
class QtAccessibility : public ::testing::Test {
protected:
    QtAccessibility() : app_(ui::qt::CreateBackend(test::qtArgc, test::qtArgv)) {
        app_.CreateForm(form_);
        form_->SetBounds(10, 10, 400, 300);
    }

    // Five rounds of the event loop let shown widgets and their accessibility objects settle
    // before they are queried.
    void Pump() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    // Parent may be the form or a group box. The bounds are in the parent's coordinates.
    template <class T>
    T* Add(const std::string& name, ui::Control* parent, int l, int t, int w, int h) {
        T* c = form_->Make<T>(name);
        c->SetParent(parent);
        c->SetBounds(l, t, w, h);
        return c;
    }

    // Returns null when the control has no peer or the peer has no widget yet. NameOf turns that
    // into "<no interface>", so an expectation fails readably instead of crashing.
    static QAccessibleInterface* Accessible(ui::Control* c) {
        auto* p = ui::qt::PeerOf(c);
        return p && p->widget() ? QAccessible::queryAccessibleInterface(p->widget()) : nullptr;
    }
    static QString NameOf(ui::Control* c) {
        QAccessibleInterface* a = Accessible(c);
        return a ? a->text(QAccessible::Name) : QStringLiteral("<no interface>");
    }

    ui::Application app_;
    ui::Form* form_ = nullptr;
};

TEST_F(QtAccessibility, ControlsAreAnnouncedByTheirOwnCaptionOrNameNotTheirGroupBox) {
    auto* box = Add<ui::GroupBox>("GroupBoxDisplay", form_, 5, 5, 380, 200);
    box->SetCaption("Display");
    // Panels and speed buttons draw their own caption inside the box.
    auto* panel = Add<ui::Panel>("History", box, 8, 46, 80, 24);
    panel->SetCaption("History");
    auto* button = Add<ui::SpeedButton>("persistButton", box, 8, 18, 80, 24);
    // The expected name is "Persist": the mnemonic ampersand is dropped from the announced name.
    button->SetCaption("&Persist");
    auto* label = Add<ui::Label>("Label1", box, 100, 18, 80, 16);
    // The doubled ampersand in "R&&D" must be announced as a single one, "R&D".
    label->SetCaption("R&&D");
    // Without a caption: named for what it does.
    auto* bar = Add<ui::TrackBar>("historyBar", box, 100, 46, 150, 24);
    ui::SetAccessibleName(*bar, "History position");
    auto* edit = Add<ui::Edit>("Edit1", box, 100, 80, 80, 22);
    ui::SetAccessibleName(*edit, "Frequency");
    form_->Show();
    Pump();

    // Each failing row streams the control's Name, so the message tells which control was
    // misnamed.
    const struct {
        ui::Control* control;
        const char* name;
    } cases[] = {{box, "Display"},           {panel, "History"}, {button, "Persist"},
                 {label, "R&D"},             {bar, "History position"}, {edit, "Frequency"}};
    for (const auto& c : cases) EXPECT_EQ(NameOf(c.control).toStdString(), c.name) << c.control->Name();

    // A caption changed later is announced from then on; a name of its own
    // stands in for it until it is taken away again.
    panel->SetCaption("Trace 2");
    EXPECT_EQ(NameOf(panel).toStdString(), "Trace 2");
    ui::SetAccessibleName(*panel, "Show the history bar");
    EXPECT_EQ(NameOf(panel).toStdString(), "Show the history bar");
    // An empty name removes the control's own name, and the current caption is announced again.
    ui::SetAccessibleName(*panel, "");
    EXPECT_EQ(NameOf(panel).toStdString(), "Trace 2");
}

// Four range controls cover both kinds in both orientations. Each starts at 0..1000 with its
// position at 1000.
TEST_F(QtAccessibility, AValueSetThroughTheAccessibilityInterfaceActsAsTheUsersOwnChange) {
    auto* track = Add<ui::TrackBar>("Track", form_, 10, 10, 150, 30);
    auto* trackUpright = Add<ui::TrackBar>("TrackUpright", form_, 170, 10, 30, 150);
    trackUpright->SetOrientation(ui::Orientation::Vertical);
    auto* scroll = Add<ui::ScrollBar>("Scroll", form_, 10, 60, 150, 17);
    auto* scrollUpright = Add<ui::ScrollBar>("ScrollUpright", form_, 210, 10, 17, 150);
    scrollUpright->SetOrientation(ui::Orientation::Vertical);
    const std::vector<ui::RangeControl*> bars = {track, trackUpright, scroll, scrollUpright};
    std::vector<int> seen;
    for (ui::RangeControl* b : bars) {
        b->SetRange(0, 1000);
        b->SetPosition(1000);
        // Records the position at every change. Because seen is cleared before each step, a step
        // must fire exactly one change that already carries the final value.
        b->OnChange = [&seen, b](ui::Object*) { seen.push_back(b->Position()); };
    }
    form_->Show();
    Pump();

    for (ui::RangeControl* b : bars) {
        SCOPED_TRACE(b->Name());
        QAccessibleInterface* a = Accessible(b);
        ASSERT_NE(a, nullptr);
        QAccessibleValueInterface* value = a->valueInterface();
        ASSERT_NE(value, nullptr);
        auto* widget = static_cast<QAbstractSlider*>(ui::qt::PeerOf(b)->widget());
        EXPECT_EQ(value->maximumValue().toInt(), 1000);
        // Set as AT-SPI sets it (a double), then beyond either end.
        const struct {
            QVariant set;
            int want;
        } steps[] = {{QVariant(995.0), 995}, {QVariant(1500), 1000}, {QVariant(-3), 0}, {QVariant(530), 530}};
        for (const auto& s : steps) {
            seen.clear();
            value->setCurrentValue(s.set);
            Pump();
            // The model, the Qt widget and the accessibility value must all agree on the clamped
            // result.
            EXPECT_EQ(b->Position(), s.want) << s.set.toString().toStdString();
            EXPECT_EQ(widget->value(), s.want);
            EXPECT_EQ(value->currentValue().toInt(), s.want);
            // Exactly one OnChange per step, the same as when the user moves the control.
            EXPECT_EQ(seen, std::vector<int>{s.want});
        }
    }
}

}  // namespace
