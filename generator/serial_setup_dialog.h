// The serial port set-up dialog of the Wave Sequence window: device, baud
// rate, data bits, parity, stop bits and flow control.
#pragma once
#include "platform/os/serial_port.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

class SerialSetupDialog : public ui::Form {
public:
    SerialSetupDialog(ui::Component* owner, std::string name);

    ui::Edit* devicePathEntry;          // device path
    ui::ComboBox* deviceComboBox;  // the serial devices found
    ui::ComboBox* baudRateComboBox;  // baud rate
    ui::ComboBox* dataBitsComboBox;  // data bits
    ui::ComboBox* parityComboBox;  // parity
    ui::ComboBox* stopBitsComboBox;  // stop bits
    ui::ComboBox* flowControlComboBox;  // flow control
    ui::Button* okButton;      // "OK"
    ui::Button* cancelButton;      // "Cancel"

    // Shows the dialog with `settings`; on OK they take the choices and the
    // result is true.
    bool Execute(os::SerialSettings& settings);

private:
    void ShowSettings(const os::SerialSettings& s);
    os::SerialSettings Chosen() const;
    void OnDeviceSelect(ui::Object* Sender);
};
