/*
 * Converts the class library's values to and from Qt's: byte strings (UTF-8, or Latin-1 when not
 * valid UTF-8), accelerator ampersands, line ends, colours, fonts, modifier and button states,
 * virtual-key codes and shortcuts. It also holds the shared part of ControlPeer, which ties a
 * Control to its QWidget. Adopt takes the widget, puts it under the parent peer's container and
 * wires the context menu. SyncAll pushes every property to the widget, and Update pushes one
 * changed property; both run under a SyncGuard on syncing_. One key table serves both directions
 * of key translation, and the first matching entry wins.
 */
#include "platform/ui/qt/qt_common.h"

#include <QKeyEvent>
#include <QPalette>

#include "platform/ui/accessible_name.h"
#include "platform/ui/menus.h"
#include "platform/ui/qt/qt_skins.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/strings.h"

namespace ui::qt {

// ---- text -------------------------------------------------------------------

namespace {
// Checks the byte structure of UTF-8. Lead bytes 0xC0, 0xC1 and anything above 0xF4 are refused,
// and every continuation byte must have the form 10xxxxxx. An empty string passes.
bool ValidUtf8(const std::string& s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra;
        if (c < 0x80) extra = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2) extra = 1;
        else if ((c & 0xF0) == 0xE0) extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        for (int k = 1; k <= extra; ++k) {
            // A sequence that runs past the end fails. For example, "\xC3" alone has n=1, and at
            // i=0, k=1 the test 1 >= 1 returns false.
            if (i + size_t(k) >= n) return false;
            if ((static_cast<unsigned char>(s[i + size_t(k)]) & 0xC0) != 0x80) return false;
        }
        i += size_t(extra) + 1;
    }
    return true;
}
}  // namespace

// Text that is not valid UTF-8 is read as Latin-1, so each byte becomes one character. For
// example, a lone byte 0xE9 comes out as é rather than a replacement mark.
QString ToQ(const std::string& s) {
    if (ValidUtf8(s)) return QString::fromUtf8(s.data(), qsizetype(s.size()));
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

std::string FromQ(const QString& s) { return s.toStdString(); }

// "\r\n" is replaced before a lone "\r"; in the other order each CR-LF pair would turn into two
// line breaks.
QString MultiLine(const std::string& s) {
    QString q = ToQ(s);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QChar('\r'), QChar('\n'));
    return q;
}

// Drops each single ampersand that marks an accelerator and keeps a doubled one as one. For
// example, "Sa&ve && Exit" becomes "Save & Exit". A lone "&" at the end is dropped.
QString StripAccel(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QChar('&')) {
            if (i + 1 < s.size() && s[i + 1] == QChar('&')) {
                r += QChar('&');
                ++i;
            }
            continue;
        }
        r += s[i];
    }
    return r;
}

// Only doubled ampersands collapse here, and a single one stays as written, so "A&B" is shown as
// "A&B".
QString MessageText(const std::string& s) {
    QString q = MultiLine(s);
    q.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return q;
}

// ---- colours and fonts ----------------------------------------------------

QColor ToQColor(Color c) { return QColor(GetR(c), GetG(c), GetB(c)); }

// The alpha channel of the QColor is not carried over.
Color FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// Face names listed in kSans and kMono, and Times New Roman, are replaced by the matching
// Liberation family; any other name is passed on as it is.
QFont ToQFont(const Font& f) {
    QString family = ToQ(f.name);
    static const char* const kSans[] = {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Tahoma",
                                        "Verdana", "Segoe UI", "MS Shell Dlg", "MS Shell Dlg 2"};
    static const char* const kMono[] = {"Courier New", "Courier", "Fixedsys", "Terminal",
                                        "Lucida Console"};
    for (const char* n : kSans)
        if (SameText(f.name, n)) family = QStringLiteral("Liberation Sans");
    for (const char* n : kMono)
        if (SameText(f.name, n)) family = QStringLiteral("Liberation Mono");
    if (SameText(f.name, "Times New Roman")) family = QStringLiteral("Liberation Serif");
    QFont q(family);
    // A size of zero or below falls back to 8 points.
    q.setPointSize(f.size > 0 ? f.size : 8);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    return q;
}

// ---- keys and mouse --------------------------------------------------------

