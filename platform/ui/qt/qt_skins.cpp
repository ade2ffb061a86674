/*
 * Gives the real windows either the desktop's native style and palette, or a palette built from a
 * row of kSkins on the Fusion style, and tells each control which colours its text and background
 * show. SetSkin is the only writer of g_skin. On its first call it stores the native style name
 * and palette, then applies the chosen look. It then walks every form's control tree so each peer
 * re-applies its font and colour. The query functions read g_skin and the application palette.
 * While a skin is on, only the default colours (black, button face, white) are swapped for palette
 * roles.
 */
#include "platform/ui/qt/qt_skins.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "common/module_state.h"
#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/form.h"
#include "platform/ui/qt/qt_common.h"
#include "platform/ui/stdctrls.h"

namespace ui::qt {

namespace {

// Window, base (entry fields), text, button face, highlight.
struct SkinColours {
    QRgb window, base, text, button, highlight;
};
// Indexed by skin number minus one, so skin 1 is the first row.
constexpr std::array<SkinColours, kSkinCount> kSkins{{
    {0x3c3f41, 0x2b2b2b, 0xdcdcdc, 0x4a4d50, 0x2f65ca},  // 1: dark gray
    {0x4a3b30, 0x3a2e25, 0xf0e2cf, 0x5c4939, 0xa0522d},  // 2: dark brown
    {0x1f2d4a, 0x16213a, 0xe3ecff, 0x2b3f66, 0x3d7fd9},  // 3: deep blue
    {0xd4d4d4, 0xf4f4f4, 0x1e1e1e, 0xc6c6c6, 0x5a7fb5},  // 4: light gray
    {0xececec, 0xffffff, 0x202020, 0xf7f7f7, 0x6c8ebf},  // 5: gray white
    {0xb8c4d3, 0xeef2f7, 0x18202a, 0xc8d3e0, 0x375a8c},  // 6: gray blue
    {0xe0ddd5, 0xfaf9f6, 0x262626, 0xd8d4ca, 0x7a8a70},  // 7: neutral
}};

// Holds 1..kSkinCount while a skin is on; SetSkin stores any other request as 0.
int g_skin = 0;  // 0: native look
QString g_nativeStyle;
QPalette g_nativePalette;
// Set once the native look has been captured, so later calls never overwrite it with a skinned
// style or palette.
bool g_nativeKept = false;
// The desktop's own style and palette are kept once per process; the skin
// in use returns to the native look.
const bool kSkinKept = module_state::Keep(g_skin);

// Relative luminance and contrast ratio of two colours (1..21).
double Luminance(QRgb c) {
    // Linearises one 0..255 channel with the sRGB transfer curve before the channels are weighted.
    auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
    // Adding 0.05 keeps black from dividing by zero. White on black gives (1 + 0.05) / (0 + 0.05)
    // = 21, equal colours give 1, and the argument order does not matter.
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb Mix(QRgb from, QRgb to, double t) {
    // Interpolates and rounds each channel: from 0x000000 towards 0xffffff at t = 0.5 gives 127.5,
    // rounded to 128.
    auto m = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return qRgb(m(qRed(from), qRed(to)), m(qGreen(from), qGreen(to)), m(qBlue(from), qBlue(to)));
}

// Disabled captions: halfway from the window towards the text, or nearer
// the text until they stand out from both the window and the button faces.
QColor DisabledText(const SkinColours& s) {
    constexpr double kReadable = 3.0;
    double t = 0.5;
    QRgb c = Mix(s.window, s.text, t);
    // Moves in steps of 0.05 towards the text colour until the mix reaches ratio 3 against both
    // the window and the button face. The t < 0.8 bound ends the search even when no mix gets
    // there.
    while (t < 0.8 && (Contrast(c, s.window) < kReadable || Contrast(c, s.button) < kReadable)) {
        t += 0.05;
        c = Mix(s.window, s.text, t);
    }
    return QColor(c);
}

QPalette PaletteOf(const SkinColours& s) {
    const QColor window(s.window), base(s.base), text(s.text), button(s.button), highlight(s.highlight);
    // The two-colour constructor derives every role from the button and window colours; the calls
    // below override the roles the skin defines.
    QPalette p(button, window);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    // A dark base is lightened by 15% for alternate rows, and a light one is darkened by 5%.
    p.setColor(QPalette::AlternateBase, base.lightness() < 128 ? base.lighter(115) : base.darker(105));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, window.lightness() < 128 ? text.darker(150) : text.lighter(200));
    const QColor disabled = DisabledText(s);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Light, button.lighter(130));
    p.setColor(QPalette::Midlight, button.lighter(115));
    p.setColor(QPalette::Mid, button.darker(130));
    p.setColor(QPalette::Dark, button.darker(160));
    p.setColor(QPalette::Shadow, Qt::black);
    return p;
}

void ForEachControl(Control& c, const std::function<void(Control&)>& fn) {
    fn(c);
    for (Control* child : c.Children()) ForEachControl(*child, fn);
}

}  // namespace

