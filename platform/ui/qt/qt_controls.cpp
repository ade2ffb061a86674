// Peers of the standard controls: buttons, edits, panels, range controls and
// the bitmap views of images and paint boxes.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QProgressBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/ui/qt/qt_common.h"
#include "platform/ui/qt/qt_skins.h"
#include "platform/ui/stdctrls.h"

namespace ui::qt {

namespace {

// ---- Label --------------------------------------------------------------------

class LabelPeer : public ControlPeer {
public:
    explicit LabelPeer(Label& l) : ControlPeer(l), label_(l) {
        auto* w = new MouseWidget<QLabel>(&l);
        w->setTextFormat(Qt::PlainText);
        w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Adopt(w);
    }

protected:
    void ApplyCaption() override {
        static_cast<QLabel*>(widget_.data())->setText(StripAccel(ToQ(label_.Caption())));
        ApplyGeometry();
    }
    void ApplyFont() override {
        ControlPeer::ApplyFont();
        ApplyColor();
        ApplyGeometry();
    }
    void ApplyColor() override {
        if (NeedsDesignedFace(label_)) {
            QPalette pal = widget_->palette();
            pal.setColor(QPalette::Window, ToQColor(colors::BtnFace));
            widget_->setPalette(pal);
            widget_->setAutoFillBackground(true);
        } else if (label_.Transparent()) {
            widget_->setAutoFillBackground(false);
        } else {
            FillBackground(widget_);
        }
    }
    // Labels size themselves to their text (the class library's AutoSize),
    // never smaller than the bounds they were given.
    void ApplyGeometry() override {
        const Rect r = label_.BoundsRect();
        const QSize hint = widget_->sizeHint();
        widget_->setGeometry(r.left, r.top, std::max(r.Width(), hint.width()),
                             std::max(r.Height(), hint.height()));
    }

private:
    Label& label_;
};

// ---- buttons --------------------------------------------------------------------

class ButtonPeer : public ControlPeer {
public:
    explicit ButtonPeer(Button& b) : ControlPeer(b), button_(b) {
        auto* w = new QPushButton();
        QObject::connect(w, &QPushButton::clicked, w, [this] {
            if (!syncing_) button_.UserClick();
        });
        Adopt(w);
    }

protected:
    void ApplyCaption() override {
        static_cast<QPushButton*>(widget_.data())->setText(ToQ(button_.Caption()));
    }
    void ApplyOther() override {
        static_cast<QPushButton*>(widget_.data())->setDefault(button_.Default());
    }
    void ApplyState() override { ApplyOther(); }

private:
    Button& button_;
};

class SpeedButtonPeer : public ControlPeer {
public:
    explicit SpeedButtonPeer(SpeedButton& b) : ControlPeer(b), button_(b) {
        auto* w = new QToolButton();
        w->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QObject::connect(w, &QToolButton::clicked, w, [this] {
            if (syncing_) return;
            button_.UserClick();
            // The model decides whether the button stays down.
            if (widget_) Update(Change::State);
        });
        Adopt(w);
    }

protected:
    void ApplyCaption() override {
        static_cast<QToolButton*>(widget_.data())->setText(ToQ(button_.Caption()));
    }
    void ApplyState() override {
        auto* w = static_cast<QToolButton*>(widget_.data());
        w->setCheckable(button_.GroupIndex() != 0 || button_.Down());
        w->setChecked(button_.Down());
        w->setAutoRaise(button_.Flat());
        QPalette pal = w->palette();
        pal.setColor(QPalette::Button, SkinButtonFace(button_.Down()));
        w->setPalette(pal);
    }
    void ApplyOther() override { ApplyState(); }

private:
    SpeedButton& button_;
};

// A check or radio button that tells its control of a mouse press before
// handling it as usual (handlers that act on the press itself).
template <class Base>
class PressReporting : public Base {
public:
    explicit PressReporting(Control* ctl) : ctl_(ctl) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        if (ctl_->OnMouseDown)
            ctl_->MouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
        Base::mousePressEvent(e);
    }

private:
    Control* ctl_;
};

template <class Model, class Widget>
class CheckPeer : public ControlPeer {
public:
    explicit CheckPeer(Model& m) : ControlPeer(m), model_(m) {
        auto* w = new PressReporting<Widget>(&m);
        w->setAutoExclusive(false);
        QObject::connect(w, &Widget::clicked, w, [this] {
            if (syncing_) return;
            model_.UserClick();
            if (widget_) Update(Change::State);
        });
        Adopt(w);
    }

protected:
    void ApplyCaption() override { static_cast<Widget*>(widget_.data())->setText(ToQ(model_.Caption())); }
    void ApplyState() override { static_cast<Widget*>(widget_.data())->setChecked(model_.Checked()); }
    void ApplyColor() override {
        if (model_.GetColor() == colors::BtnFace) widget_->setAutoFillBackground(false);
        else FillBackground(widget_);
    }

private:
    Model& model_;
};

// ---- Edit and Memo ----------------------------------------------------------------

class LineEdit : public QLineEdit {
public:
    explicit LineEdit(Edit& e) : edit_(e) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const ShiftState shift = ShiftOf(e->modifiers());
        if (const int key = VkFromQtKey(e->key(), e->modifiers()); key && edit_.OnKeyDown)
            edit_.UserKeyDown(key, shift);
        const char ch = KeyCharOf(*e);
        if (ch && edit_.OnKeyPress) {
            char k = ch;
            edit_.OnKeyPress(&edit_, k);
            if (k == 0) {
                e->accept();  // the handler swallowed the key
                return;
            }
            if (k != ch) {
                if (static_cast<unsigned char>(k) >= 32 && !isReadOnly())
                    insert(QString(QChar(static_cast<unsigned char>(k))));
                e->accept();
                return;
            }
        }
        // MaxLength limits typing only (text set from code is kept whole,
        // which QLineEdit's own limit would cut).
        if (ch && static_cast<unsigned char>(ch) >= 32 && edit_.MaxLength() > 0 &&
            !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            text().size() - selectedText().size() >= edit_.MaxLength()) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        // Focus given from code selects the whole text, as keyboard focus
        // does, so what is typed next replaces it.
        if (e->reason() == Qt::OtherFocusReason) selectAll();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        // Leaving the control for another one; not the window losing focus.
        if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason &&
            edit_.OnExit)
            edit_.OnExit(&edit_);
    }

