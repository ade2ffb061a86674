// The Qt backend on the offscreen platform: model state reaches the native
// widgets, user input on the widgets reaches the model, bitmaps show pixel
// for pixel, and the program's timers keep running behind a message box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEvent>
#include <QProgressBar>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QToolButton>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/qt/qt_backend.h"
#include "platform/ui/qt/qt_common.h"
#include "platform/ui/qt/qt_dialogs.h"
#include "platform/ui/qt/qt_printer.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "generator/freq_ranges.h"
#include "scope/dsp/measure_core.h"
#include "tests/qt/message_box_answer.h"
#include "tests/qt/qt_test_support.h"

namespace {

class QtBackendTest : public ::testing::Test {
protected:
    QtBackendTest() : app_(ui::qt::CreateBackend(test::qtArgc, test::qtArgv)) {
        app_.CreateForm(form_);
        form_->SetBounds(10, 10, 300, 200);
    }

    // Lets the native side settle.
    void Pump(int rounds = 5) {
        for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    template <class W>
    W* WidgetOf(ui::Control* c) {
        auto* p = ui::qt::PeerOf(c);
        return p ? dynamic_cast<W*>(p->widget()) : nullptr;
    }

    template <class T>
    T* Add(const std::string& name, int l, int t, int w, int h) {
        T* c = form_->Make<T>(name);
        c->SetParent(form_);
        c->SetBounds(l, t, w, h);
        return c;
    }

    // An image at (5, 7) on the form, shown and settled.
    ui::Image* ShownImage(int width, int height) {
        auto* image = Add<ui::Image>("Image1", 5, 7, width, height);
        form_->Show();
        QTest::qWait(50);
        return image;
    }

    ui::Application app_;
    ui::Form* form_ = nullptr;
};

TEST_F(QtBackendTest, ImageShowsTheBitmapPixelForPixel) {
    auto* image = Add<ui::Image>("Image1", 5, 7, 40, 30);
    auto& cv = image->GetCanvas();
    const struct {
        int x, y;
        ui::Color c;
    } pixels[] = {{0, 0, ui::colors::Red},   {39, 0, ui::colors::Lime},
                  {0, 29, ui::colors::Blue}, {17, 11, ui::RGB(12, 34, 56)},
                  {39, 29, ui::RGB(200, 100, 50)}};
    for (const auto& p : pixels) cv.SetPixel(p.x, p.y, p.c);
    form_->Show();
    Pump();
    QWidget* w = WidgetOf<QWidget>(image);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), QRect(5, 7, 40, 30));
    QImage shot = w->grab().toImage();
    for (const auto& p : pixels)
        EXPECT_EQ(ui::qt::FromQColor(shot.pixelColor(p.x, p.y)), p.c) << p.x << "," << p.y;
    EXPECT_EQ(ui::qt::FromQColor(shot.pixelColor(20, 20)), ui::colors::White);

    // A later change of the pixels shows once the loop runs.
    cv.SetPixel(20, 20, ui::RGB(1, 2, 3));
    Pump();
    shot = w->grab().toImage();
    EXPECT_EQ(ui::qt::FromQColor(shot.pixelColor(20, 20)), ui::RGB(1, 2, 3));
}

// Records the rectangles a widget is asked to paint.
// Records the rectangles of the paint events a widget gets while it lives.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintLog() override { widget_->removeEventFilter(this); }
    std::vector<QRect> rects;
    QRegion painted;  // all the paints' regions together

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            rects.push_back(static_cast<QPaintEvent*>(e)->rect());
            painted += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }

private:
    QWidget* widget_;
};

TEST_F(QtBackendTest, ImageRepaintsOnlyThePixelsThatChanged) {
    auto* image = ShownImage(120, 80);
    QWidget* w = WidgetOf<QWidget>(image);
    ASSERT_NE(w, nullptr);
    PaintLog log(w);
    auto& cv = image->GetCanvas();
    struct Step {
        const char* what;
        std::function<void()> change;
        QRect painted;  // empty: no paint at all
    };
    const Step steps[] = {
        {"one pixel", [&] { cv.SetPixel(50, 20, ui::colors::Red); }, QRect(50, 20, 1, 1)},
        {"a filled block", [&] {
             cv.brush.color = ui::colors::Blue;
             cv.FillRect(ui::Rect{30, 10, 40, 25});
         }, QRect(QPoint(30, 10), QPoint(39, 24))},
        // The pixels the line changed (its last one is not drawn).
        {"a line", [&] {
             cv.pen.color = ui::colors::Lime;
             cv.MoveTo(60, 40);
             cv.LineTo(90, 40);
         }, QRect(QPoint(60, 40), QPoint(89, 40))},
        // A line drawn on from where the last one ended, as a live trace
        // grows, paints nothing the last paint showed...
        {"a line on from the last", [&] {
             cv.MoveTo(90, 40);
             cv.LineTo(100, 50);
         }, QRect(QPoint(90, 40), QPoint(99, 49))},
        // ... also when it turns back over its own pixels: only its first
        // pixel is new.
        {"a line back over the last", [&] {
             cv.MoveTo(100, 50);
             cv.LineTo(95, 45);
         }, QRect(100, 50, 1, 1)},
        // Told of a change that changed no pixel: nothing is painted.
        {"same colour again", [&] { cv.SetPixel(50, 20, ui::colors::Red); }, QRect()},
        {"touched as a whole", [&] { image->Picture().Touch(); }, QRect()},
        {"nothing drawn", [] {}, QRect()},
    };
    for (const Step& s : steps) {
        log.rects.clear();
        s.change();
        QTest::qWait(50);
        if (s.painted.isEmpty()) {
            EXPECT_TRUE(log.rects.empty()) << s.what;
            continue;
        }
        ASSERT_EQ(log.rects.size(), 1u) << s.what;
        EXPECT_EQ(log.rects[0], s.painted) << s.what;
    }
    // What shows is the picture, pixel for pixel.
    const QImage shot = w->grab().toImage();
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(ui::qt::FromQColor(shot.pixelColor(x, y)), image->Picture().At(x, y)) << x << "," << y;
}

