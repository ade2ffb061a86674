// Windows of the function generator. Each window grows its controls and handlers as its features are built.
#pragma once
#include <string>

#include "common/module_state.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "common/types.h"
#include "generator/wave_editor.h"

// The Wave Editor agreed to close (it may ask to save first).
inline byte WaveEditorCloseOk = 1;
inline const bool kWaveEditorCloseOkKept = module_state::Keep(WaveEditorCloseOk);

// "More Waveforms": the waveforms beyond the panel's buttons, in one group
// that may be all up (more_waveforms.cpp).
class TBtnBottomDlg1_fgen : public ui::Form {
public:
    explicit TBtnBottomDlg1_fgen(ui::Component* owner);
    ui::SpeedButton* SpeedButton1;  // "Sine(x)/x"
    ui::SpeedButton* SpeedButton3;  // "Sweep"
    ui::SpeedButton* SpeedButton4;  // "Library Waveform"
    ui::Button* BitBtn1;            // "Close"
    void SpeedButton1Click(ui::Object* Sender = nullptr);
    void SpeedButton3Click(ui::Object* Sender = nullptr);
    void SpeedButton4Click(ui::Object* Sender = nullptr);
    void BitBtn1Click(ui::Object* Sender = nullptr);
};
extern TBtnBottomDlg1_fgen* BtnBottomDlg1_fgen;

class TAboutBox_fgen : public ui::Form {
public:
    explicit TAboutBox_fgen(ui::Component* owner);
};
extern TAboutBox_fgen* AboutBox_fgen;

class TBtnBottomDlg_fgen : public ui::Form {
public:
    explicit TBtnBottomDlg_fgen(ui::Component* owner);
};
extern TBtnBottomDlg_fgen* BtnBottomDlg_fgen;

// The Wave Sequence player.
#include "generator/wave_sequence_form.h"

// The generator's logic window TForm1_fgen.
#include "generator/fgen_window.h"