private:
    Edit& edit_;
};

class EditPeer : public ControlPeer {
public:
    explicit EditPeer(Edit& e) : ControlPeer(e), edit_(e) {
        auto* w = new LineEdit(e);
        QObject::connect(w, &QLineEdit::textEdited, w, [this](const QString& t) {
            if (syncing_) return;
            userEdit_ = true;
            edit_.SetText(FromQ(t));
            userEdit_ = false;
            // An OnChange handler may have rewritten the text.
            if (widget_) Update(Change::State);
        });
        Adopt(w);
    }

protected:
    void ApplyState() override {
        auto* w = static_cast<QLineEdit*>(widget_.data());
        w->setReadOnly(edit_.ReadOnly());
        if (userEdit_) return;  // the widget already shows what the user typed
        const QString t = ToQ(edit_.Text());
        if (w->text() != t) w->setText(t);
    }
    void ApplyOther() override { ApplyState(); }
    void ApplyColor() override {
        QPalette pal = widget_->palette();
        pal.setColor(QPalette::Base, SkinColor(edit_.GetColor(), QPalette::Base));
        widget_->setPalette(pal);
    }

private:
    Edit& edit_;
    bool userEdit_ = false;
};

class MemoPeer : public ControlPeer, public Memo::NativeEditing {
public:
    explicit MemoPeer(Memo& m) : ControlPeer(m), memo_(m) {
        auto* w = new QPlainTextEdit();
        QObject::connect(w, &QPlainTextEdit::textChanged, w, [this] {
            if (syncing_ || !widget_) return;
            const QString text = static_cast<QPlainTextEdit*>(widget_.data())->toPlainText();
            userEdit_ = true;
            memo_.UserSetText(FromQ(text));
            userEdit_ = false;
            // What the widget shows, in lines as the model counts them; an
            // OnChange handler that rewrote the lines gets them shown.
            shown_.clear();
            for (const QString& l : text.split(QChar('\n'))) shown_.push_back(FromQ(l));
            if (!shown_.empty() && shown_.back().empty()) shown_.pop_back();
            if (widget_) Update(Change::State);
        });
        Adopt(w);
    }

protected:
    void ApplyState() override {
        if (userEdit_) return;
        auto* w = static_cast<QPlainTextEdit*>(widget_.data());
        const auto& lines = memo_.Lines();
        if (lines == shown_) return;
        // A log that only grows gets its new lines appended, not the whole
        // text set again.
        const bool grows = !shown_.empty() && lines.size() > shown_.size() &&
                           std::equal(shown_.begin(), shown_.end(), lines.begin());
        if (grows) {
            for (size_t i = shown_.size(); i < lines.size(); ++i) w->appendPlainText(ToQ(lines[i]));
        } else {
            QStringList l;
            for (const auto& s : lines) l << ToQ(s);
            w->setPlainText(l.join(QChar('\n')));
        }
        shown_ = lines;
    }
    void ApplyColor() override {
        QPalette pal = widget_->palette();
        pal.setColor(QPalette::Base, SkinColor(memo_.GetColor(), QPalette::Base));
        widget_->setPalette(pal);
    }
    void ApplyOther() override {
        static_cast<QPlainTextEdit*>(widget_.data())
            ->setLineWrapMode(memo_.WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }

    // The editing commands act on the widget's own selection and history.
    bool CanUndo() const override { return Text() && Text()->document()->isUndoAvailable(); }
    void Undo() override {
        if (Text()) Text()->undo();
    }
    void Cut() override {
        if (Text()) Text()->cut();
    }
    void Copy() override {
        if (Text()) Text()->copy();
    }
    void Paste() override {
        if (Text()) Text()->paste();
    }
    void SelectAll() override {
        if (Text()) Text()->selectAll();
    }

private:
    QPlainTextEdit* Text() const { return static_cast<QPlainTextEdit*>(widget_.data()); }
    Memo& memo_;
    std::vector<std::string> shown_;
    bool userEdit_ = false;
};

// ---- containers -------------------------------------------------------------------

class PanelWidget : public MouseWidget<QFrame> {
public:
    explicit PanelWidget(ui::Panel& p) : MouseWidget<QFrame>(&p), panel_(p) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        if (panel_.Caption().empty()) return;
        QPainter p(this);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
        p.drawText(contentsRect(), Qt::AlignCenter | Qt::TextShowMnemonic,
                   ToQ(panel_.Caption()));
    }

private:
    ui::Panel& panel_;  // QFrame has a Panel of its own
};

