/*
 * Shows and edits serial port settings in a modal dialog. Execute fills the boxes from the
 * caller's settings (ShowSettings), runs the form and, on OK only, reads them back (Chosen), trims
 * the device path and writes the result into the same object; Cancel leaves it untouched. The
 * device combo lists the system's serial devices and, on a pick, copies the name into the path
 * entry, which alone decides the device. Every other box maps its item index straight onto a value
 * list or enumeration.
 */
#include "generator/serial_setup_dialog.h"

#include <algorithm>
#include <string>

namespace {

// Chosen casts each combo index straight to os::SerialParity, os::SerialStopBits and
// os::SerialFlow, so these texts must follow the order of those enumerations.
const char* const kParities[] = {"None", "Odd", "Even", "Mark", "Space"};
const char* const kStopBits[] = {"1", "2"};
const char* const kFlows[] = {"None", "Hardware (RTS/CTS)", "Software (XON/XOFF)"};
// Data bits item i stands for 5 + i bits, matching the "5" to "8" items.
constexpr int kFirstDataBits = 5;

template <class T>
T* Place(SerialSetupDialog& f, const char* name, int left, int top, int width, int height,
         const char* caption = nullptr) {
    T* c = f.Make<T>(name);
    c->SetParent(&f);
    c->SetBounds(left, top, width, height);
    if (caption) c->SetCaption(caption);
    return c;
}

std::vector<std::string> Texts(const char* const* first, const char* const* last) { return {first, last}; }

}  // namespace

SerialSetupDialog::SerialSetupDialog(ui::Component* owner, std::string name) : ui::Form(owner, std::move(name)) {
    SetCaption("Serial Port Setup");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(360, 260, 336, 254);
    constexpr int kLabelLeft = 12, kBoxLeft = 120, kRow = 30;
    int top = 12;
    Place<ui::Label>(*this, "Label1", kLabelLeft, top + 3, 100, 18, "Port");
    devicePathEntry = Place<ui::Edit>(*this, "devicePathEntry", kBoxLeft, top, 100, 22);
    deviceComboBox = Place<ui::ComboBox>(*this, "deviceComboBox", kBoxLeft + 104, top, 100, 22);
    deviceComboBox->OnSelect = [this](ui::Object* s) { OnDeviceSelect(s); };
    const struct {
        const char* labelName;
        const char* label;
        ui::ComboBox* SerialSetupDialog::*box;
        const char* boxName;
    } rows[] = {
        {"Label2", "Baud rate", &SerialSetupDialog::baudRateComboBox, "baudRateComboBox"},
        {"Label3", "Data bits", &SerialSetupDialog::dataBitsComboBox, "dataBitsComboBox"},
        {"Label4", "Parity", &SerialSetupDialog::parityComboBox, "parityComboBox"},
        {"Label5", "Stop bits", &SerialSetupDialog::stopBitsComboBox, "stopBitsComboBox"},
        {"Label6", "Flow control", &SerialSetupDialog::flowControlComboBox, "flowControlComboBox"},
    };
    for (const auto& r : rows) {
        top += kRow;
        Place<ui::Label>(*this, r.labelName, kLabelLeft, top + 3, 100, 18, r.label);
        // Pointer-to-member assignment stores each new combo in its own field.
        this->*r.box = Place<ui::ComboBox>(*this, r.boxName, kBoxLeft, top, 204, 22);
    }
    std::vector<std::string> bauds;
    // Built from the same os::SerialBaudRates list that Chosen indexes, so item positions match
    // rates.
    for (int b : os::SerialBaudRates()) bauds.push_back(std::to_string(b));
    baudRateComboBox->SetItems(bauds);
    dataBitsComboBox->SetItems({"5", "6", "7", "8"});
    parityComboBox->SetItems(Texts(std::begin(kParities), std::end(kParities)));
    stopBitsComboBox->SetItems(Texts(std::begin(kStopBits), std::end(kStopBits)));
    flowControlComboBox->SetItems(Texts(std::begin(kFlows), std::end(kFlows)));

    top += kRow + 12;
    okButton = Place<ui::Button>(*this, "okButton", 140, top, 88, 26, "OK");
    okButton->SetModalResult(ui::mrOk);
    okButton->SetDefault(true);
    cancelButton = Place<ui::Button>(*this, "cancelButton", 236, top, 88, 26, "Cancel");
    cancelButton->SetModalResult(ui::mrCancel);
    cancelButton->SetCancel(true);
}

void SerialSetupDialog::ShowSettings(const os::SerialSettings& s) {
    devicePathEntry->SetText(s.device);
    deviceComboBox->SetItems(os::ListSerialDevices());
    deviceComboBox->SetText(s.device);
    baudRateComboBox->SetText(std::to_string(s.baud));
    // Out-of-range widths are clamped first: 9 shows as 8 (item 3), 4 as 5 (item 0).
    dataBitsComboBox->SetItemIndex(std::clamp(s.dataBits, 5, 8) - kFirstDataBits);
    parityComboBox->SetItemIndex(int(s.parity));
    stopBitsComboBox->SetItemIndex(int(s.stopBits));
    flowControlComboBox->SetItemIndex(int(s.flow));
}

os::SerialSettings SerialSetupDialog::Chosen() const {
    // Starts from a default os::SerialSettings: any box without a selected item leaves that field
    // at its default, not at the caller's value.
    os::SerialSettings s;
    s.device = devicePathEntry->Text();
    // Only listed rates can be chosen.
    if (const int i = baudRateComboBox->ItemIndex(); i >= 0) s.baud = os::SerialBaudRates()[std::size_t(i)];
    if (const int i = dataBitsComboBox->ItemIndex(); i >= 0) s.dataBits = kFirstDataBits + i;
    if (const int i = parityComboBox->ItemIndex(); i >= 0) s.parity = os::SerialParity(i);
    if (const int i = stopBitsComboBox->ItemIndex(); i >= 0) s.stopBits = os::SerialStopBits(i);
    if (const int i = flowControlComboBox->ItemIndex(); i >= 0) s.flow = os::SerialFlow(i);
    return s;
}

void SerialSetupDialog::OnDeviceSelect(ui::Object*) {
    // Copies only when an item is selected; the path entry alone feeds Chosen's device.
    if (deviceComboBox->ItemIndex() >= 0) devicePathEntry->SetText(deviceComboBox->Text());
}

bool SerialSetupDialog::Execute(os::SerialSettings& settings) {
    ShowSettings(settings);
    if (ShowModal() != ui::mrOk) return false;
    os::SerialSettings chosen = Chosen();
    // Blanks around a typed path are no part of it.
    const auto first = chosen.device.find_first_not_of(" \t");
    const auto last = chosen.device.find_last_not_of(" \t");
    // Example: " COM4 " becomes "COM4"; all-blank text becomes empty and then falls back to the
    // previous device.
    chosen.device = first == std::string::npos ? std::string() : chosen.device.substr(first, last - first + 1);
    if (chosen.device.empty()) chosen.device = settings.device;
    settings = chosen;
    return true;
}