// A large change is painted without comparing its rows; a row that then
// comes back to what it held before that change still shows.
TEST_F(QtBackendTest, ImageShowsARowThatComesBackAfterALargeChange) {
    form_->SetBounds(10, 10, 400, 200);
    auto* image = ShownImage(300, 100);
    QWidget* w = WidgetOf<QWidget>(image);
    ASSERT_NE(w, nullptr);
    PaintLog log(w);
    auto& cv = image->GetCanvas();
    cv.SetPixel(10, 10, ui::colors::Red);
    QTest::qWait(50);
    cv.brush.color = ui::colors::White;
    cv.FillRect(ui::Rect{0, 0, 300, 100});
    QTest::qWait(50);
    log.rects.clear();
    cv.SetPixel(10, 10, ui::colors::Red);
    QTest::qWait(50);
    ASSERT_EQ(log.rects.size(), 1u);
    EXPECT_EQ(log.rects[0], QRect(10, 10, 1, 1));
    const QImage shot = w->grab().toImage();
    EXPECT_EQ(ui::qt::FromQColor(shot.pixelColor(10, 10)), ui::colors::Red);
}

// Small changes on rows a large change went over (whose pixels the view
// took as changed without reading them) are each painted, also two of them
// on the same rows in one pass; once shown, a further change of one of
// them paints that one alone.
TEST_F(QtBackendTest, ImagePaintsSmallChangesOnTheRowsOfALargeOne) {
    form_->SetBounds(10, 10, 400, 200);
    auto* image = ShownImage(300, 100);
    QWidget* w = WidgetOf<QWidget>(image);
    ASSERT_NE(w, nullptr);
    PaintLog log(w);
    auto& cv = image->GetCanvas();
    cv.brush.color = ui::colors::White;
    cv.FillRect(ui::Rect{0, 0, 300, 100});
    QTest::qWait(50);
    log.painted = QRegion();
    cv.brush.color = ui::colors::Red;
    cv.FillRect(ui::Rect{0, 0, 20, 20});
    cv.brush.color = ui::colors::Blue;
    cv.FillRect(ui::Rect{250, 0, 270, 20});
    QTest::qWait(50);
    EXPECT_TRUE(log.painted.contains(QRect(0, 0, 20, 20)));
    EXPECT_TRUE(log.painted.contains(QRect(250, 0, 20, 20)));
    log.painted = QRegion();
    cv.brush.color = ui::colors::Lime;
    cv.FillRect(ui::Rect{250, 0, 270, 20});
    QTest::qWait(50);
    EXPECT_EQ(log.painted, QRegion(250, 0, 20, 20));
}

// Every pixel changed in one pass of the loop is painted, by one paint:
// the changes are gathered until the loop comes round.
TEST_F(QtBackendTest, ImagePaintsEveryChangeOfOnePassInOnePaint) {
    auto* image = ShownImage(120, 80);
    QWidget* w = WidgetOf<QWidget>(image);
    ASSERT_NE(w, nullptr);
    PaintLog log(w);
    auto& cv = image->GetCanvas();
    const QPoint changed[] = {{3, 4}, {110, 70}, {60, 2}};
    cv.SetPixel(changed[0].x(), changed[0].y(), ui::colors::Red);
    cv.SetPixel(changed[1].x(), changed[1].y(), ui::colors::Blue);
    cv.pen.color = ui::colors::Lime;
    cv.MoveTo(changed[2].x(), changed[2].y());
    cv.LineTo(changed[2].x(), changed[2].y() + 60);
    QTest::qWait(50);
    ASSERT_EQ(log.rects.size(), 1u);
    for (const QPoint& p : changed) EXPECT_TRUE(log.rects[0].contains(p)) << p.x() << "," << p.y();
    EXPECT_TRUE(log.rects[0].contains(QPoint(60, 61)));
}

