// Skins on the Qt backend: default colours follow the skin, colours the
// program gave a control stay, a button that is down stands out, and
// "no skin" brings the native look back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/qt/qt_common.h"
#include "platform/ui/qt/qt_skins.h"
#include "platform/ui/stdctrls.h"
#include "tests/qt/qt_test_support.h"

namespace {

class QtSkins : public ::testing::Test {
protected:
    QtSkins() : app_(ui::qt::CreateBackend(test::qtArgc, test::qtArgv)) {
        app_.CreateForm(form_);
        form_->SetBounds(10, 10, 300, 200);
        plain_ = Add<ui::Label>("Plain");
        coloured_ = Add<ui::Label>("Coloured");
        ui::Font f = coloured_->GetFont();
        f.color = ui::colors::Red;
        coloured_->SetFont(f);
        edit_ = Add<ui::Edit>("Edit1");
        up_ = Add<ui::SpeedButton>("Up");
        down_ = Add<ui::SpeedButton>("Down");
        up_->SetGroupIndex(1);
        down_->SetGroupIndex(1);
        down_->SetDown(true);
        form_->Show();
    }
    ~QtSkins() override { ui::App().GetBackend().SetSkin(0); }

    template <class T>
    T* Add(const std::string& name) {
        T* c = form_->Make<T>(name);
        c->SetParent(form_);
        c->SetBounds(5, 5, 60, 20);
        return c;
    }
    static QWidget* W(ui::Control* c) { return ui::qt::PeerOf(c)->widget(); }
    static QColor Text(ui::Control* c) { return W(c)->palette().color(QPalette::WindowText); }
    static QColor Face(ui::Control* c) { return W(c)->palette().color(QPalette::Button); }