class PanelPeer : public ControlPeer {
public:
    explicit PanelPeer(Panel& p) : ControlPeer(p), panel_(p) { Adopt(new PanelWidget(p)); }

protected:
    void ApplyCaption() override { widget_->update(); }
    void ApplyColor() override { FillBackground(widget_); }
    void ApplyOther() override {
        auto* f = static_cast<QFrame*>(widget_.data());
        switch (panel_.BevelOuter()) {
            case BevelCut::None: f->setFrameStyle(QFrame::NoFrame); break;
            case BevelCut::Raised: f->setFrameStyle(QFrame::Panel | QFrame::Raised); break;
            case BevelCut::Lowered: f->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
        }
        f->setLineWidth(1);
    }
    void ApplyState() override { ApplyOther(); }

private:
    Panel& panel_;
};

class GroupBoxPeer : public ControlPeer {
public:
    explicit GroupBoxPeer(GroupBox& g) : ControlPeer(g), box_(g) {
        Adopt(new MouseWidget<QGroupBox>(&g));
    }

protected:
    void ApplyCaption() override {
        static_cast<QGroupBox*>(widget_.data())->setTitle(ToQ(box_.Caption()));
    }
    void ApplyColor() override {
        if (box_.GetColor() == colors::BtnFace) widget_->setAutoFillBackground(false);
        else FillBackground(widget_);
    }

private:
    GroupBox& box_;
};

