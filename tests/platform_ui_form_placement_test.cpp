// Windows without a place of their own open centred on the window they
// belong to, on that window's screen (the headless screen is 1920x1080),
// each time they are shown; a place the program gives them is kept.
#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "tests/support/headless_app.h"

using namespace ui;

namespace {

class FormPlacement : public ::testing::Test {
protected:
    FormPlacement() {
        app.app().CreateForm(owner);
        app.app().CreateForm(dialog);
        dialog->SetBounds(0, 0, 300, 200);
        dialog->SetCentredOn(owner);
    }

    test::HeadlessApp app;
    Form* owner = nullptr;
    Form* dialog = nullptr;
};

TEST_F(FormPlacement, OpensCentredOnItsOwnerAndStaysOnTheScreen) {
    const struct {
        const char* what;
        Rect owner;
        Rect want;
    } cases[] = {
        {"owner in the middle", {100, 100, 900, 700}, {350, 300, 650, 500}},
        {"owner at the corner", {0, 0, 1024, 700}, {362, 250, 662, 450}},
        {"owner smaller than the window", {500, 400, 600, 450}, {400, 325, 700, 525}},
        {"owner partly off the right edge", {1700, 100, 2500, 700}, {1620, 300, 1920, 500}},
        {"owner partly below the bottom", {100, 900, 900, 1500}, {350, 880, 650, 1080}},
    };
    for (const auto& c : cases) {
        owner->SetBounds(c.owner.left, c.owner.top, c.owner.Width(), c.owner.Height());
        dialog->Show();
        EXPECT_EQ(dialog->BoundsRect(), c.want) << c.what;
        dialog->Hide();
    }
}

TEST_F(FormPlacement, FollowsItsOwnerAtEveryShowEvenAfterTheUserMovedIt) {
    owner->SetBounds(100, 100, 800, 600);
    dialog->Show();
    dialog->UserBounds({40, 30, 340, 230});  // the user drags it away
    EXPECT_EQ(dialog->Left(), 40);
    dialog->Hide();
    owner->SetBounds(600, 200, 800, 600);
    dialog->Show();
    EXPECT_EQ(dialog->BoundsRect(), (Rect{850, 400, 1150, 600}));
}

TEST_F(FormPlacement, APlaceTheProgramGivesIsKept) {
    owner->SetBounds(100, 100, 800, 600);
    dialog->SetBounds(1200, 40, 300, 200);
    dialog->Show();
    EXPECT_EQ(dialog->BoundsRect(), (Rect{1200, 40, 1500, 240}));

    // A size change alone (bounds at the place it has) gives no place.
    Form* other = nullptr;
    app.app().CreateForm(other);
    other->SetCentredOn(owner);
    other->SetBounds(other->Left(), other->Top(), 200, 100);
    other->Show();
    EXPECT_EQ(other->BoundsRect(), (Rect{400, 350, 600, 450}));
}

TEST_F(FormPlacement, AWindowWithoutOwnerOrMaximisedKeepsItsBounds) {
    Form* plain = nullptr;
    app.app().CreateForm(plain);
    plain->SetBounds(0, 0, 300, 200);
    owner->SetBounds(100, 100, 800, 600);
    plain->Show();
    EXPECT_EQ(plain->BoundsRect(), (Rect{0, 0, 300, 200}));

    dialog->SetWindowState(WindowState::Maximized);
    dialog->Show();
    EXPECT_EQ(dialog->NormalBounds(), (Rect{0, 0, 300, 200}));
}

}  // namespace
