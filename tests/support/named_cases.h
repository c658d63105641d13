// Parameterised cases that carry a `name`: gtest shows that name, in the
// test's name and wherever it prints the case, instead of the case's bytes.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pocket::testing {
// The anonymous namespace the test files keep their cases in, so that gtest
// finds PrintTo beside them.
namespace {

template <class Case>
  requires requires(const Case& c) { std::string(c.name); }
[[maybe_unused]] void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// INSTANTIATE_TEST_SUITE_P(..., CaseName()): each test named after its case.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace
}  // namespace pocket::testing
