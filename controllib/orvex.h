/* The Orvex control library: lets another program start Lumetra, set its
 * oscilloscope and function generator, and read its newest two-channel
 * record. Link with -lorvex (pkg-config orvex).
 *
 * Types: int32_t and float as declared; orvex_bool is one byte: any nonzero
 * argument counts as true, results are exactly 0 or 1.
 *
 * Scope commands (Voltage1 .. Coupling2, Show_Orvex) are carried out by
 * Lumetra as presses of its own front-panel buttons; their values are
 * limited there:
 *   volts/div index 0..5: 3 V, 1 V, 0.3 V, 0.1 V, 30 mV, 10 mV (x1 probe)
 *   timebase index 0..16: 500 ms, 200 ms, 100 ms, 50 ms, 20 ms, 10 ms, 5 ms,
 *     2 ms, 1 ms, 0.5 ms, 0.2 ms, 0.1 ms, 50 us, 20 us, 10 us, 5 us, 2 us
 *   positions -128..127, trigger level 0..254, coupling 0 AC, 1 DC, 2 GND,
 *   trigger source 0 CH1, 1 CH2, edge 0 falling, else rising.
 * After Start_Orvex started Lumetra, a command returns once Lumetra has
 * taken it (or, at the latest, after about ten seconds). Otherwise, while
 * Lumetra runs, a command first waits until the previous one was taken and
 * then returns at once. Commands from several threads are carried out one
 * after the other; the other calls never wait for a command of another
 * thread.
 *
 * Generator requests (SetGen, SetSweep, SetLibWave, StartGen, StopGen)
 * return at once; Lumetra applies them within about 50 ms. Frequencies,
 * amplitudes and times are passed as thousandths (rounded, halves to even).
 *
 * Records: DataReady is true when Lumetra published a record since the
 * last ReadCh1/ReadCh2. Each read fills 4099 int32_t: sample rate (S/s),
 * full scale (mV, eight divisions), ground code, then 4096 codes of 0..255
 * (32 codes per division). Reading either channel clears DataReady, so read
 * both after one DataReady for one record.
 *
 * Shared memory: three POSIX shared memory objects of the current user,
 * "/orvex-<uid>-QuorraData", "/orvex-<uid>-FenrixData" and
 * "/orvex-<uid>-ShareDSOData" (with "-<suffix>" appended when the
 * environment variable LUMETRA_SHM_SUFFIX is set), of 32-bit slots. Besides
 * the command, status, request and record slots, "QuorraData" carries:
 *   slot 90: Lumetra's process id while its bridge runs, else 0;
 *   slot 91: Lumetra's heartbeat, the monotonic clock in milliseconds (low
 *            32 bits), renewed every 10 ms;
 *   slot 92: close request: the process id of the Lumetra asked to close.
 * Lumetra counts as running while that process exists and its heartbeat is
 * at most five seconds old. "ShareDSOData" slot 8199 counts records: odd
 * while one is being written.
 *
 * Start_Orvex runs the program named by the environment variable
 * LUMETRA_PROGRAM (an absolute path), else "lumetra" beside this library,
 * else the installed one, and returns once it is there to take commands
 * (at most about ten seconds). While the program it started runs, it
 * starts no second one and returns false. */
#ifndef ORVEX_H
#define ORVEX_H

#include <stdint.h>

#if defined(__GNUC__)
#define ORVEX_API __attribute__((visibility("default")))
#else
#define ORVEX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef uint8_t orvex_bool;

/* Generator */
ORVEX_API void SetLibWave(float frequency_hz, float amplitude_vpp, const char* file_name);
ORVEX_API void SetSweep(float start_hz, float stop_hz, float amplitude_vpp, float sweep_time_s);
ORVEX_API void SetGen(int32_t waveform, float frequency_hz, float amplitude_vpp); /* 1 sine, 2 square, 3 triangle */
ORVEX_API void StopGen(void);
ORVEX_API void StartGen(void);

/* Records: buffers of 4099 int32_t */
ORVEX_API void ReadCh2(int32_t* buffer);
ORVEX_API void ReadCh1(int32_t* buffer);
ORVEX_API orvex_bool DataReady(void);

/* Scope */
ORVEX_API void Coupling2(int32_t coupling);
ORVEX_API void Coupling1(int32_t coupling);
ORVEX_API void TrgEdge(int32_t edge);
ORVEX_API void TrgSource(int32_t source);
ORVEX_API void TrgLevel(int32_t level);
ORVEX_API void TrgOn(orvex_bool on);
ORVEX_API void YPosition2(int32_t position);
ORVEX_API void YPosition1(int32_t position);
ORVEX_API void SingleOn(orvex_bool on);
ORVEX_API void RunOn(orvex_bool on);
ORVEX_API void Time(int32_t timebase_index);
ORVEX_API void Voltage2(int32_t volts_index);
ORVEX_API void Voltage1(int32_t volts_index);

/* Program */
ORVEX_API void Stop_Orvex(void);
ORVEX_API orvex_bool Start_Orvex(void);
ORVEX_API void Show_Orvex(orvex_bool show);
/* Front-panel state into 11 int32_t: CH1 and CH2 volts/div index, timebase
 * index, CH1 and CH2 position, CH1 and CH2 coupling, trigger on, source,
 * edge, level. False (buffer untouched) unless Start_Orvex started Lumetra. */
ORVEX_API orvex_bool GetSettings(int32_t* buffer);

#ifdef __cplusplus
}
#endif

#endif
