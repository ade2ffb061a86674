#include "generator/serial_setup_dialog.h"

#include <algorithm>
#include <string>

namespace {

const char* const kParities[] = {"None", "Odd", "Even", "Mark", "Space"};
const char* const kStopBits[] = {"1", "2"};
const char* const kFlows[] = {"None", "Hardware (RTS/CTS)", "Software (XON/XOFF)"};
constexpr int kFirstDataBits = 5;

template <class T>
T* Place(TSerialSetupDialog& f, const char* name, int left, int top, int width, int height,
         const char* caption = nullptr) {
    T* c = f.Make<T>(name);
    c->SetParent(&f);
    c->SetBounds(left, top, width, height);
    if (caption) c->SetCaption(caption);
    return c;
}

std::vector<std::string> Texts(const char* const* first, const char* const* last) { return {first, last}; }

}  // namespace

TSerialSetupDialog::TSerialSetupDialog(ui::Component* owner, std::string name) : ui::Form(owner, std::move(name)) {
    SetCaption("Serial Port Setup");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBounds(360, 260, 336, 254);
    constexpr int kLabelLeft = 12, kBoxLeft = 120, kRow = 30;
    int top = 12;
    Place<ui::Label>(*this, "Label1", kLabelLeft, top + 3, 100, 18, "Port");
    Edit1 = Place<ui::Edit>(*this, "Edit1", kBoxLeft, top, 100, 22);
    ComboBox1 = Place<ui::ComboBox>(*this, "ComboBox1", kBoxLeft + 104, top, 100, 22);
    ComboBox1->OnSelect = [this](ui::Object* s) { ComboBox1Select(s); };
    const struct {
        const char* labelName;
        const char* label;
        ui::ComboBox* TSerialSetupDialog::*box;
        const char* boxName;
    } rows[] = {
        {"Label2", "Baud rate", &TSerialSetupDialog::ComboBox2, "ComboBox2"},
        {"Label3", "Data bits", &TSerialSetupDialog::ComboBox3, "ComboBox3"},
        {"Label4", "Parity", &TSerialSetupDialog::ComboBox4, "ComboBox4"},
        {"Label5", "Stop bits", &TSerialSetupDialog::ComboBox5, "ComboBox5"},
        {"Label6", "Flow control", &TSerialSetupDialog::ComboBox6, "ComboBox6"},
    };
    for (const auto& r : rows) {
        top += kRow;
        Place<ui::Label>(*this, r.labelName, kLabelLeft, top + 3, 100, 18, r.label);
        this->*r.box = Place<ui::ComboBox>(*this, r.boxName, kBoxLeft, top, 204, 22);
    }
    std::vector<std::string> bauds;
    for (int b : os::SerialBaudRates()) bauds.push_back(std::to_string(b));
    ComboBox2->SetItems(bauds);
    ComboBox3->SetItems({"5", "6", "7", "8"});
    ComboBox4->SetItems(Texts(std::begin(kParities), std::end(kParities)));
    ComboBox5->SetItems(Texts(std::begin(kStopBits), std::end(kStopBits)));
    ComboBox6->SetItems(Texts(std::begin(kFlows), std::end(kFlows)));

    top += kRow + 12;
    Button1 = Place<ui::Button>(*this, "Button1", 140, top, 88, 26, "OK");
    Button1->SetModalResult(ui::mrOk);
    Button1->SetDefault(true);
    Button2 = Place<ui::Button>(*this, "Button2", 236, top, 88, 26, "Cancel");
    Button2->SetModalResult(ui::mrCancel);
    Button2->SetCancel(true);
}

void TSerialSetupDialog::ShowSettings(const os::SerialSettings& s) {
    Edit1->SetText(s.device);
    ComboBox1->SetItems(os::ListSerialDevices());
    ComboBox1->SetText(s.device);
    ComboBox2->SetText(std::to_string(s.baud));
    ComboBox3->SetItemIndex(std::clamp(s.dataBits, 5, 8) - kFirstDataBits);
    ComboBox4->SetItemIndex(int(s.parity));
    ComboBox5->SetItemIndex(int(s.stopBits));
    ComboBox6->SetItemIndex(int(s.flow));
}

os::SerialSettings TSerialSetupDialog::Chosen() const {
    os::SerialSettings s;
    s.device = Edit1->Text();
    // Only listed rates can be chosen.
    if (const int i = ComboBox2->ItemIndex(); i >= 0) s.baud = os::SerialBaudRates()[std::size_t(i)];
    if (const int i = ComboBox3->ItemIndex(); i >= 0) s.dataBits = kFirstDataBits + i;
    if (const int i = ComboBox4->ItemIndex(); i >= 0) s.parity = os::SerialParity(i);
    if (const int i = ComboBox5->ItemIndex(); i >= 0) s.stopBits = os::SerialStopBits(i);
    if (const int i = ComboBox6->ItemIndex(); i >= 0) s.flow = os::SerialFlow(i);
    return s;
}

void TSerialSetupDialog::ComboBox1Select(ui::Object*) {
    if (ComboBox1->ItemIndex() >= 0) Edit1->SetText(ComboBox1->Text());
}

bool TSerialSetupDialog::Execute(os::SerialSettings& settings) {
    ShowSettings(settings);
    if (ShowModal() != ui::mrOk) return false;
    os::SerialSettings chosen = Chosen();
    // Blanks around a typed path are no part of it.
    const auto first = chosen.device.find_first_not_of(" \t");
    const auto last = chosen.device.find_last_not_of(" \t");
    chosen.device = first == std::string::npos ? std::string() : chosen.device.substr(first, last - first + 1);
    if (chosen.device.empty()) chosen.device = settings.device;
    settings = chosen;
    return true;
}
