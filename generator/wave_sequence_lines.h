// The Wave Sequence player's text: step lines of TAB-separated fields, the
// serial line receiver and the checks a script file passes before it is
// shown. Pure functions over text.
//
// A step line: function, frequency (Hz), amplitude (Vpp), time (s) and,
// when the function field holds a "4", a library file name. Commas count as
// decimal points (the first five of a line); up to five blanks are removed
// from each field; a field keeps 20 characters, a line 100.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace seq {

// A memo line shorter than this is no step: it ends the script.
constexpr std::size_t kMinStepLine = 9;
constexpr std::size_t kMaxLine = 100;
constexpr std::size_t kMaxField = 20;
constexpr int kMaxCommas = 5;
constexpr int kMaxBlanks = 5;
// Received characters kept while waiting for the end of a line.
constexpr std::size_t kMaxReceived = 80;
// A script file larger than this is refused (80,000 steps of full-length
// lines stay below it).
constexpr std::size_t kMaxScriptBytes = std::size_t(8) << 20;

struct StepFields {
    std::string function, frequency, amplitude, time;
    // Field 5, only taken when `function` holds a "4"; empty otherwise.
    std::string library;
};

// The fields of a step line; nullopt when it has fewer than four fields
// (a separator is missing).
std::optional<StepFields> SplitStepLine(std::string_view line);

// A field as a number: an optional sign, digits with one decimal point and
// an optional exponent, nothing else; nullopt for anything else (also an
// empty field, infinities and NaN).
std::optional<double> FieldNumber(std::string_view field);

struct StepValues {
    double function = 0, frequency = 0, amplitude = 0, time = 0;
};
// The four numbers of a step, or the index 0..3 of the first field that is
// not a number in `badField`.
std::optional<StepValues> ConvertStep(const StepFields& f, int* badField = nullptr);

// The waveform of a function value: rounded to the nearest integer, halves
// to the even neighbour; values far outside any waveform give -1.
int FunctionCode(double function);

// Step time in ms for the step timer: t x 1000 rounded to the nearest
// integer, at least 1 ms for a positive time, at most about 24 days; 0 for
// a time that is not positive (such a time sets no interval).
int StepIntervalMs(double seconds);
// The countdown shown for a step: the time rounded to whole seconds, kept
// within the 32-bit range.
int CountdownSeconds(double seconds);

// A library name received from outside (the serial line): taken only as
// a plain file name, which is looked up in the lib folders alone.
bool IsPlainFileName(std::string_view name);

// Lines received on the serial port. CR or LF ends a line (CR LF gives a
// line and an empty one); lines shorter than kMinStepLine are dropped, so
// line ends of either kind and blank lines never end a script. A line that
// grows past kMaxReceived characters is dropped whole, and reception goes
// on with the next line.
class LineReceiver {
public:
    // Takes received bytes; returns the step lines they completed.
    std::vector<std::string> Take(std::string_view bytes);
    void Clear() {
        buffer_.clear();
        dropping_ = false;
    }
    const std::string& Pending() const { return buffer_; }

private:
    std::string buffer_;
    bool dropping_ = false;
};

// Why a script file's bytes are refused, or nullopt when they are a text.
enum class ScriptRefusal { TooLarge, Binary };
std::optional<ScriptRefusal> CheckScriptText(std::string_view bytes);
// The lines of a script text (CR LF, LF or CR end a line).
std::vector<std::string> ScriptLines(std::string_view text);

}  // namespace seq
