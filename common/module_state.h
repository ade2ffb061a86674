// Module-level state and its start values.
//
// The program keeps its instrument state in module-level variables, as a
// desktop program does. Each module registers that state here, next to where
// it is defined, so that ResetAll() can return every piece of it to the value
// it had when the program was loaded (tests start each case from there).
//
//   inline int Foo = 3;
//   inline std::array<int, 8192> Big{};
//   inline const bool kFooKept = module_state::Keep(Foo) && module_state::KeepZeroed(Big);
//
// Keep() copies the current values as the start values, so it must run
// after the variables are initialised: put it after them in the same header
// or source file. KeepZeroed() is for large trivially copyable blocks whose
// start value is all zero bytes (no copy is kept). Register() takes any
// other reset (containers, objects, call logs of pending seams).
#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace module_state {

// Adds a reset run by ResetAll(), in registration order. Returns true so it
// can initialise a namespace-scope flag.
bool Register(std::function<void()> reset);

// Runs every registered reset.
void ResetAll();

template <class... T>
bool Keep(T&... vars) {
    (Register([&v = vars, start = std::make_shared<const T>(vars)] { v = *start; }), ...);
    return true;
}

template <class... T>
bool KeepZeroed(T&... vars) {
    static_assert((std::is_trivially_copyable_v<T> && ...), "KeepZeroed needs plain data");
    (Register([&v = vars] { std::memset(static_cast<void*>(&v), 0, sizeof(T)); }), ...);
    return true;
}

}  // namespace module_state
