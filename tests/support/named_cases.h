// Parameterised cases that carry a `name`: gtest shows that name, in the
// test's name and wherever it prints the case, instead of the case's bytes.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pocket::testing {

// Found by gtest beside cases declared in this namespace (shared fixtures'
// cases) and, through the declaration below, in a test file's anonymous one.
template <class Case>
  requires requires(const Case& c) { std::string(c.name); }
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// INSTANTIATE_TEST_SUITE_P(..., CaseName()): each test named after its case.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

namespace {
using ::pocket::testing::PrintTo;
}  // namespace

}  // namespace pocket::testing