// A change that follows a paint closely, with no change after it, is still
// painted: the last state of the picture always shows.
TEST_F(QtBackendTest, ImageShowsTheLastChangeAfterAQuickSuccession) {
    auto* image = ShownImage(120, 80);
    QWidget* w = WidgetOf<QWidget>(image);
    ASSERT_NE(w, nullptr);
    PaintLog log(w);
    auto& cv = image->GetCanvas();
    cv.SetPixel(10, 10, ui::colors::Red);
    for (int i = 0; i < 100 && log.rects.empty(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
    ASSERT_FALSE(log.rects.empty());
    log.rects.clear();
    cv.SetPixel(100, 60, ui::colors::Blue);
    QTest::qWait(100);
    ASSERT_FALSE(log.rects.empty());
    EXPECT_TRUE(log.rects.back().contains(QPoint(100, 60)));
}

// A picture that covers its widget is painted alone: neither the form below
// nor a picture under an overlay is painted again when the overlay changes.
TEST_F(QtBackendTest, OverlayChangePaintsNothingBelowIt) {
    auto* image = Add<ui::Image>("Image1", 5, 7, 120, 80);
    auto* overlay = Add<ui::PaintBox>("Overlay", 5, 7, 120, 80);
    form_->Show();
    QTest::qWait(50);
    QWidget* below = WidgetOf<QWidget>(image);
    QWidget* top = WidgetOf<QWidget>(overlay);
    ASSERT_NE(below, nullptr);
    ASSERT_NE(top, nullptr);
    PaintLog belowLog(below), topLog(top), formLog(top->parentWidget());
    auto& cv = overlay->GetCanvas();
    cv.pen.color = ui::colors::Red;
    cv.MoveTo(10, 10);
    cv.LineTo(10, 70);
    QTest::qWait(50);
    ASSERT_EQ(topLog.rects.size(), 1u);
    EXPECT_EQ(topLog.rects[0], QRect(10, 10, 1, 60));
    EXPECT_TRUE(belowLog.rects.empty());
    EXPECT_TRUE(formLog.rects.empty());
    const QImage shot = top->grab().toImage();
    EXPECT_EQ(ui::qt::FromQColor(shot.pixelColor(10, 40)), ui::colors::Red);
}

TEST_F(QtBackendTest, ImageMouseInputArrivesInClientCoordinates) {
    auto* image = Add<ui::Image>("Image1", 20, 30, 50, 40);
    std::vector<std::string> seen;
    image->OnMouseDown = [&](ui::Object*, ui::MouseButton b, ui::ShiftState s, int x, int y) {
        seen.push_back("down " + std::to_string(int(b)) + " " + std::to_string(s) + " " +
                       std::to_string(x) + "," + std::to_string(y));
    };
    image->OnMouseUp = [&](ui::Object*, ui::MouseButton, ui::ShiftState, int x, int y) {
        seen.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    image->OnClick = [&](ui::Object*) { seen.push_back("click"); };
    form_->Show();
    Pump();
    QWidget* w = WidgetOf<QWidget>(image);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 9));
    const std::vector<std::string> want = {
        "down 0 " + std::to_string(ui::ssShift | ui::ssLeft) + " 7,9", "click", "up 7,9"};
    EXPECT_EQ(seen, want);
}

TEST_F(QtBackendTest, ButtonsAndChecksFollowTheModel) {
    auto* button = Add<ui::Button>("Button1", 10, 10, 80, 25);
    button->SetCaption("&Start");
    int clicks = 0;
    button->OnClick = [&](ui::Object*) { ++clicks; };
    auto* check = Add<ui::CheckBox>("Check1", 10, 40, 80, 17);
    auto* r1 = Add<ui::RadioButton>("R1", 10, 60, 80, 17);
    auto* r2 = Add<ui::RadioButton>("R2", 10, 80, 80, 17);
    r1->SetChecked(true);
    auto* a = Add<ui::SpeedButton>("A", 100, 10, 30, 25);
    auto* b = Add<ui::SpeedButton>("B", 130, 10, 30, 25);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    a->SetDown(true);
    form_->Show();
    Pump();

    auto* qb = WidgetOf<QPushButton>(button);
    ASSERT_NE(qb, nullptr);
    EXPECT_EQ(qb->text(), QString("&Start"));
    button->SetCaption("Stop");
    EXPECT_EQ(qb->text(), QString("Stop"));
    qb->click();
    EXPECT_EQ(clicks, 1);
    button->SetEnabled(false);
    EXPECT_FALSE(qb->isEnabled());

    auto* qc = WidgetOf<QCheckBox>(check);
    qc->click();
    EXPECT_TRUE(check->Checked());
    check->SetChecked(false);
    EXPECT_FALSE(qc->isChecked());

    // The model keeps one radio button checked; clicking the checked one
    // leaves it checked even though Qt would toggle it off.
    WidgetOf<QRadioButton>(r2)->click();
    EXPECT_TRUE(r2->Checked());
    EXPECT_FALSE(r1->Checked());
    EXPECT_FALSE(WidgetOf<QRadioButton>(r1)->isChecked());
    WidgetOf<QRadioButton>(r2)->click();
    EXPECT_TRUE(WidgetOf<QRadioButton>(r2)->isChecked());

    // Grouped speed buttons: pressing B raises A; pressing B again keeps it
    // down (no AllowAllUp).
    WidgetOf<QToolButton>(b)->click();
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(WidgetOf<QToolButton>(a)->isChecked());
    WidgetOf<QToolButton>(b)->click();
    EXPECT_TRUE(WidgetOf<QToolButton>(b)->isChecked());
}

TEST_F(QtBackendTest, EditTypingReachesTheModelAndKeyPressCanSwallow) {
    auto* edit = Add<ui::Edit>("Edit1", 10, 10, 100, 21);
    edit->SetText("12");
    std::vector<std::string> changes;
    edit->OnChange = [&](ui::Object*) { changes.push_back(edit->Text()); };
    edit->OnKeyPress = [](ui::Object*, char& k) {
        if (k == 'x') k = 0;    // swallowed
        if (k == ',') k = '.';  // replaced
    };
    form_->Show();
    Pump();
    auto* le = WidgetOf<QLineEdit>(edit);
    ASSERT_NE(le, nullptr);
    EXPECT_EQ(le->text(), QString("12"));
    le->setFocus();
    le->end(false);
    QTest::keyClicks(le, "3x,5");
    EXPECT_EQ(edit->Text(), "123.5");
    EXPECT_EQ(le->text(), QString("123.5"));
    EXPECT_EQ(changes, (std::vector<std::string>{"123", "123.", "123.5"}));

    // Text set from code shows without being taken for typing.
    changes.clear();
    edit->SetText("7");
    EXPECT_EQ(le->text(), QString("7"));
    EXPECT_EQ(changes, std::vector<std::string>{"7"});
}

TEST_F(QtBackendTest, EditFocusedFromCodeSelectsItsTextForTyping) {
    auto* other = Add<ui::Edit>("Edit1", 10, 10, 100, 21);
    auto* edit = Add<ui::Edit>("Edit2", 10, 40, 100, 21);
    edit->SetText("500");
    form_->Show();
    Pump();
    auto* le = WidgetOf<QLineEdit>(edit);
    ASSERT_NE(le, nullptr);
    WidgetOf<QLineEdit>(other)->setFocus(Qt::MouseFocusReason);
    Pump();
    edit->SetFocus();
    Pump();
    ASSERT_TRUE(le->hasFocus());
    EXPECT_EQ(le->selectedText(), QString("500"));
    QTest::keyClicks(le, "123");
    EXPECT_EQ(edit->Text(), "123");
    // A click keeps the caret where it lands.
    WidgetOf<QLineEdit>(other)->setFocus(Qt::MouseFocusReason);
    Pump();
    le->setFocus(Qt::MouseFocusReason);
    Pump();
    EXPECT_TRUE(le->selectedText().isEmpty());
}

TEST_F(QtBackendTest, TrackBarMovesBothWays) {
    auto* track = Add<ui::TrackBar>("Track1", 10, 10, 150, 30);
    track->SetRange(0, 20);
    track->SetPosition(5);
    int changes = 0;
    track->OnChange = [&](ui::Object*) { ++changes; };
    form_->Show();
    Pump();
    auto* s = WidgetOf<QSlider>(track);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->maximum(), 20);
    EXPECT_EQ(s->value(), 5);
    s->setFocus();
    QTest::keyClick(s, Qt::Key_Right);
    EXPECT_EQ(track->Position(), 6);
    EXPECT_EQ(changes, 1);
    track->SetPosition(15);
    EXPECT_EQ(s->value(), 15);
}

