// Parameterised checks over the variants of a vector routine: one test per
// variant, named for its instruction set, skipped (not passed) on a
// processor without that set.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "common/cpu_features.h"

namespace cpu {
// Failure messages name the variant by its instruction set.
template <class Fn>
void PrintTo(const Variant<Fn>& v, std::ostream* os) {
    *os << Name(v.needs);
}
}  // namespace cpu

template <class Fn>
class VariantTest : public testing::TestWithParam<cpu::Variant<Fn>> {
protected:
    void SetUp() override {
        if (!cpu::Has(this->GetParam().needs))
            GTEST_SKIP() << "this processor has no " << cpu::Name(this->GetParam().needs);
    }
    Fn Variant() const { return this->GetParam().fn; }
};

template <class Fn>
std::vector<cpu::Variant<Fn>> VariantsOf(std::span<const cpu::Variant<Fn>> list) {
    return {list.begin(), list.end()};
}

// The plain variant, the last of every list: the reference of the others.
template <class Fn>
Fn PlainOf(std::span<const cpu::Variant<Fn>> list) {
    return list.back().fn;
}

struct VariantName {
    template <class Fn>
    std::string operator()(const testing::TestParamInfo<cpu::Variant<Fn>>& info) const {
        return cpu::Name(info.param.needs);
    }
};