class ScrollBoxPeer : public ControlPeer {
public:
    explicit ScrollBoxPeer(ScrollBox& s) : ControlPeer(s), box_(s) {
        auto* area = new QScrollArea();
        content_ = new MouseWidget<QWidget>(&s);
        area->setWidget(content_);
        area->setWidgetResizable(false);
        Adopt(area);
    }

    QWidget* container() const override { return content_; }

    void ChildGeometryChanged() override {
        if (!widget_ || !content_) return;
        auto* area = static_cast<QScrollArea*>(widget_.data());
        int w = area->viewport()->width();
        int h = area->viewport()->height();
        for (Control* c : box_.Children()) {
            const Rect r = c->BoundsRect();
            w = std::max(w, r.right);
            h = std::max(h, r.bottom);
        }
        content_->resize(w, h);
    }

protected:
    void ApplyGeometry() override {
        ControlPeer::ApplyGeometry();
        ChildGeometryChanged();
    }
    void ApplyChildren() override { ChildGeometryChanged(); }
    void ApplyColor() override { FillBackground(content_); }

private:
    ScrollBox& box_;
    QPointer<QWidget> content_;
};

// ---- track bars and scroll bars ---------------------------------------------------

template <class Model, class Widget>
class RangePeer : public ControlPeer {
public:
    explicit RangePeer(Model& m) : ControlPeer(m), model_(m) {
        auto* w = new Widget();
        QObject::connect(w, &Widget::valueChanged, w, [this](int v) {
            if (syncing_) return;
            model_.SetPosition(v);
            // The model clamps; show where it ended up.
            if (widget_ && static_cast<Widget*>(widget_.data())->value() != model_.Position())
                Update(Change::State);
        });
        Adopt(w);
    }

protected:
    void ApplyState() override {
        auto* w = static_cast<Widget*>(widget_.data());
        const bool vertical = model_.GetOrientation() == Orientation::Vertical;
        w->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
        // The class library's vertical bars have their minimum at the top.
        w->setInvertedAppearance(vertical);
        w->setInvertedControls(vertical);
        w->setRange(model_.Min(), model_.Max());
        w->setValue(model_.Position());
        ApplyExtra(*w);
    }
    void ApplyGeometry() override {
        ControlPeer::ApplyGeometry();
        ApplyState();
    }
    void ApplyOther() override { ApplyState(); }
    virtual void ApplyExtra(Widget& w) = 0;

    Model& model_;
};

class TrackBarPeer : public RangePeer<TrackBar, QSlider> {
public:
    using RangePeer::RangePeer;

protected:
    void ApplyExtra(QSlider& w) override {
        w.setPageStep(std::max(1, model_.PageSize()));
        w.setTickInterval(std::max(1, model_.Frequency()));
        w.setTickPosition(model_.GetOrientation() == Orientation::Vertical ? QSlider::TicksRight
                                                                           : QSlider::TicksBelow);
    }
};

class ScrollBarPeer : public RangePeer<ScrollBar, QScrollBar> {
public:
    using RangePeer::RangePeer;

protected:
    void ApplyExtra(QScrollBar& w) override {
        w.setSingleStep(std::max(1, model_.SmallChange()));
        w.setPageStep(std::max(1, model_.LargeChange()));
    }
};

class ProgressBarPeer : public ControlPeer {
public:
    explicit ProgressBarPeer(ProgressBar& m) : ControlPeer(m), model_(m) {
        // A bar and nothing else: no percentage, which some styles paint in
        // a colour close to the groove's.
        auto* bar = new QProgressBar();
        bar->setTextVisible(false);
        Adopt(bar);
    }

protected:
    void ApplyState() override {
        auto* w = static_cast<QProgressBar*>(widget_.data());
        w->setOrientation(model_.GetOrientation() == Orientation::Vertical ? Qt::Vertical : Qt::Horizontal);
        w->setRange(model_.Min(), model_.Max());
        w->setValue(model_.Position());
    }
    void ApplyGeometry() override {
        ControlPeer::ApplyGeometry();
        ApplyState();
    }
    void ApplyOther() override { ApplyState(); }

private:
    ProgressBar& model_;
};

// ---- images and paint boxes ------------------------------------------------------