TEST_F(QtBackendTest, DisabledFormTakesNoInputButKeepsItsLook) {
    auto* button = Add<ui::Button>("Button1", 10, 10, 80, 25);
    int clicks = 0;
    button->OnClick = [&](ui::Object*) { ++clicks; };
    form_->Show();
    Pump();
    auto* qb = WidgetOf<QPushButton>(button);
    ASSERT_NE(qb, nullptr);
    form_->SetEnabled(false);
    QTest::mouseClick(qb, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(qb->isEnabled()) << "not greyed";
    form_->SetEnabled(true);
    QTest::mouseClick(qb, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// A pointer set on a window shows over the controls drawn on it; controls
// with a window of their own keep their own pointer unless given one.
TEST_F(QtBackendTest, PointersFollowTheModelAsTheClassLibraryShowsThem) {
    auto* box = Add<ui::GroupBox>("pointerBox", 10, 10, 150, 100);
    auto* inBox = form_->Make<ui::SpeedButton>("buttonInBox");
    inBox->SetParent(box);
    inBox->SetBounds(8, 20, 60, 24);
    auto* speed = Add<ui::SpeedButton>("plainButton", 170, 10, 60, 24);
    auto* edit = Add<ui::Edit>("Edit1", 170, 40, 80, 22);
    auto* stop = Add<ui::SpeedButton>("stopButton", 170, 70, 60, 24);
    form_->Show();
    Pump();
    QWidget* window = ui::qt::PeerOf(form_)->widget();
    auto shape = [&](ui::Control* c) { return ui::qt::PeerOf(c)->widget()->cursor().shape(); };
    const Qt::CursorShape editOwn = shape(edit);
    EXPECT_EQ(editOwn, Qt::IBeamCursor);

    form_->SetCursor(ui::Cursor::HourGlass);
    stop->SetCursor(ui::Cursor::Arrow);
    EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(shape(speed), Qt::WaitCursor);
    EXPECT_EQ(shape(stop), Qt::ArrowCursor);
    EXPECT_EQ(shape(box), Qt::ArrowCursor);
    EXPECT_EQ(shape(inBox), Qt::ArrowCursor);
    EXPECT_EQ(shape(edit), Qt::IBeamCursor);
    box->SetCursor(ui::Cursor::HourGlass);
    EXPECT_EQ(shape(inBox), Qt::WaitCursor);

    for (ui::Control* c : std::initializer_list<ui::Control*>{form_, box, stop}) c->SetCursor(ui::Cursor::Default);
    for (ui::Control* c : std::initializer_list<ui::Control*>{form_, box, inBox, speed, stop})
        EXPECT_EQ(shape(c), Qt::ArrowCursor) << c->Name();
    EXPECT_EQ(shape(edit), Qt::IBeamCursor);
    EXPECT_FALSE(ui::qt::PeerOf(box)->widget()->testAttribute(Qt::WA_SetCursor)) << "the window's pointer again";
}

TEST_F(QtBackendTest, ProgressBarShowsTheModelsRangeAndPosition) {
    auto* bar = Add<ui::ProgressBar>("waitProgressBar", 10, 10, 200, 20);
    bar->SetRange(0, 150);
    bar->SetPosition(40);
    form_->Show();
    Pump();
    auto* w = WidgetOf<QProgressBar>(bar);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->maximum(), 150);
    EXPECT_EQ(w->value(), 40);
    bar->SetPosition(150);
    EXPECT_EQ(w->value(), 150);
}

TEST_F(QtBackendTest, MenuItemsAreActionsTheModelDrives) {
    auto* menu = form_->Make<ui::MainMenu>("mainMenu");
    auto* file = menu->Add("fileMenu", "&File");
    int opened = 0;
    auto* open = menu->Add("openMenuItem", "&Open", file, [&](ui::Object*) { ++opened; });
    open->SetShortCut(ui::ShortCutOf('O', ui::scCtrl));
    auto* grid = menu->Add("Grid1", "&Grid", file);
    grid->SetAutoCheck(true);
    form_->SetMenu(menu);
    form_->Show();
    Pump();

    QWidget* win = ui::qt::PeerOf(form_)->widget();
    auto* bar = win->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu* fileMenu = bar->actions()[0]->menu();
    ASSERT_NE(fileMenu, nullptr);
    ASSERT_EQ(fileMenu->actions().size(), 2);
    QAction* openAct = fileMenu->actions()[0];
    QAction* gridAct = fileMenu->actions()[1];
    EXPECT_EQ(openAct->text(), QString("&Open"));
    EXPECT_EQ(openAct->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));

    openAct->trigger();
    EXPECT_EQ(opened, 1);
    gridAct->trigger();
    EXPECT_TRUE(grid->Checked());
    EXPECT_TRUE(gridAct->isChecked());
    grid->SetChecked(false);
    EXPECT_FALSE(gridAct->isChecked());
    open->SetEnabled(false);
    EXPECT_FALSE(openAct->isEnabled());

    // An item added while the program runs appears after a rebuild.
    menu->Add("helpMenu", "&Help");
    Pump();
    bar = win->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 2);
}

