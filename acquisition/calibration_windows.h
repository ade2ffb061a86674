// Windows of the self-calibration. Each window grows its controls and handlers as its features are built.
#pragma once
#include <string>

#include "platform/ui/form.h"

class TForm8 : public ui::Form {
public:
    explicit TForm8(ui::Component* owner);
    // Runs the self-calibration.
    void calibrate();
    // Releases Run and Single and raises both stop requests.
    void Power_on_off();
    // Spectrum peak hold and RMS average (scope/spectrum_form.cpp).
    void refresh_fft();
    void maximize_fft();
    void average_fft();
};
extern TForm8* Form8;

class TBtnBottomDlg_33 : public ui::Form {
public:
    explicit TBtnBottomDlg_33(ui::Component* owner);
};
extern TBtnBottomDlg_33* BtnBottomDlg_33;
