// The "Color" dialog: the eight display colours with a sample picture, and
// the two built-in schemes.
#pragma once
#include <array>

#include "common/scope_state.h"
#include "common/types.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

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

    // How the dialog was closed last: with "OK"; or with a built-in scheme
    // (ScopeOptions.UseDefaultColors, common/scope_state.h), and whether that
    // was "Black Screen" (kept until another scheme is chosen).
    bool Accepted() const { return accepted_; }
    bool BlackSchemeChosen() const { return blackScheme_; }

private:
    bool accepted_ = false;
    bool blackScheme_ = false;
};
extern ColorsDialog* colorsDialog;