TEST_F(QtBackendTest, ClosingTheWindowAsksTheModel) {
    bool allow = false;
    form_->OnCloseQuery = [&](ui::Object*, bool& can) { can = allow; };
    form_->Show();
    Pump();
    QWidget* win = ui::qt::PeerOf(form_)->widget();
    ASSERT_TRUE(win->isVisible());
    win->close();
    Pump();
    EXPECT_TRUE(win->isVisible());
    EXPECT_FALSE(app_.Terminated());
    allow = true;
    win->close();
    Pump();
    EXPECT_FALSE(win->isVisible());
    EXPECT_TRUE(app_.Terminated());
}

TEST_F(QtBackendTest, FormKeysUseVirtualKeyCodes) {
    form_->SetKeyPreview(true);
    std::vector<int> downs;
    std::vector<char> presses;
    form_->OnKeyDown = [&](ui::Object*, int& key, ui::ShiftState s) {
        downs.push_back(key | (s & ui::ssShift ? 0x1000 : 0));
    };
    form_->OnKeyPress = [&](ui::Object*, char& k) { presses.push_back(k); };
    auto* button = Add<ui::Button>("Button1", 10, 10, 80, 25);
    form_->Show();
    Pump();
    QWidget* target = WidgetOf<QWidget>(button);
    target->setFocus();
    QTest::keyClick(target, 'A', Qt::ShiftModifier);
    QTest::keyClick(target, Qt::Key_Left);
    QTest::keyClick(target, Qt::Key_F3);
    QTest::keyClick(target, Qt::Key_Tab);
    const std::vector<int> want = {'A' | 0x1000, 37, 114, 9};
    // QTest also reports Shift going down before the A.
    std::vector<int> got;
    for (int k : downs)
        if ((k & 0xFFF) != ui::vk::Shift) got.push_back(k);
    EXPECT_EQ(got, want);
    EXPECT_EQ(presses, (std::vector<char>{'A', '\t'}));
}