    ui::Application app_;
    ui::Form* form_ = nullptr;
    ui::Label *plain_, *coloured_;
    ui::Edit* edit_;
    ui::SpeedButton *up_, *down_;
};

TEST_F(QtSkins, DarkSkinRecoloursDefaultsAndKeepsTheProgramsColours) {
    const QColor nativeText = Text(plain_);
    ui::App().GetBackend().SetSkin(1);
    const QPalette skin = QApplication::palette();
    EXPECT_EQ(Text(plain_), skin.color(QPalette::WindowText));
    EXPECT_LT(skin.color(QPalette::Window).lightness(), 100);   // a dark face
    EXPECT_GT(Text(plain_).lightness(), 180);                   // light text on it
    EXPECT_EQ(Text(coloured_), QColor(255, 0, 0));
    EXPECT_EQ(W(edit_)->palette().color(QPalette::Base), skin.color(QPalette::Base));
    EXPECT_EQ(Face(up_), skin.color(QPalette::Button));
    EXPECT_NE(Face(down_), Face(up_));

    ui::App().GetBackend().SetSkin(0);
    EXPECT_EQ(Text(plain_), nativeText);
    EXPECT_EQ(Text(coloured_), QColor(255, 0, 0));
    EXPECT_EQ(W(edit_)->palette().color(QPalette::Base), QColor(255, 255, 255));
}

TEST_F(QtSkins, ButtonPressedUnderASkinTakesTheDownFace) {
    ui::App().GetBackend().SetSkin(3);
    const QColor upFace = Face(up_);
    up_->UserClick();
    EXPECT_EQ(Face(down_), upFace);
    EXPECT_NE(Face(up_), upFace);
}

// Black text follows the skin only where its background does: on a panel
// the program coloured it stays black, on a default face it takes the
// skin's text colour, also once the panel's colour changes.
TEST_F(QtSkins, BlackTextFollowsTheSkinOnlyWhereItsBackgroundDoes) {
    auto* page = Add<ui::Panel>("Page");
    page->SetBounds(0, 0, 200, 100);
    page->SetColor(ui::colors::White);
    auto* onPage = form_->Make<ui::Label>("OnPage");
    onPage->SetParent(page);
    auto* boxOnPage = form_->Make<ui::CheckBox>("BoxOnPage");
    boxOnPage->SetParent(page);
    auto* face = Add<ui::Panel>("Face");
    auto* onFace = form_->Make<ui::Label>("OnFace");
    onFace->SetParent(face);
    auto* filled = Add<ui::Label>("Filled");
    filled->SetTransparent(false);
    filled->SetColor(ui::colors::Yellow);

    ui::App().GetBackend().SetSkin(1);
    const QColor skinText = QApplication::palette().color(QPalette::WindowText);
    const QColor black(0, 0, 0);
    const struct {
        ui::Control* c;
        QColor want;
    } cases[] = {{plain_, skinText}, {onPage, black}, {boxOnPage, black}, {onFace, skinText}, {filled, black}};
    for (const auto& c : cases) EXPECT_EQ(Text(c.c), c.want) << c.c->Name();

    page->SetColor(ui::colors::BtnFace);
    EXPECT_EQ(Text(onPage), skinText);
    EXPECT_EQ(Text(boxOnPage), skinText);
    face->SetColor(ui::colors::White);
    EXPECT_EQ(Text(onFace), black);

    ui::App().GetBackend().SetSkin(0);
    for (ui::Control* c : {plain_, onPage, onFace}) EXPECT_EQ(Text(c), black) << c->Name();
}

// A text the program coloured keeps its colour; where that colour would
// vanish on the skin's face, the text is shown on the face it was made for.
TEST_F(QtSkins, ProgramColouredTextThatWouldVanishKeepsItsColourOnItsOwnFace) {
    auto* navy = Add<ui::Label>("Navy");
    ui::Font f = navy->GetFont();
    f.color = ui::colors::Navy;
    navy->SetFont(f);
    auto* yellow = Add<ui::Label>("Yellow");
    f.color = ui::colors::Yellow;
    yellow->SetFont(f);
    const QColor designedFace(0xF0, 0xF0, 0xF0);
    const struct {
        int skin;
        ui::Label* label;
        bool ownFace;
    } cases[] = {{1, navy, true}, {3, navy, true}, {1, yellow, false}, {4, navy, false}, {4, yellow, true}, {0, navy, false}};
    for (const auto& c : cases) {
        ui::App().GetBackend().SetSkin(c.skin);
        QWidget* w = W(c.label);
        EXPECT_EQ(w->autoFillBackground(), c.ownFace) << "skin " << c.skin << " " << c.label->Name();
        if (c.ownFace) {
            EXPECT_EQ(w->palette().color(QPalette::Window), designedFace) << "skin " << c.skin;
        }
        EXPECT_EQ(Text(c.label), ui::qt::ToQColor(c.label->GetFont().color)) << "skin " << c.skin;
    }
    // Switched to a readable colour, the text goes back onto the skin's face.
    ui::App().GetBackend().SetSkin(1);
    f.color = ui::colors::Yellow;
    navy->SetFont(f);
    EXPECT_FALSE(W(navy)->autoFillBackground());
}

// Disabled captions differ from enabled ones and stay readable on the
// window and on the button faces of every skin.
TEST_F(QtSkins, DisabledCaptionsStayReadableInEverySkin) {
    auto* box = Add<ui::CheckBox>("Box");
    box->SetCaption("Run");
    box->SetEnabled(false);
    for (int skin = 1; skin <= ui::kSkinCount; ++skin) {
        ui::App().GetBackend().SetSkin(skin);
        const QPalette app = QApplication::palette();
        const QColor disabled = W(box)->palette().color(QPalette::Disabled, QPalette::WindowText);
        EXPECT_GE(ui::qt::ContrastRatio(disabled, app.color(QPalette::Window)), 3.0) << "skin " << skin;
        EXPECT_GE(ui::qt::ContrastRatio(app.color(QPalette::Disabled, QPalette::ButtonText), app.color(QPalette::Button)),
                  3.0)
            << "skin " << skin;
        EXPECT_GE(ui::qt::ContrastRatio(disabled, app.color(QPalette::WindowText)), 1.5) << "skin " << skin;
    }
}

TEST_F(QtSkins, EverySkinHasItsOwnPalette) {
    std::vector<QRgb> windows;
    for (int skin = 1; skin <= ui::kSkinCount; ++skin) {
        ui::App().GetBackend().SetSkin(skin);
        const QRgb w = QApplication::palette().color(QPalette::Window).rgb();
        EXPECT_EQ(std::count(windows.begin(), windows.end(), w), 0) << "skin " << skin;
        windows.push_back(w);
    }
}

}  // namespace
