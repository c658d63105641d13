// First-start defaults of a device. Each service that owns defaults adds one
// row to the table in device_init.cpp.
#pragma once
#include <span>

namespace pocket::device {

struct InitStep {
  const char* name;
  bool (*run)();
};

std::span<const InitStep> InitSteps();

}  // namespace pocket::device