ShiftState ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
    // Keyboard modifiers and held mouse buttons are merged into one set of flags.
    ShiftState s = 0;
    if (mods & Qt::ShiftModifier) s |= ssShift;
    if (mods & Qt::AltModifier) s |= ssAlt;
    if (mods & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

// Every button other than right and middle, including NoButton, is reported as Left.
MouseButton ButtonOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::RightButton: return MouseButton::Right;
        case Qt::MiddleButton: return MouseButton::Middle;
        default: return MouseButton::Left;
    }
}

namespace {
// One pair per entry: a Qt key and its virtual-key code. Several Qt keys can share one code, such
// as Semicolon and Colon sharing 186.
struct KeyPair {
    int qt;
    int vk;
};
// Keys whose virtual-key code is not their character.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9},
    {Qt::Key_Return, 13},     {Qt::Key_Enter, 13},     {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},    {Qt::Key_Alt, 18},       {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},   {Qt::Key_Escape, 27},    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},     {Qt::Key_PageDown, 34},  {Qt::Key_End, 35},
    {Qt::Key_Home, 36},       {Qt::Key_Left, 37},      {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},      {Qt::Key_Down, 40},      {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},     {Qt::Key_Delete, 46},    {Qt::Key_Help, 47},
    {Qt::Key_Meta, 91},       {Qt::Key_Menu, 93},      {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145}, {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},     {Qt::Key_Plus, 187},     {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},      {Qt::Key_Minus, 189},    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},    {Qt::Key_Greater, 190},  {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},  {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219}, {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},       {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
    // Shifted digits on a US layout report the symbol; the key is the digit.
    {Qt::Key_Exclam, '1'},    {Qt::Key_At, '2'},       {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},    {Qt::Key_Percent, '5'},  {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'}, {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};
}  // namespace

// Keypad keys are tested first because Qt reports keypad digits and operators with the same key
// codes as the main keyboard. For example, keypad 5 gives 0x65, and both keypad Period and keypad
// Comma give 0x6E. After that come letters, digits and F-keys by offset, then a scan of the table.
// An unknown key gives 0.
int VkFromQtKey(int key, Qt::KeyboardModifiers mods) {
    if (mods & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return 0x60 + (key - Qt::Key_0);
        switch (key) {
            case Qt::Key_Asterisk: return 0x6A;
            case Qt::Key_Plus: return 0x6B;
            case Qt::Key_Minus: return 0x6D;
            case Qt::Key_Period:
            case Qt::Key_Comma: return 0x6E;
            case Qt::Key_Slash: return 0x6F;
            default: break;
        }
    }
    // Qt's letter and digit key codes follow ASCII order, so the offset from Key_A or Key_0 gives
    // the character.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::F1 + (key - Qt::Key_F1);
    for (const auto& k : kKeys)
        if (k.qt == key) return k.vk;
    return 0;
}

// Inverse of VkFromQtKey. Keypad digits 0x60–0x69 come back as plain digit keys without the keypad
// modifier. Code 13 gives Key_Return and code 9 gives Key_Tab, never Enter or Backtab. A code that
// is not known gives 0.
int QtKeyFromVk(int v) {
    if (v >= 'A' && v <= 'Z') return Qt::Key_A + (v - 'A');
    if (v >= '0' && v <= '9') return Qt::Key_0 + (v - '0');
    if (v >= 0x60 && v <= 0x69) return Qt::Key_0 + (v - 0x60);
    if (v >= vk::F1 && v < vk::F1 + 24) return Qt::Key_F1 + (v - vk::F1);
    switch (v) {
        case 0x6A: return Qt::Key_Asterisk;
        case 0x6B: return Qt::Key_Plus;
        case 0x6D: return Qt::Key_Minus;
        case 0x6E: return Qt::Key_Period;
        case 0x6F: return Qt::Key_Slash;
        case 13: return Qt::Key_Return;
        case 9: return Qt::Key_Tab;
        default: break;
    }
    // The first entry of the table is the key's own name.
    for (const auto& k : kKeys)
        if (k.vk == v) return k.qt;
    return 0;
}

// The low byte of the shortcut holds the virtual key and the scShift, scCtrl and scAlt bits hold
// the modifiers. A key that cannot be translated gives an empty sequence, which means no shortcut.
QKeySequence ShortCutToSequence(int sc) {
    const int key = QtKeyFromVk(sc & 0xFF);
    if (!key) return {};
    Qt::KeyboardModifiers m;
    if (sc & scShift) m |= Qt::ShiftModifier;
    if (sc & scCtrl) m |= Qt::ControlModifier;
    if (sc & scAlt) m |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(m, Qt::Key(key)));
}

