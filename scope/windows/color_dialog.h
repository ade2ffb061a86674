// The "Color" dialog: the eight display colours with a sample picture, and
// the two built-in schemes.
#pragma once
#include <array>

#include "common/module_state.h"
#include "common/scope_state.h"
#include "common/types.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

// How the dialog was closed: "OK"; or a built-in scheme (ScopeOptions.UseDefaultColors,
// app/scope_state.h), and which.
inline byte ColorDialogAccepted = 0;
inline byte BlackScreenDefaults = 0;
inline const bool kColorDialogKept = module_state::Keep(ColorDialogAccepted) && module_state::Keep(BlackScreenDefaults);

// The built-in schemes: "Black Screen" and "Bright Screen".
ScopeColorsT BlackScreenColors();
ScopeColorsT BrightScreenColors();

class ColorsDialog : public ui::Form {
public:
    explicit ColorsDialog(ui::Component* owner);

    // Background, Ch1, Ch2, Math 1, Math 2, Dark Grid, Bright Grid, Time Marker.
    std::array<ui::SpeedButton*, 8> ColorButtons{};
    ui::Image* sampleImage;  // the sample
    ui::Button *OKBtn, *CancelBtn, *BlackBtn, *BrightBtn;
    ui::ColorDialog* colorPickerDialog;

    void FormCreate(ui::Object* Sender);
    // Paints the sample in the current colours.
    void DrawSample();
    void ColorButtonClick(ui::Object* Sender);
    void OKBtnClick(ui::Object* Sender);
    void CancelBtnClick(ui::Object* Sender);
    void BlackBtnClick(ui::Object* Sender);
    void BrightBtnClick(ui::Object* Sender);
};
extern ColorsDialog* colorsDialog;
