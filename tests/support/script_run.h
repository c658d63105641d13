// A device program run headless under virtual time with a script, as the
// scripted tests of the demonstration program and the gallery run theirs:
// what it journalled on its status line and what `pocket run` said.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "support/device_fixture.h"

namespace pocket::testing {

// A script, the exit code of `pocket run`, the status lines written and the
// error said after "FILE:" (empty: none).
struct ScriptCase {
  const char* steps;
  int code;
  std::vector<std::string> statuses;
  std::string error;
};

class ScriptRunTest : public DeviceTest {
 protected:
  // `program`: a binary built next to pocket; `statusEvent`: the journal
  // event carrying its status line's text.
  ScriptRunTest(std::string program, std::string statusEvent)
      : program_(std::move(program)), status_event_(std::move(statusEvent)) {}

  std::filesystem::path StepsFile() const { return device() / "steps.script"; }
  // `options` go to `pocket run`, `arguments` to the program.
  int RunScript(const std::filesystem::path& script, std::string* err, const std::string& options = "",
                const std::string& arguments = "");
  int RunSteps(const std::string& steps, std::string* err, const std::string& options = "",
               const std::string& arguments = "");
  std::vector<std::string> Statuses() const;
  // Runs the case on a cleared journal and compares all it names.
  void Check(const ScriptCase& c);

 private:
  std::string program_;
  std::string status_event_;
};

}  // namespace pocket::testing
