// The Waveform Parameters window: the parameter table the measurements
// fill, one box per parameter row and the channel boxes "CH1" and "CH2".
#pragma once
#include <array>

#include "common/types.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

// The window's "Show on Screen" box: the table is printed on the scope image.
inline byte ShowParametersOnScreen = 0;

class TForm_99 : public ui::Form {
public:
    explicit TForm_99(ui::Component* owner);

    // Column 1 CH1, column 2 CH2; rows 1..22 by the boxes below.
    ui::StringGrid* StringGrid1;
    ui::CheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox17, *CheckBox18, *CheckBox19;
    ui::CheckBox *CheckBox5, *CheckBox6, *CheckBox7, *CheckBox8, *CheckBox9, *CheckBox10;
    ui::CheckBox *CheckBox11, *CheckBox14, *CheckBox15, *CheckBox20, *CheckBox21, *CheckBox16, *CheckBox12;
    ui::CheckBox* CheckBox13;  // "Phase "
    ui::CheckBox* CH1M;
    ui::CheckBox* CH2M;

    // The box of a table row (1..22; row 14 has none), or nullptr.
    ui::CheckBox* RowBox(int row) const { return rowBox_[size_t(row)]; }
    // A box changed: measure again and redraw.
    void ParameterBoxClick(ui::Object* Sender);

private:
    std::array<ui::CheckBox*, 23> rowBox_{};
};
extern TForm_99* Form_99;