// Enter, Backspace, Escape and Tab get fixed control characters regardless of the event's text.
// Otherwise only a one-unit text in the Latin-1 range gives a character: é gives 0xE9, while €
// (U+20AC) or a surrogate pair gives 0.
char KeyCharOf(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return '\r';
        case Qt::Key_Backspace: return '\b';
        case Qt::Key_Escape: return 27;
        case Qt::Key_Tab: return '\t';
        default: break;
    }
    const QString t = e.text();
    if (t.size() != 1) return 0;
    const char16_t u = t[0].unicode();
    if (u == 0 || u > 0xFF) return 0;
    return static_cast<char>(u);
}

// ---- ControlPeer -------------------------------------------------------------

ControlPeer* PeerOf(const Control* c) {
    // Gives nullptr for a null control and for a peer that is not a ControlPeer.
    return c ? dynamic_cast<ControlPeer*>(c->GetPeer()) : nullptr;
}

ControlPeer::~ControlPeer() {
    // The children's widgets die with this one: their peers go first, so a
    // control moved to another parent is realized there afresh, children
    // and all. A widget already gone went with its parent's.
    for (Control* child : c_.Children()) child->ReleasePeer();
    delete widget_.data();
}

// The menu is looked up again at each request, so a menu removed after Adopt just shows nothing.
// Because the connection's context is the widget, the connection ends when the widget does.
void ControlPeer::Adopt(QWidget* w) {
    widget_ = w;
    if (c_.GetPopupMenu()) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(w, &QWidget::customContextMenuRequested, w, [this](const QPoint& at) {
            PopupMenu* menu = c_.GetPopupMenu();
            if (!menu || !widget_) return;
            const QPoint g = widget_->mapToGlobal(at);
            menu->Popup(g.x(), g.y());
        });
    }
    // A widget whose parent control has no peer or no container is left without a parent.
    if (ControlPeer* pp = PeerOf(c_.Parent()))
        if (QWidget* pc = pp->container()) w->setParent(pc);
}

namespace {
// Without a name of its own Qt names a control after a label or the group
// box around it, so every panel in a box would be announced by the box's
// caption.
void ApplyAccessibleName(QWidget& w, const Control& c) { w.setAccessibleName(ToQ(AccessibleName(c))); }
}  // namespace

namespace {

// Controls the class library draws on their parent's surface (speed
// buttons, labels, images, paint boxes): with the Default pointer they show
// their parent's. A control with a window of its own shows its own kind's.
bool DrawnOnParent(const Control& c) {
    return dynamic_cast<const SpeedButton*>(&c) || dynamic_cast<const Label*>(&c) ||
           dynamic_cast<const Image*>(&c) || dynamic_cast<const PaintBox*>(&c);
}

// True when any ancestor, not just the direct parent, has a pointer other than Default.
bool InsidePointerArea(const Control& c) {
    for (const Control* p = c.Parent(); p; p = p->Parent())
        if (p->GetCursor() != ui::Cursor::Default) return true;
    return false;
}

}  // namespace

// cursorSet_ records that this peer set the pointer itself. The Default case then unsets only a
// pointer it set, and never one that the widget's own kind set (WA_SetCursor without cursorSet_).
// Children are visited afterwards because Qt passes a parent's pointer down to them.
void ControlPeer::ApplyCursor() {
    if (!widget_) return;
    switch (c_.GetCursor()) {
        case ui::Cursor::Arrow:
            widget_->setCursor(Qt::ArrowCursor);
            cursorSet_ = true;
            break;
        case ui::Cursor::HourGlass:
            widget_->setCursor(Qt::WaitCursor);
            cursorSet_ = true;
            break;
        case ui::Cursor::Default:
            // Qt passes a parent's pointer on to every child widget: a
            // windowed control keeps its own (an edit box its text pointer).
            if (!DrawnOnParent(c_) && InsidePointerArea(c_) && (cursorSet_ || !widget_->testAttribute(Qt::WA_SetCursor))) {
                widget_->setCursor(Qt::ArrowCursor);
                cursorSet_ = true;
            } else if (cursorSet_) {
                widget_->unsetCursor();
                cursorSet_ = false;
            }
            break;
    }
    for (Control* child : c_.Children())
        if (ControlPeer* p = PeerOf(child)) p->ApplyCursor();
}

