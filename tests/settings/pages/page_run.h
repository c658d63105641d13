// The wizard run as a user runs it, `pocket run --virtual-time --script`, on
// preferences put into the device's registry first; then what Finish stored.
#pragma once
#include <string>
#include <vector>

#include "support/device_fixture.h"
#include "support/named_cases.h"

namespace pocket::testing {

// Registry keys as `pocket reg` names them, quoted for the shell.
#define PREFS "'HKCU\\Software\\Velmor\\Almanor4' "
#define PREFS_CAV "'HKCU\\Software\\Velmor\\Almanor4\\CAV' "
#define PREFS_TV "'HKCU\\Software\\Velmor\\Almanor4\\TV' "
#define PREFS_CV "'HKCU\\Software\\Velmor\\Almanor4\\CV' "
#define PREFS_AV "'HKCU\\Software\\Velmor\\Almanor4\\AV' "
#define PREFS_COLORS "'HKCU\\Software\\Velmor\\Almanor4\\Colors' "

// One value after the run: `reg get` of "KEY VALUE" prints `data` (a DWORD in
// decimal, a string as is); a null `data` means the value is absent.
struct Expected {
  const char* value;
  const char* data;
};

struct PageRunCase {
  const char* name;
  std::vector<const char*> seed;  // `pocket reg set` arguments
  const char* script;             // run in tabbed mode
  std::vector<Expected> stored;
};

class PageRun : public DeviceTest {
 protected:
  void SetUp() override;
  // Seeds the registry, runs the script in tabbed mode; `pocket run`'s exit code.
  int Run(const PageRunCase& c, std::string* err = nullptr);
  // Compares every expected value with what the registry holds.
  void CheckStored(const std::vector<Expected>& stored);
};

// A table of page runs: each file instantiates it with its own cases.
class PageRuns : public PageRun, public ::testing::WithParamInterface<PageRunCase> {};

}  // namespace pocket::testing
