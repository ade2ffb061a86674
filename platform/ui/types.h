// Basic value types of the window layer: colours, geometry, enums shared by
// controls, forms and dialogs.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace ui {

// Colour value 0x00BBGGRR: red in the low byte, as the drawing code expects.
using Color = std::uint32_t;

constexpr Color RGB(int r, int g, int b) {
    return Color(r & 0xFF) | (Color(g & 0xFF) << 8) | (Color(b & 0xFF) << 16);
}
constexpr int GetR(Color c) { return int(c & 0xFF); }
constexpr int GetG(Color c) { return int((c >> 8) & 0xFF); }
constexpr int GetB(Color c) { return int((c >> 16) & 0xFF); }

namespace colors {
constexpr Color Black = 0x000000;
constexpr Color White = 0xFFFFFF;
constexpr Color Red = 0x0000FF;
constexpr Color Lime = 0x00FF00;
constexpr Color Blue = 0xFF0000;
constexpr Color Yellow = 0x00FFFF;
constexpr Color Gray = 0x808080;
constexpr Color Silver = 0xC0C0C0;
constexpr Color Navy = 0x800000;
constexpr Color Maroon = 0x000080;
constexpr Color Green = 0x008000;
constexpr Color BtnFace = 0xF0F0F0;
}  // namespace colors

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Rectangle with exclusive right and bottom edges (as the drawing layer uses).
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

enum class MouseButton { Left, Right, Middle };

// Shift state bits of key and mouse events.
enum ShiftFlags : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
using ShiftState = unsigned;

enum class WindowState { Normal, Minimized, Maximized };

enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

enum class CloseAction { None, Hide, Free, Minimize };

enum class FormStyle { Normal, StayOnTop };

// The mouse pointer over a control. As in the class library, Default is the
// system's own pointer for that kind of control: it is not taken over from
// the parent.
enum class Cursor { Default, Arrow, HourGlass };

// Virtual key codes used by the key handlers.
namespace vk {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Prior = 33;
constexpr int Next = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
constexpr int F1 = 112;
}  // namespace vk

class Object;
using NotifyEvent = std::function<void(Object* sender)>;
using CloseQueryEvent = std::function<void(Object* sender, bool& canClose)>;
using CloseEvent = std::function<void(Object* sender, CloseAction& action)>;
using KeyEvent = std::function<void(Object* sender, int& key, ShiftState shift)>;
using KeyPressEvent = std::function<void(Object* sender, char& key)>;
using MouseEvent =
    std::function<void(Object* sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Object* sender, ShiftState shift, int x, int y)>;

// Convenience for binding a member handler: Bind(this, &MainWindow::OnRunClick).
template <class T>
NotifyEvent Bind(T* self, void (T::*fn)(Object*)) {
    return [self, fn](Object* s) { (self->*fn)(s); };
}

}  // namespace ui