void SetSkin(int skin) {
    // Captured before the first change, because afterwards QApplication reports the skin's Fusion
    // style and palette.
    if (!g_nativeKept) {
        g_nativeStyle = QApplication::style()->name();
        g_nativePalette = QApplication::palette();
        g_nativeKept = true;
    }
    const bool own = skin >= 1 && skin <= kSkinCount;
    g_skin = own ? skin : 0;
    if (own) {
        const SkinColours& c = kSkins[std::size_t(skin - 1)];
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(PaletteOf(c));
    } else {
        QApplication::setStyle(QStyleFactory::create(g_nativeStyle));
        QApplication::setPalette(g_nativePalette);
    }
    // Peers re-apply font and colour, since SkinColor and SkinTextColor now answer differently.
    // Speed buttons also get a state update, because their face depends on the look.
    for (const auto& form : App().Forms())
        ForEachControl(*form, [](Control& c) {
            if (ControlPeer* p = PeerOf(&c)) {
                p->Update(Change::Font);
                p->Update(Change::Color);
                if (dynamic_cast<SpeedButton*>(&c)) p->Update(Change::State);
            }
        });
}

QColor SkinButtonFace(bool down) {
    const QPalette& p = QApplication::palette();
    if (g_skin == 0 || !down) return p.color(QPalette::Button);
    // A button that is down must stand out on dark faces too: it takes a
    // tint of the highlight colour.
    const QColor b = p.color(QPalette::Button), h = p.color(QPalette::Highlight);
    // Uses three fifths button and two fifths highlight per channel: a button red of 100 and a
    // highlight red of 200 give (300 + 400) / 5 = 140.
    return QColor((b.red() * 3 + h.red() * 2) / 5, (b.green() * 3 + h.green() * 2) / 5,
                  (b.blue() * 3 + h.blue() * 2) / 5);
}

bool SkinOn() { return g_skin != 0; }

double ContrastRatio(const QColor& a, const QColor& b) { return Contrast(a.rgb(), b.rgb()); }

bool SkinnedBackground(const Control& c, QPalette::ColorRole role) {
    switch (role) {
        case QPalette::Text: return c.GetColor() == colors::White;
        case QPalette::ButtonText: return c.GetColor() == colors::BtnFace;
        default: break;
    }
    // Window text sits on the first control that paints its own background:
    // a form, a panel, a label that is not transparent, or any other control
    // given a colour of its own (the others show their parent through).
    for (const Control* at = &c; at; at = at->Parent()) {
        const bool paints = dynamic_cast<const Form*>(at) || dynamic_cast<const Panel*>(at) ||
                            dynamic_cast<const ScrollBox*>(at) || at->GetColor() != colors::BtnFace;
        // Labels are tested before paints, so a transparent label is skipped even when it has a
        // colour of its own.
        if (auto* label = dynamic_cast<const Label*>(at)) {
            if (label->Transparent()) continue;
            return label->GetColor() == colors::BtnFace;
        }
        if (paints) return at->GetColor() == colors::BtnFace;
    }
    // No control up the chain paints its own background, so the text sits on the skinned window.
    return true;
}

QColor SkinTextColor(const Control& c, QPalette::ColorRole role) {
    const Color text = c.GetFont().color;
    if (g_skin != 0 && text == colors::Black && SkinnedBackground(c, role))
        return QApplication::palette().color(role);
    return ToQColor(text);
}

bool NeedsDesignedFace(const Control& c) {
    if (g_skin == 0) return false;
    const Color text = c.GetFont().color;
    // Black text always follows the skin, and text on a program-coloured background keeps that
    // background. Only coloured text on a skinned face is tested here.
    if (text == colors::Black || !SkinnedBackground(c, QPalette::WindowText)) return false;
    constexpr double kReadable = 3.0;
    return Contrast(ToQColor(text).rgb(), QApplication::palette().color(QPalette::Window).rgb()) < kReadable;
}

QColor SkinColor(Color c, QPalette::ColorRole role) {
    if (g_skin != 0) {
        const QPalette& p = QApplication::palette();
        // Each role swaps only its own default colour. Text roles swap black, window and button
        // swap the button face, and base swaps white. Everything else goes through ToQColor.
        switch (role) {
            case QPalette::WindowText:
            case QPalette::Text:
            case QPalette::ButtonText:
                if (c == colors::Black) return p.color(role);
                break;
            case QPalette::Window:
            case QPalette::Button:
                if (c == colors::BtnFace) return p.color(role);
                break;
            case QPalette::Base:
                if (c == colors::White) return p.color(role);
                break;
            default: break;
        }
    }
    return ToQColor(c);
}

}  // namespace ui::qt