// The event a view posts to itself for the changes gathered in one pass of
// the loop. A live picture changes on every tick of a run, and each change
// would allocate a new event: Qt deletes posted events, so the memory of a
// delivered one is kept for the next (a view has at most one on its way).
class GatheredEvent : public QEvent {
public:
    static constexpr Type kType = Type(QEvent::User + 1);
    GatheredEvent() : QEvent(kType) {}

    static void* operator new(std::size_t size) {
        if (size == sizeof(GatheredEvent) && !spareGone_ && !spare_.blocks.empty()) {
            void* p = spare_.blocks.back();
            spare_.blocks.pop_back();
            return p;
        }
        return ::operator new(size);
    }
    static void operator delete(void* p, std::size_t size) {
        if (size == sizeof(GatheredEvent) && !spareGone_ && spare_.blocks.size() < Spare::kKept) {
            spare_.blocks.push_back(p);
            return;
        }
        ::operator delete(p);
    }

private:
    struct Spare {
        // Enough for every view on screen at once; reserved so that keeping
        // one never allocates.
        static constexpr std::size_t kKept = 64;
        Spare() { blocks.reserve(kKept); }
        ~Spare() {
            for (void* p : blocks) ::operator delete(p);
            spareGone_ = true;
        }
        std::vector<void*> blocks;
    };
    static inline Spare spare_;
    // Events deleted after the program's end has freed the spares.
    static inline bool spareGone_ = false;
};

// Shows a model bitmap pixel for pixel. The model keeps its pixels as
// 0xFFRRGGBB words, the layout of the window's backing store: the frame the
// view paints from is an image over the model's own memory, so Qt blits it
// line by line with nothing copied or converted on the way. The model tells
// which parts it touched; for a small part a copy of what was last shown
// tells which of its pixels really changed (a flat trace erased and drawn
// again in the same place changes none): only those (on each row, from the
// first to the last) are repainted and flushed to the window, at most once
// every one and a half display frames.
class BitmapView : public MouseWidget<QWidget> {
public:
    BitmapView(Control& c, Bitmap& bmp) : MouseWidget<QWidget>(&c), bmp_(bmp) {
        pace_.setSingleShot(true);
        QObject::connect(&pace_, &QTimer::timeout, this, [this] { ShowChanges(); });
    }

    std::function<bool()> stretch;
    std::function<void()> beforePaint;

    // Repaints at most once every one and a half display frames however
    // often the pixels change: a run at a fast time base changes them a
    // hundred times a second, more than a screen shows, and on a real
    // window each paint costs a round trip to the display server. The
    // changes are gathered until the event loop comes round (the drawing of
    // a whole record is shown by one paint). Changes that come sooner after
    // the last paint wait for the next change that comes after that time
    // (the next record), which wakes the program anyway; only when none
    // comes does a timer of its own show them, two frames after the first
    // of them: what was drawn always shows within two frames, and changes
    // that come at a steady pace never need the timer.
    void Invalidate() {
        // A change made while the frame is being brought up to date (the
        // paint box's own drawing) is taken by that very update.
        if (syncing_ || gathering_) return;
        gathering_ = true;
        QCoreApplication::postEvent(this, new GatheredEvent, Qt::LowEventPriority);
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() != GatheredEvent::kType) return MouseWidget<QWidget>::event(e);
        gathering_ = false;
        const qint64 since = shown_.isValid() ? shown_.elapsed() : kPaintSpacingMs;
        if (since >= kPaintSpacingMs) {
            if (pace_.isActive()) pace_.stop();
            ShowChanges();
        } else if (!pace_.isActive()) {
            pace_.start(int(kLatestMs));
        }
        return true;
    }

    void paintEvent(QPaintEvent* e) override {
        {
            // Drawing done by beforePaint shows in this very paint.
            Syncing guard(syncing_);
            if (beforePaint) beforePaint();
            if (bmp_.Width() <= 0 || bmp_.Height() <= 0) return;
            if (frameGeneration_ != bmp_.Generation() || !FrameIsModel()) {
                // Changes made since the paint was asked for that lie
                // outside it get a paint of their own.
                const QRegion rest = WidgetRegion(Sync()) - e->region();
                if (!rest.isEmpty()) update(rest);
            }
        }
        QPainter p(this);
        if (Stretched()) {
            // Drawn whole with the paint's clip: every pixel is where the
            // whole picture would put it.
            p.setClipRect(e->rect());
            p.drawImage(rect(), frame_);
            return;
        }
        const QRect picture(0, 0, frame_.width(), frame_.height());
        for (const QRect& r : e->region()) {
            const QRect part = r & picture;
            if (!part.isEmpty()) p.drawImage(part.topLeft(), frame_, part);
        }
    }

