/*
 * Drives `pocket run` with a script on the fixture's device and reads the program's status lines
 * back from the journal; Check chains the steps: clear the journal, write the steps file, run,
 * compare.
 */
#include "support/script_run.h"

#include <fstream>

#include "kernel/journal.h"

namespace pocket::testing {

int ScriptRunTest::RunScript(const std::filesystem::path& script, std::string* err, const std::string& options,
                             const std::string& arguments) {
  return Pocket("run --headless --virtual-time " + options + " --script '" + script.string() + "' " +
                    BinaryPath(program_).string() + " " + arguments,
                nullptr, err);
}

int ScriptRunTest::RunSteps(const std::string& steps, std::string* err, const std::string& options,
                            const std::string& arguments) {
  // The temporary stream closes at the end of this statement, so the file is complete before
  // pocket reads it.
  std::ofstream(StepsFile()) << steps;
  return RunScript(StepsFile(), err, options, arguments);
}

std::vector<std::string> ScriptRunTest::Statuses() const {
  std::vector<std::string> texts;
  for (const auto& entry : journal::Read())
    if (entry.event == status_event_) texts.push_back(entry.fields["text"]);
  return texts;
}

void ScriptRunTest::Check(const ScriptCase& c) {
  SCOPED_TRACE(c.steps);
  journal::Clear();
  std::string err;
  EXPECT_EQ(RunSteps(c.steps, &err), c.code);
  EXPECT_EQ(Statuses(), c.statuses);
  // An expected error is the whole stderr: "pocket: ", the steps file's path, a colon, the case's
  // text and a newline; an empty one demands no stderr at all.
  EXPECT_EQ(err, c.error.empty() ? "" : "pocket: " + StepsFile().string() + ":" + c.error + "\n");
}

}  // namespace pocket::testing
