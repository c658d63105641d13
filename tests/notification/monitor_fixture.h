// The notification monitor on a fresh device, run as the platform runs it
// (`pocket run ALNotification ...`, headless, under virtual time), with what
// it left in the journal, the notification list and the databases.
#pragma once
#include <windows.h>
#include <windbase.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "kernel/journal.h"
#include "support/device_fixture.h"

namespace pocket::testing {

using nlohmann::json;

class MonitorTest : public DeviceTest {
 protected:
  void SetUp() override;

  // Runs a device program with `arguments`, driven by `script` when one is
  // given; the exit code of `pocket run`.
  int RunProgram(const std::string& program, const std::string& arguments, const std::string& script = "",
                 std::string* err = nullptr);
  int RunMonitor(const std::string& arguments, const std::string& script = "", std::string* err = nullptr) {
    return RunProgram("ALNotification", arguments, script, err);
  }
  // `pocket` must succeed.
  std::string Must(const std::string& args);

  std::vector<journal::Entry> Events(const std::string& event) const;
  json Notifications();
  json Records(const std::string& database);
  void Import(const std::string& database, const json& records);
  // Takes a program or library off the installation table.
  void Uninstall(const char* devicePath);
  // Installs a test library of the build under a device path.
  void Install(const char* devicePath, const std::string& binary);

  // A note of the alarm-note database with the given properties (the ink
  // blob as bytes); its record identifier.
  CEOID AddNote(const std::vector<BYTE>* ink, const wchar_t* file = nullptr);
  // Ink of one short stroke.
  static std::vector<BYTE> SomeInk();
};

// Seconds between two journal times ("YYYY-MM-DD HH:MM:SS.mmm").
double SecondsBetween(const std::string& from, const std::string& to);

}  // namespace pocket::testing