private:
    bool Stretched() const { return stretch && stretch(); }

    // The frame shows the model's memory as it is now (a resize or a copy
    // into the model may have moved it).
    bool FrameIsModel() const {
        return frame_.constBits() == reinterpret_cast<const uchar*>(bmp_.Words()) && frame_.width() == bmp_.Width() &&
               frame_.height() == bmp_.Height();
    }

    // Asks for a paint of what changed.
    void ShowChanges() {
        if (!isVisible()) {
            // Painted whole once it is shown again.
            frameGeneration_ = ~bmp_.Generation();
            whole_ = true;
            return;
        }
        shown_.start();
        QRegion changed;
        {
            Syncing guard(syncing_);
            if (beforePaint) beforePaint();
            if (bmp_.Width() <= 0 || bmp_.Height() <= 0) return;
            changed = Sync();
        }
        if (changed.isEmpty()) return;
        KeepOpaqueAsItCovers();
        update(WidgetRegion(changed));
    }

    // A picture that covers the whole widget paints every pixel of a
    // paint: what lies below (the parent's face, a picture under an
    // overlay) is then not painted first.
    void KeepOpaqueAsItCovers() {
        const bool covers = Stretched() || (bmp_.Width() >= width() && bmp_.Height() >= height());
        if (testAttribute(Qt::WA_OpaquePaintEvent) != covers) setAttribute(Qt::WA_OpaquePaintEvent, covers);
    }

    void resizeEvent(QResizeEvent* e) override {
        MouseWidget<QWidget>::resizeEvent(e);
        KeepOpaqueAsItCovers();
    }

    // The widget's region that shows the picture's `changed` region.
    QRegion WidgetRegion(QRegion changed) const {
        if (changed.isEmpty()) return changed;
        // Overlapping parts split into many bands, each flushed to the
        // window on its own: one rectangle round them is cheaper unless it
        // covers much more than they do.
        if (changed.rectCount() > 1) {
            long long area = 0;
            for (const QRect& c : changed) area += (long long)c.width() * c.height();
            const QRect all = changed.boundingRect();
            if ((long long)all.width() * all.height() <= 2 * area) changed = all;
        }
        if (Stretched()) {
            // The widget pixels the changed source pixels land on, and one
            // more each side for the rounding of the scale.
            const double sx = double(width()) / bmp_.Width(), sy = double(height()) / bmp_.Height();
            QRegion scaled;
            for (const QRect& c : changed)
                scaled += QRect(QPoint(int(c.left() * sx) - 1, int(c.top() * sy) - 1),
                                QPoint(int((c.right() + 1) * sx) + 1, int((c.bottom() + 1) * sy) + 1));
            changed = scaled;
        }
        return changed & rect();
    }

    // Points the frame at the model's pixels; returns the pixels of the
    // parts the model touched since the last time that really changed (all
    // of it for a new frame).
    QRegion Sync() {
        const int w = bmp_.Width(), h = bmp_.Height();
        frameGeneration_ = bmp_.Generation();
        bmp_.TakeChanged(parts_);
        if (!FrameIsModel()) {
            // The model's memory outlives the frame: the frame is pointed
            // at it again whenever it moves.
            frame_ = QImage(reinterpret_cast<const uchar*>(bmp_.Words()), w, h, qsizetype(w) * 4,
                            QImage::Format_RGB32);
            whole_ = true;
        }
        const std::size_t rowWords = std::size_t(w);
        if (whole_) {
            whole_ = false;
            shownCopy_.assign(bmp_.Words(), bmp_.Words() + rowWords * std::size_t(h));
            rowKnown_.assign(std::size_t(h), kRowKnown);
            return QRegion(0, 0, w, h);
        }
        // A small part is compared pixel by pixel with the copy of what was
        // last shown, and on each row only the pixels from the first to the
        // last that differ are painted: a line drawn on from where the last
        // one ended then paints nothing the last paint showed, which spares
        // the window system's wait before painting over what it may still
        // be reading.
        // A large part (a whole trace) is taken as changed without reading
        // it: that would cost more than the paint it might save. Its rows'
        // copies are then stale; a small part on such a row is taken as
        // changed too, and the row copied again once this paint shows it.
        QRegion changed;
        for (const Rect& part : parts_) {
            const QRect r = PartInFrame(part, w, h);
            if (r.isEmpty() || (long long)r.width() * r.height() <= kComparedPixels) continue;
            for (int y = r.top(); y <= r.bottom(); ++y) rowKnown_[std::size_t(y)] = kRowStale;
            changed += r;
        }
        refreshRows_.clear();
        for (const Rect& part : parts_) {
            const QRect r = PartInFrame(part, w, h);
            if (r.isEmpty() || (long long)r.width() * r.height() > kComparedPixels) continue;
            // Each row's changed pixels, from the first to the last; rows
            // changed alike are joined.
            rowSpans_.clear();
            for (int y = r.top(); y <= r.bottom(); ++y) {
                int left = w, right = -1;
                std::uint8_t& known = rowKnown_[std::size_t(y)];
                if (known != kRowKnown) {
                    if (known == kRowStale) refreshRows_.push_back(y);
                    known = kRowQueued;
                    left = r.left(), right = r.right();
                } else {
                    const std::uint32_t* now = bmp_.Words() + std::size_t(y) * rowWords;
                    std::uint32_t* was = shownCopy_.data() + std::size_t(y) * rowWords;
                    for (int x = r.left(); x <= r.right(); ++x) {
                        if (now[x] == was[x]) continue;
                        was[x] = now[x];
                        left = std::min(left, x), right = x;
                    }
                }
                if (right < left) continue;
                if (!rowSpans_.empty()) {
                    QRect& last = rowSpans_.back();
                    if (last.bottom() == y - 1 && last.left() == left && last.right() == right) {
                        last.setBottom(y);
                        continue;
                    }
                }
                rowSpans_.emplace_back(left, y, right - left + 1, 1);
            }
            if (rowSpans_.empty()) continue;
            QRegion spans;
            spans.setRects(rowSpans_.data(), int(rowSpans_.size()));
            changed += spans;
        }
        // What this paint shows of those rows is the frame as it is now.
        for (int y : refreshRows_) {
            const std::size_t at = std::size_t(y) * rowWords;
            std::copy_n(bmp_.Words() + at, rowWords, shownCopy_.data() + at);
            rowKnown_[std::size_t(y)] = kRowKnown;
        }
        return changed;
    }

    static QRect PartInFrame(const Rect& part, int w, int h) {
        return QRect(part.left, part.top, part.right - part.left, part.bottom - part.top) & QRect(0, 0, w, h);
    }

    struct Syncing {
        explicit Syncing(bool& b) : b_(b) { b_ = true; }
        ~Syncing() { b_ = false; }
        bool& b_;
    };

    // Paints come at least this far apart; a change waits at most this
    // long (two frames of a 60 Hz display).
    static constexpr qint64 kPaintSpacingMs = 25;
    static constexpr qint64 kLatestMs = 33;

    Bitmap& bmp_;
    bool syncing_ = false;
    // A gathered-changes event is on its way.
    bool gathering_ = false;
    QImage frame_;
    // The frame is stale as a whole (new, moved or missed changes while hidden).
    bool whole_ = true;
    std::vector<Rect> parts_;
    // A copy of the frame as last shown, and whether each row of it is
    // still what the window shows (a large part leaves its rows stale until
    // a small part asks for them). Parts of up to this many pixels are
    // compared with it.
    static constexpr long long kComparedPixels = 16384;
    static constexpr std::uint8_t kRowStale = 0, kRowKnown = 1, kRowQueued = 2;
    std::vector<std::uint32_t> shownCopy_;
    std::vector<std::uint8_t> rowKnown_;
    std::vector<int> refreshRows_;
    std::vector<QRect> rowSpans_;
    std::uint64_t frameGeneration_ = ~std::uint64_t(0);
    QElapsedTimer shown_;
    QTimer pace_;
};

