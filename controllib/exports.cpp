// The library's exported functions over one ControlLibrary, created when the
// library is loaded and gone when it is unloaded.
#include "controllib/control_library.h"
#include "controllib/orvex.h"

namespace {

// The one instance every exported function reaches through Lib(); null before the load constructor
// runs and after the unload destructor.
orvex::ControlLibrary* g_library = nullptr;

// Runs at load, before any exported function can be called; a failed mapping still leaves an
// instance, but its Mapped() is false.
__attribute__((constructor)) void LoadLibrary() { g_library = new orvex::ControlLibrary(); }

__attribute__((destructor)) void UnloadLibrary() {
    delete g_library;
    g_library = nullptr;
}

// Null both without an instance and when mapping failed, so each exported function then does
// nothing and those with an orvex_bool result return 0.
orvex::ControlLibrary* Lib() { return g_library && g_library->Mapped() ? g_library : nullptr; }

// Each scope setter below passes its own fixed code, from 1 for Voltage1 to 14 for Show_Orvex,
// with its value unchanged.
void Command(std::int32_t code, std::int32_t value) {
    if (auto* l = Lib()) l->Command(code, value);
}

// Any nonzero byte counts as true, so 0x80 and 1 both send 1; flag commands get no value other
// than 0 or 1.
std::int32_t Flag(orvex_bool b) { return b != 0 ? 1 : 0; }

}  // namespace

extern "C" {

void SetLibWave(float frequency_hz, float amplitude_vpp, const char* file_name) {
    if (auto* l = Lib()) l->SetLibWave(frequency_hz, amplitude_vpp, file_name);
}
void SetSweep(float start_hz, float stop_hz, float amplitude_vpp, float sweep_time_s) {
    if (auto* l = Lib()) l->SetSweep(start_hz, stop_hz, amplitude_vpp, sweep_time_s);
}
void SetGen(int32_t waveform, float frequency_hz, float amplitude_vpp) {
    if (auto* l = Lib()) l->SetGen(waveform, frequency_hz, amplitude_vpp);
}
void StopGen(void) {
    if (auto* l = Lib()) l->StopGen();
}
void StartGen(void) {
    if (auto* l = Lib()) l->StartGen();
}
void ReadCh2(int32_t* buffer) {
    if (auto* l = Lib()) l->ReadCh2(buffer);
}
void ReadCh1(int32_t* buffer) {
    if (auto* l = Lib()) l->ReadCh1(buffer);
}
orvex_bool DataReady(void) {
    auto* l = Lib();
    // The ternary makes the one-byte C result exactly 0 or 1.
    return l && l->DataReady() ? 1 : 0;
}
void Coupling2(int32_t coupling) { Command(13, coupling); }
void Coupling1(int32_t coupling) { Command(12, coupling); }
void TrgEdge(int32_t edge) { Command(11, edge); }
void TrgSource(int32_t source) { Command(10, source); }
void TrgLevel(int32_t level) { Command(9, level); }
void TrgOn(orvex_bool on) { Command(8, Flag(on)); }
void YPosition2(int32_t position) { Command(7, position); }
void YPosition1(int32_t position) { Command(6, position); }
void SingleOn(orvex_bool on) { Command(5, Flag(on)); }
void RunOn(orvex_bool on) { Command(4, Flag(on)); }
void Time(int32_t timebase_index) { Command(3, timebase_index); }
void Voltage2(int32_t volts_index) { Command(2, volts_index); }
void Voltage1(int32_t volts_index) { Command(1, volts_index); }
void Stop_Orvex(void) {
    if (auto* l = Lib()) l->Stop();
}
orvex_bool Start_Orvex(void) {
    auto* l = Lib();
    return l && l->Start() ? 1 : 0;
}
void Show_Orvex(orvex_bool show) { Command(14, Flag(show)); }
orvex_bool GetSettings(int32_t* buffer) {
    // The buffer is written only by GetSettings, so with no mapped instance it stays as the caller
    // left it.
    auto* l = Lib();
    return l && l->GetSettings(buffer) ? 1 : 0;
}

}  // extern "C"
