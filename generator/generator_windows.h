// Windows of the function generator. Each window grows its controls and handlers as its features are built.
#pragma once
#include <string>

#include "common/module_state.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "common/types.h"
#include "generator/wave_editor.h"

// The Wave Editor agreed to close when last asked (it may ask to save
// first); true while there is no editor.
inline bool WaveEditorAgreedToClose() { return !waveEditorWindow || waveEditorWindow->AgreedToClose(); }

// Shows a window and brings it in front of the others, also when it was
// shown already and lay behind them.
inline void ShowInFront(ui::Form& f) {
    f.Show();
    f.SetFocus();
}

// "More Waveforms": the waveforms beyond the panel's buttons, in one group
// that may be all up (more_waveforms.cpp).
class MoreWaveformsDialog : public ui::Form {
public:
    explicit MoreWaveformsDialog(ui::Component* owner);
    ui::SpeedButton* sinXButton;  // "Sine(x)/x"
    ui::SpeedButton* sweepButton;  // "Sweep"
    ui::SpeedButton* libraryWaveformButton;  // "Library Waveform"
    ui::Button* closeButton;            // "Close"
    void OnSinXClick(ui::Object* Sender = nullptr);
    void OnSweepClick(ui::Object* Sender = nullptr);
    void OnLibraryWaveformClick(ui::Object* Sender = nullptr);
    void OnCloseClick(ui::Object* Sender = nullptr);
};
extern MoreWaveformsDialog* moreWaveformsDialog;

class GeneratorAboutDialog : public ui::Form {
public:
    explicit GeneratorAboutDialog(ui::Component* owner);
};
extern GeneratorAboutDialog* generatorAboutDialog;

class PortSpeedDialog : public ui::Form {
public:
    explicit PortSpeedDialog(ui::Component* owner);
};
extern PortSpeedDialog* portSpeedDialog;

// The Wave Sequence player.
#include "generator/wave_sequence_form.h"

// The generator's logic window GeneratorWindow.
#include "generator/fgen_window.h"