class ImagePeer : public ControlPeer {
public:
    explicit ImagePeer(Image& i) : ControlPeer(i), image_(i) {
        auto* v = new BitmapView(i, i.Picture());
        v->stretch = [this] { return image_.Stretch(); };
        Adopt(v);
    }

protected:
    void ApplyPicture() override { static_cast<BitmapView*>(widget_.data())->Invalidate(); }
    void ApplyGeometry() override {
        ControlPeer::ApplyGeometry();
        ApplyPicture();
    }

private:
    Image& image_;
};

class PaintBoxPeer : public ControlPeer {
public:
    explicit PaintBoxPeer(PaintBox& p) : ControlPeer(p), box_(p) {
        auto* v = new BitmapView(p, p.Surface());
        // OnPaint draws the surface when it is first shown and after each
        // resize; in between the drawn surface is kept.
        v->beforePaint = [this] {
            if (!needsPaint_) return;
            needsPaint_ = false;
            if (box_.OnPaint) box_.OnPaint(&box_);
        };
        Adopt(v);
    }

protected:
    void ApplyPicture() override { static_cast<BitmapView*>(widget_.data())->Invalidate(); }
    void ApplyGeometry() override {
        const QSize before = widget_->size();
        ControlPeer::ApplyGeometry();
        if (widget_->size() != before) needsPaint_ = true;
        ApplyPicture();
    }

private:
    PaintBox& box_;
    bool needsPaint_ = true;
};

