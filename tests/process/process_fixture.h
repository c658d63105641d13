// A fresh device with the test probe installed, and waits for what other
// processes write to the journal.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "kernel/journal.h"
#include "support/device_fixture.h"

namespace pocket::testing {

class ProcessTest : public DeviceTest {
 protected:
  void SetUp() override;

  // Installs the probe program (see probe.cpp) at a device path.
  void InstallProbe(const wchar_t* devicePath);
  // The first journal entry matching, waiting up to a few seconds for it.
  std::optional<journal::Entry> WaitForEntry(const std::function<bool(const journal::Entry&)>& match);
  std::optional<journal::Entry> WaitForEvent(const std::string& event, int64_t pid);
  // Entries of one event, in order.
  std::vector<journal::Entry> Entries(const std::string& event);
};

}  // namespace pocket::testing