TEST_F(QtBackendTest, EnterAndEscapePressTheDefaultAndCancelButtons) {
    auto* edit = Add<ui::Edit>("Edit1", 10, 10, 100, 21);
    auto* ok = Add<ui::Button>("OK", 10, 40, 80, 25);
    auto* cancel = Add<ui::Button>("Cancel", 100, 40, 80, 25);
    ok->SetDefault(true);
    ok->SetModalResult(ui::mrOk);
    cancel->SetCancel(true);
    cancel->SetModalResult(ui::mrCancel);
    std::vector<std::string> pressed;
    ok->OnClick = [&](ui::Object*) { pressed.push_back("OK"); };
    cancel->OnClick = [&](ui::Object*) { pressed.push_back("Cancel"); };
    form_->Show();
    Pump();
    auto* le = WidgetOf<QLineEdit>(edit);
    auto* qcancel = WidgetOf<QPushButton>(cancel);
    ASSERT_NE(le, nullptr);
    ASSERT_NE(qcancel, nullptr);
    EXPECT_TRUE(WidgetOf<QPushButton>(ok)->isDefault());
    le->setFocus();
    QTest::keyClick(le, Qt::Key_Return);
    QTest::keyClick(le, Qt::Key_Escape);
    QTest::keyClick(le, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(le, Qt::Key_Return, Qt::ShiftModifier);  // no dialog key
    EXPECT_EQ(pressed, (std::vector<std::string>{"OK", "Cancel", "OK"}));
    // A focused button takes Enter itself.
    pressed.clear();
    qcancel->setFocus();
    QTest::keyClick(qcancel, Qt::Key_Return);
    EXPECT_EQ(pressed, std::vector<std::string>{"Cancel"});

    // Enter ends a modal form with the default button's result.
    le->setFocus();
    QTimer::singleShot(20, [&] {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : ui::qt::PeerOf(form_)->widget(), Qt::Key_Return);
    });
    EXPECT_EQ(form_->ShowModal(), ui::mrOk);
    QTimer::singleShot(20, [&] {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : ui::qt::PeerOf(form_)->widget(), Qt::Key_Escape);
    });
    EXPECT_EQ(form_->ShowModal(), ui::mrCancel);
}

TEST_F(QtBackendTest, HotKeyWithoutX11WorksWhileAWindowIsActive) {
    int fired = -1;
    form_->OnHotKey = [&](ui::Object*, int id) { fired = id; };
    form_->Show();
    Pump();
    ASSERT_TRUE(app_.GetBackend().RegisterHotKey(*form_, 7, ui::modAlt, 'B'));
    QWidget* win = ui::qt::PeerOf(form_)->widget();
    QTest::keyClick(win, Qt::Key_B, Qt::AltModifier);
    Pump();
    EXPECT_EQ(fired, 7);
    fired = -1;
    app_.GetBackend().UnregisterHotKey(*form_, 7);
    QTest::keyClick(win, Qt::Key_B, Qt::AltModifier);
    Pump();
    EXPECT_EQ(fired, -1);
}

TEST_F(QtBackendTest, TimersKeepFiringBehindAMessageBox) {
    form_->Show();
    Pump();
    int ticks = 0;
    int ticksAtClose = -1;
    ui::Timer* timer = form_->Make<ui::Timer>("Timer1");
    timer->SetInterval(10);
    timer->OnTimer = [&](ui::Object*) { ++ticks; };
    QString text, title;
    QPoint pos;
    // Answers the box once the program's timer has ticked a few times.
    test::MessageBoxAnswer answer(
        QMessageBox::No,
        [&](QMessageBox& box) {
            text = box.text();
            title = box.windowTitle();
            pos = box.pos();
            ticksAtClose = ticks;
        },
        [&] { return ticks >= 5; });
    const int r = ui::MessageDlgPos("First\r\nSecond\rThird", ui::MsgDlgType::Confirmation,
                                    ui::mbYes | ui::mbNo, 40, 50);
    EXPECT_EQ(r, ui::mrNo);
    EXPECT_GE(ticksAtClose, 5);
    EXPECT_EQ(text, QString("First\nSecond\nThird"));
    EXPECT_EQ(title, QString("Confirm"));
    EXPECT_EQ(pos, QPoint(40, 50));
}

// A message names a menu item the way its caption is written ("&&" for one
// "&"); the box shows what the menu shows. A lone "&" (in a file name) stays.
TEST_F(QtBackendTest, MessageBoxShowsADoubledAmpersandAsOne) {
    form_->Show();
    Pump();
    QString text;
    test::MessageBoxAnswer answer(QMessageBox::Ok, [&](QMessageBox& box) { text = box.text(); });
    ui::MessageDlgPos("Previous calibration failed.\rSelect File|Calibrate && Exit and restart the program.\r"
                      "R&D && more &&&& a&b",
                      ui::MsgDlgType::Warning, ui::mbOK, 40, 50);
    EXPECT_EQ(text.toStdString(), std::string("Previous calibration failed.\nSelect File|Calibrate & Exit and restart the "
                                                "program.\nR&D & more && a&b"));
}

// A save dialog that starts with a pattern for a name ("*.set") shows it,
// stays open when the pattern itself is confirmed and returns the real name
// typed afterwards, with the default extension.
TEST_F(QtBackendTest, SaveDialogTakesAPatternForANameOnlyAsAStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ui::FileDialogRequest req;
    req.kind = ui::FileDialogKind::Save;
    req.filter = "Setup file (*.set)|*.set|All files (*.*)|*.*";
    req.defaultExt = "set";
    req.fileName = "*.set";
    req.initialDir = dir.path().toStdString();
    QString shownName;
    bool openAfterPattern = false;
    int step = 0;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* edit = d ? d->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!edit) return;
        if (step == 0) {
            shownName = edit->text();
            static_cast<QDialog*>(d)->accept();
            step = 1;
        } else if (step == 1) {
            openAfterPattern = d->isVisible() && d->result() != QDialog::Accepted;
            edit->setText("bench");
            static_cast<QDialog*>(d)->accept();
            step = 2;
            answer.stop();
        }
    });
    answer.start();
    ASSERT_TRUE(ui::qt::RunFileDialog(req));
    EXPECT_EQ(shownName, QString("*.set"));
    EXPECT_TRUE(openAfterPattern);
    EXPECT_EQ(req.fileName, dir.filePath("bench.set").toStdString());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("*.set")));
}

