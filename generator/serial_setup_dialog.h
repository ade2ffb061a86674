// The serial port set-up dialog of the Wave Sequence window: device, baud
// rate, data bits, parity, stop bits and flow control.
#pragma once
#include "platform/os/serial_port.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

class TSerialSetupDialog : public ui::Form {
public:
    TSerialSetupDialog(ui::Component* owner, std::string name);

    ui::Edit* Edit1;          // device path
    ui::ComboBox* ComboBox1;  // the serial devices found
    ui::ComboBox* ComboBox2;  // baud rate
    ui::ComboBox* ComboBox3;  // data bits
    ui::ComboBox* ComboBox4;  // parity
    ui::ComboBox* ComboBox5;  // stop bits
    ui::ComboBox* ComboBox6;  // flow control
    ui::Button* Button1;      // "OK"
    ui::Button* Button2;      // "Cancel"

    // Shows the dialog with `settings`; on OK they take the choices and the
    // result is true.
    bool Execute(os::SerialSettings& settings);

private:
    void ShowSettings(const os::SerialSettings& s);
    os::SerialSettings Chosen() const;
    void ComboBox1Select(ui::Object* Sender);
};
