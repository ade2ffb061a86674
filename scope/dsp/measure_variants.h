// The phase measurement's vector routine with its variants: the program runs
// the widest one the processor has; checks call each variant and compare it
// with the plain one, and benchmarks time each variant.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/cpu_features.h"

namespace measure {

// The prepared record (weights, interpolation steps), filled from a store.
struct PhaseWork;
// Ten correlation values c(10 q) .. c(10 q + 9) of the prepared record.
using CorrelateTenFn = void (*)(const PhaseWork& work, int q, std::int64_t* c);
std::span<const cpu::Variant<CorrelateTenFn>> CorrelateTenVariants();

// Phase (scope/measure_core.h) with the given variant. A record with values
// beyond byte codes takes the plain variant whichever is given.
std::optional<double> PhaseWith(CorrelateTenFn variant, const std::int32_t* store);
// The correlation values behind it, c(10 q) .. c(10 q + 9) for `groups`
// groups of ten lags from q = `firstGroup` (q up to 1999).
std::vector<std::int64_t> PhaseCorrelationWith(CorrelateTenFn variant, const std::int32_t* store, int firstGroup,
                                               int groups);

}  // namespace measure