TEST_F(QtBackendTest, IdleLoopReportsNoWorkAndWaitsUntilDue) {
    form_->Show();
    Pump(20);
    // Nothing pending: the application's loop must be allowed to block.
    EXPECT_FALSE(app_.GetBackend().ProcessNativeEvents());
    const std::int64_t due = app_.NowMs() + 30;
    app_.GetBackend().WaitForWork(due);
    EXPECT_GE(app_.NowMs(), due);
}

// The wake-up repeats at the spacing of the due times it was set to, so a
// periodic timer needs no setting per tick. Each wait below must end at its
// due time, not before (nothing else wakes the loop here) and not never (the
// test would hang): evenly spaced due times, changes of spacing, a due time
// before the repeat would come, one after the program was busy past several
// repeats, and a wait with no timer at all, which only a posted event ends.
TEST_F(QtBackendTest, WaitsEndAtEachDueTimeAsTheSpacingChanges) {
    form_->Show();
    Pump(20);
    ui::Backend& backend = app_.GetBackend();
    backend.ProcessNativeEvents();
    const std::int64_t base = app_.NowMs() + 20;
    struct Due {
        std::int64_t offset;  // from base; -1: no timer
        int busyMs;           // the program is busy this long before it waits
        const char* what;
    };
    const Due dues[] = {
        {0, 0, "first"},           {20, 0, "spaced 20"},       {40, 0, "spaced 20 again"},
        {60, 0, "spaced 20 a third time"}, {70, 0, "before the repeat"}, {95, 0, "spaced 25"},
        {-1, 0, "no timer"},       {200, 0, "after a gap"},    {220, 0, "spaced 20"},
        {280, 50, "busy past repeats, due on a repeat"}, {300, 0, "spaced 20"},
    };
    for (const Due& d : dues) {
        if (d.busyMs > 0) QThread::msleep(static_cast<unsigned long>(d.busyMs));
        if (d.offset < 0) {
            const std::int64_t from = app_.NowMs();
            QTimer::singleShot(40, [] {});
            backend.WaitForWork(-1);
            EXPECT_GE(app_.NowMs(), from + 40) << d.what;
            backend.ProcessNativeEvents();
            continue;
        }
        const std::int64_t due = base + d.offset;
        ASSERT_LT(app_.NowMs(), due) << d.what << ": the test fell behind";
        backend.WaitForWork(due);
        EXPECT_GE(app_.NowMs(), due) << d.what;
        backend.ProcessNativeEvents();
    }
}

// What a timer's tick hands to Qt (a posted event, a repaint) is handled by
// the loop's very next round, before it waits: the tick needs no look of
// its own, the wait handles it first. The tick turns its timer off, so a
// wait that missed the event would wait for ever (the test would hang).
TEST_F(QtBackendTest, ATicksPostedEventIsHandledByTheNextRound) {
    form_->Show();
    Pump(20);
    auto* image = ShownImage(60, 40);
    QWidget* w = WidgetOf<QWidget>(image);
    ASSERT_NE(w, nullptr);
    Pump(20);
    PaintLog log(w);
    bool delivered = false;
    QObject receiver;
    ui::Timer* timer = form_->Make<ui::Timer>("Timer1");
    timer->SetInterval(20);
    timer->OnTimer = [&](ui::Object*) {
        timer->SetEnabled(false);
        QTimer::singleShot(0, &receiver, [&] { delivered = true; });
        image->GetCanvas().SetPixel(5, 5, ui::colors::Red);
    };
    while (timer->Enabled()) app_.HandleMessage();
    EXPECT_FALSE(delivered);
    app_.HandleMessage();
    EXPECT_TRUE(delivered);
    // The picture's change is gathered for a paint that comes once the
    // pace allows; it comes without another timer.
    for (int i = 0; i < 5 && log.rects.empty(); ++i) app_.HandleMessage();
    ASSERT_FALSE(log.rects.empty());
    EXPECT_TRUE(log.rects.back().contains(QPoint(5, 5)));
}

// Under a locale with a decimal comma the program's number texts keep the
// point, as they do in the headless tests that run in the "C" locale.
// A window centred on the window it belongs to is that window's transient
// window, which the window manager keeps above it.
TEST_F(QtBackendTest, CentredWindowIsKeptAboveItsOwner) {
    ui::Form* dialog = nullptr;
    app_.CreateForm(dialog);
    dialog->SetBounds(0, 0, 120, 80);
    dialog->SetCentredOn(form_);
    form_->Show();
    dialog->Show();
    Pump();
    QWidget* owner = ui::qt::PeerOf(form_)->widget();
    QWidget* shown = ui::qt::PeerOf(dialog)->widget();
    ASSERT_NE(shown->windowHandle(), nullptr);
    EXPECT_EQ(shown->windowHandle()->transientParent(), owner->windowHandle());
    EXPECT_EQ(dialog->BoundsRect(), (ui::Rect{100, 70, 220, 150}));
}

