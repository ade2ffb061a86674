// The sections and keys of a settings file ("Brandux.ini" and *.set) and the
// control whose state each key holds: one table that the writer walks in
// order and the recall looks keys up in.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

namespace settings {

// One key and where its value lives. Exactly one of the four controls is
// set, or `value` for a value that is no control's state.
struct SettingKey {
    std::string section;
    std::string key;
    ui::SpeedButton* button = nullptr;   // "1"/"0": down state
    ui::MenuItem* item = nullptr;        // "1"/"0": check mark
    ui::RangeControl* slider = nullptr;  // int: position
    ui::Edit* edit = nullptr;            // text of the field
    std::function<std::string()> value;  // any other value, as written

    // The value as the file holds it, from the control at this moment;
    // empty when the control does not exist.
    std::optional<std::string> Current() const;
};

// The 21 sections written always, in the order written.
std::vector<SettingKey> ScopeKeys();
// [Freq], [Wave] and [Signal], written while the generator is active.
std::vector<SettingKey> GeneratorKeys();
// Both, in the order written.
std::vector<SettingKey> AllKeys();

// True for the name of one of the 24 sections (letter case aside).
bool IsSettingsSection(const std::string& name);

// A floating-point value as general text with up to 15 significant digits
// and `separator` as the decimal separator.
std::string FormatNumberText(double value, char separator);
// A floating-point text written with either decimal separator; empty when
// the whole text (blanks around it aside) is not a finite number.
std::optional<double> ParseNumberText(const std::string& text);

}  // namespace settings