// Visibility is applied last, so a widget is shown only after its geometry, state and picture are
// in place. The pointer is touched only when this control or an ancestor sets one, which leaves
// each widget's own pointer alone otherwise.
void ControlPeer::SyncAll() {
    if (!widget_) return;
    SyncGuard g(syncing_);
    ApplyFont();
    ApplyColor();
    ApplyCaption();
    ApplyAccessibleName(*widget_, c_);
    ApplyState();
    ApplyOther();
    ApplyChildren();
    ApplyHint();
    if (c_.GetCursor() != ui::Cursor::Default || InsidePointerArea(c_)) ApplyCursor();
    ApplyEnabled();
    ApplyGeometry();
    ApplyPicture();
    ApplyVisible();
}

// Pushes only the property named by `what`. A peer whose widget is gone does nothing.
void ControlPeer::Update(Change what) {
    if (!widget_) return;
    SyncGuard g(syncing_);
    switch (what) {
        case Change::Geometry: ApplyGeometry(); break;
        case Change::Visible: ApplyVisible(); break;
        case Change::Enabled: ApplyEnabled(); break;
        case Change::Caption:
            ApplyCaption();
            ApplyAccessibleName(*widget_, c_);
            break;
        case Change::Font: ApplyFont(); break;
        case Change::Color:
            ApplyColor();
            // Black texts on this control and inside it follow the skin only
            // while their background does.
            if (SkinOn()) RefreshTextColours(c_);
            break;
        case Change::State: ApplyState(); break;
        case Change::Hint: ApplyHint(); break;
        case Change::Cursor: ApplyCursor(); break;
        case Change::Picture: ApplyPicture(); break;
        case Change::Children: ApplyChildren(); break;
        case Change::Other: ApplyOther(); break;
        case Change::Repaint: widget_->repaint(); break;
        case Change::Focus:
            // A top-level widget is raised and activated; any other widget takes the keyboard
            // focus.
            if (widget_->isWindow()) {
                widget_->raise();
                widget_->activateWindow();
            } else {
                widget_->setFocus(Qt::OtherFocusReason);
            }
            break;
    }
}

// The parent peer is told after every move or resize so it can react to the child's new bounds.
void ControlPeer::ApplyGeometry() {
    const Rect r = c_.BoundsRect();
    widget_->setGeometry(r.left, r.top, r.Width(), r.Height());
    if (ControlPeer* pp = PeerOf(c_.Parent())) pp->ChildGeometryChanged();
}

void ControlPeer::ApplyVisible() { widget_->setVisible(c_.Visible()); }

void ControlPeer::ApplyEnabled() { widget_->setEnabled(c_.Enabled()); }

// An empty tooltip removes the hint when ShowHint is off.
void ControlPeer::ApplyHint() { widget_->setToolTip(c_.ShowHint() ? ToQ(c_.Hint()) : QString()); }

// The text roles are set together with the font so that skinned text colours follow each font
// change. Only the Active and Inactive groups are set, so disabled text keeps the palette's own
// colour.
void ControlPeer::ApplyFont() {
    const Font& f = c_.GetFont();
    widget_->setFont(ToQFont(f));
    QPalette pal = widget_->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(group, role, SkinTextColor(c_, role));
    widget_->setPalette(pal);
}

// Walks the whole subtree of `c`. This peer applies the change directly because its caller already
// holds the guard, while other peers go through Update with their own guard. A control without a
// peer is skipped, but its children are still visited.
void ControlPeer::RefreshTextColours(Control& c) {
    if (ControlPeer* p = PeerOf(&c)) {
        if (p == this) ApplyFont();
        else p->Update(Change::Font);
    }
    for (Control* child : c.Children()) RefreshTextColours(*child);
}

// Without autoFillBackground Qt does not paint the Window colour behind a child widget, so setting
// the palette alone would not show.
void ControlPeer::FillBackground(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, SkinColor(c_.GetColor(), QPalette::Window));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

}  // namespace ui::qt
