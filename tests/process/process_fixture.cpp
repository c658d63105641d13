/*
 * Sets up a fresh device with the probe installed at \Windows\Probe.exe, and reads the journal
 * that started programs write to. WaitForEntry rereads the whole journal every 10 ms for up to 10
 * seconds and returns the first match. WaitForEvent narrows that to one event and pid. Entries
 * collects every entry of one event in journal order, without waiting.
 */
#include "process_fixture.h"

#include <chrono>
#include <thread>

#include "process/programs.h"

namespace pocket::testing {

void ProcessTest::SetUp() {
  DeviceTest::SetUp();
  InstallProbe(L"\\Windows\\Probe.exe");
}

void ProcessTest::InstallProbe(const wchar_t* devicePath) {
  // A failed install fails the test through ASSERT, but that only returns from this helper, so the
  // caller carries on.
  ASSERT_TRUE(process::Install(devicePath, BinaryPath("pocket-probe")));
}

std::optional<journal::Entry> ProcessTest::WaitForEntry(const std::function<bool(const journal::Entry&)>& match) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    for (journal::Entry& entry : journal::Read())
      if (match(entry)) return std::move(entry);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

std::optional<journal::Entry> ProcessTest::WaitForEvent(const std::string& event, int64_t pid) {
  return WaitForEntry([&](const journal::Entry& e) { return e.event == event && e.pid == pid; });
}

std::vector<journal::Entry> ProcessTest::Entries(const std::string& event) {
  std::vector<journal::Entry> found;
  for (journal::Entry& entry : journal::Read())
    if (entry.event == event) found.push_back(std::move(entry));
  return found;
}

}  // namespace pocket::testing