// A window that stays on top keeps the dialogs it owns above it: they are
// dialogs to the window system (only then does it honour the owner), and a
// dialog with a place of its own keeps that place.
TEST_F(QtBackendTest, OwnedDialogIsADialogAboveItsStayOnTopOwner) {
    ui::Form* dialog = nullptr;
    app_.CreateForm(dialog);
    dialog->SetFormStyle(ui::FormStyle::StayOnTop);
    dialog->SetBounds(400, 200, 120, 80);
    form_->SetFormStyle(ui::FormStyle::StayOnTop);
    form_->Show();
    dialog->Show();
    Pump();
    QWidget* owner = ui::qt::PeerOf(form_)->widget();
    QWidget* shown = ui::qt::PeerOf(dialog)->widget();
    EXPECT_EQ(shown->windowType(), Qt::Window) << "no owner yet";
    dialog->Hide();
    dialog->SetCentredOn(form_);
    dialog->Show();
    Pump();
    EXPECT_EQ(shown->windowType(), Qt::Dialog);
    EXPECT_TRUE(shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_NE(shown->windowHandle(), nullptr);
    EXPECT_EQ(shown->windowHandle()->transientParent(), owner->windowHandle());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(dialog->BoundsRect(), (ui::Rect{400, 200, 520, 280}));
}

// Printing with no printer set up says so, instead of naming a printer
// with an empty name.
TEST_F(QtBackendTest, PrintingWithoutAPrinterSaysNoneIsSetUp) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is set up here";
    ui::Printer& printer = ui::qt::ProgramPrinter();
    EXPECT_FALSE(printer.BeginDoc("test page"));
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.Error(), "No printer is set up.");
}

TEST(QtLocale, NumberTextsKeepThePointUnderADecimalCommaLocale) {
    const char* kLocale = "de_DE.UTF-8";
    if (!std::setlocale(LC_ALL, kLocale)) GTEST_SKIP() << kLocale << " is not installed";
    // The user's locale as the application takes it when it is created (Qt
    // does so only for the first application object of a process).
    const char* oldAll = std::getenv("LC_ALL");
    const std::string saved = oldAll ? oldAll : "";
    setenv("LC_ALL", kLocale, 1);
    {
        ui::Application app(ui::qt::CreateBackend(test::qtArgc, test::qtArgv));
        // The application took the user's locale for everything but numbers.
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), kLocale);
        EXPECT_EQ(measure::FormatForScale(1.0 / 32, 1.25), "1.250");
        EXPECT_EQ(measure::Fixed(-0.5, 1), "-0.5");
        EXPECT_EQ(gen::FrequencyText(1234.5, 2, "Hz"), "1234.50Hz");
        EXPECT_DOUBLE_EQ(std::strtod("2.75", nullptr), 2.75);
    }
    if (oldAll) setenv("LC_ALL", saved.c_str(), 1);
    else unsetenv("LC_ALL");
    std::setlocale(LC_ALL, "C");
}

TEST(QtNameFilters, ConvertsTheClassLibraryFilter) {
    const struct {
        const char* in;
        QStringList out;
    } cases[] = {
        {"", {}},
        {"Text files (*.txt)|*.txt|All files (*.*)|*.*", {"Text files (*.txt)", "All files (*)"}},
        {"Data|*.dat;*.csv", {"Data (*.dat *.csv)"}},
        {"Scope files (*.sc)|*.sc;*.bak", {"Scope files (*.sc *.bak)"}},
        {"Lonely", {"Lonely (*)"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::qt::NameFilters(c.in), c.out) << c.in;
}

TEST(QtKeys, MapsBetweenQtKeysAndVirtualKeys) {
    const struct {
        int qt;
        Qt::KeyboardModifiers mods;
        int vk;
    } cases[] = {
        {Qt::Key_A, {}, 'A'},           {Qt::Key_Z, {}, 'Z'},       {Qt::Key_0, {}, '0'},
        {Qt::Key_9, {}, '9'},           {Qt::Key_F1, {}, 112},      {Qt::Key_F12, {}, 123},
        {Qt::Key_Left, {}, 37},         {Qt::Key_Down, {}, 40},     {Qt::Key_PageUp, {}, 33},
        {Qt::Key_PageDown, {}, 34},     {Qt::Key_Home, {}, 36},     {Qt::Key_End, {}, 35},
        {Qt::Key_Delete, {}, 46},       {Qt::Key_Escape, {}, 27},   {Qt::Key_Return, {}, 13},
        {Qt::Key_Enter, {}, 13},        {Qt::Key_Space, {}, 32},
        {Qt::Key_5, Qt::KeypadModifier, 0x65},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::qt::VkFromQtKey(c.qt, c.mods), c.vk) << c.qt;
        if (c.qt != Qt::Key_Enter && !(c.mods & Qt::KeypadModifier)) {
            EXPECT_EQ(ui::qt::QtKeyFromVk(c.vk), c.qt) << c.vk;
        }
    }
    EXPECT_EQ(ui::qt::ShortCutToSequence(ui::ShortCutOf('S', ui::scCtrl | ui::scShift)),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(ui::qt::ShortCutToSequence(ui::ShortCutOf(ui::vk::F1 + 4, 0)), QKeySequence(Qt::Key_F5));
}

}  // namespace