// ---- anything else ------------------------------------------------------------------

class GenericPeer : public ControlPeer {
public:
    explicit GenericPeer(Control& c) : ControlPeer(c) { Adopt(new MouseWidget<QWidget>(&c)); }
};

}  // namespace

std::unique_ptr<Peer> CreateStdControlPeer(Control& c) {
    // Most derived classes first.
    if (auto* x = dynamic_cast<Image*>(&c)) return MakePeer<ImagePeer>(*x);
    if (auto* x = dynamic_cast<PaintBox*>(&c)) return MakePeer<PaintBoxPeer>(*x);
    if (auto* x = dynamic_cast<Label*>(&c)) return MakePeer<LabelPeer>(*x);
    if (auto* x = dynamic_cast<Button*>(&c)) return MakePeer<ButtonPeer>(*x);
    if (auto* x = dynamic_cast<SpeedButton*>(&c)) return MakePeer<SpeedButtonPeer>(*x);
    if (auto* x = dynamic_cast<CheckBox*>(&c)) return MakePeer<CheckPeer<CheckBox, QCheckBox>>(*x);
    if (auto* x = dynamic_cast<RadioButton*>(&c))
        return MakePeer<CheckPeer<RadioButton, QRadioButton>>(*x);
    if (auto* x = dynamic_cast<Edit*>(&c)) return MakePeer<EditPeer>(*x);
    if (auto* x = dynamic_cast<Memo*>(&c)) return MakePeer<MemoPeer>(*x);
    if (auto* x = dynamic_cast<Panel*>(&c)) return MakePeer<PanelPeer>(*x);
    if (auto* x = dynamic_cast<GroupBox*>(&c)) return MakePeer<GroupBoxPeer>(*x);
    if (auto* x = dynamic_cast<ScrollBox*>(&c)) return MakePeer<ScrollBoxPeer>(*x);
    if (auto* x = dynamic_cast<TrackBar*>(&c)) return MakePeer<TrackBarPeer>(*x);
    if (auto* x = dynamic_cast<ScrollBar*>(&c)) return MakePeer<ScrollBarPeer>(*x);
    if (auto* x = dynamic_cast<ProgressBar*>(&c)) return MakePeer<ProgressBarPeer>(*x);
    return nullptr;
}

std::unique_ptr<Peer> CreateGenericPeer(Control& c) { return MakePeer<GenericPeer>(c); }

}  // namespace ui::qt
