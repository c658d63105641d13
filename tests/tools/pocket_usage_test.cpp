// `pocket` as users of command lines expect it: help at every level, usage
// errors that exit 2 and name the nearest command or option, global options
// after the command, and a device made only on purpose or on the default
// device's first use.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/device_fixture.h"
#include "support/named_cases.h"

namespace pocket {
namespace {

namespace fs = std::filesystem;

// One instance of the parameterized test; `name` labels the instance.
struct UsageCase {
  const char* name;
  // A shell line; {pocket} is the binary, {device} the test's device, {scratch}
  // a folder of the test's own that holds no device.
  const char* line;
  // The expected exit code of the shell line. Run gives -1 when the shell did not exit normally,
  // which matches no row.
  int exit;
  // The patterns are searched, not fully matched, so exact output needs ^ and $. "^$" demands
  // empty output.
  const char* out;  // a pattern standard output must contain
  const char* err;  // a pattern standard error must contain ("" when it stays empty)
};

// Empty device names are usage errors (2), while a folder with no device is a failure (1).
// "--json" after NoSuch must not be read as pocket's option, since words after run's program
// belong to that program. The last row unsets POCKET_DEVICE and points XDG_DATA_HOME at scratch,
// so a default device must appear there.
const UsageCase kUsageCases[] = {
    {"Version", "{pocket} --version", 0, R"(^pocket \d+\.\d+\.\d+\n$)", ""},
    {"HelpOfACommand", "{pocket} help reg set", 0, R"(pocket reg set [\s\S]*--dword[\s\S]*Exit codes: 0 success)", ""},
    {"HelpOfAnUnknownCommand", "{pocket} help reg gte", 2, "^$", R"(^pocket: reg: unknown command 'gte' \(did you mean 'get'\?\)\n$)"},
    {"BareGroupListsItsCommands", "{pocket} --device {device} reg", 0, R"(export[\s\S]*import[\s\S]*get[\s\S]*set[\s\S]*delete)", ""},
    {"BarePocketListsTheCommands", "{pocket}", 0, R"(journal[\s\S]*notify[\s\S]*run)", ""},
    {"EveryHelpStatesTheExitCodes", "{pocket} notify fire --help", 0, "Exit codes: 0 success, 1 the command failed, 2 usage error", ""},
    {"MistypedCommand", "{pocket} --device {device} jurnal", 2, "^$", R"(^pocket: unknown command 'jurnal' \(did you mean 'journal'\?\)\n$)"},
    {"MistypedSubcommand", "{pocket} --device {device} reg gte HKCU", 2, "^$", R"(^pocket: reg: unknown command 'gte' \(did you mean 'get'\?\))"},
    {"UnknownCommand", "{pocket} --device {device} frobnicate", 2, "^$",
     R"(^pocket: unknown command 'frobnicate' \(see pocket --help\)\n$)"},
    {"MistypedOption", "{pocket} --device {device} ps --jsno", 2, "^$", R"(^pocket: ps: unknown option '--jsno' \(did you mean '--json'\?\))"},
    {"MistypedRunOption", "{pocket} --device {device} run --headles ALSettings", 2, "^$", R"(^pocket: run: unknown option '--headles' \(did you mean '--headless'\?\))"},
    {"MissingArgument", "{pocket} --device {device} reg get", 2, "^$", R"(^pocket: reg get: .*key.* \(see pocket reg get --help\)\n$)"},
    {"BadValue", "{pocket} --device {device} run --scale 9", 2, "^$", R"(^pocket: run: .*--scale)"},
    {"GlobalOptionAfterTheCommand", "{pocket} ps --device {device} --json", 0, R"(^\[\]\n$)", ""},
    {"RunKeepsTheWordsAfterItsProgram", "{pocket} --device {device} run --headless --virtual-time NoSuch --json x", 1,
     "^$", R"(^pocket: run: no program NoSuch on the device\n$)"},
    {"RunTakesGlobalOptionsToo", "{pocket} run --device {device} --headless NoSuch", 1, "^$",
     R"(^pocket: run: no program NoSuch on the device\n$)"},
    {"NoDeviceInAFolder", "{pocket} --device {scratch}/no/such/dir ps", 1, "^$",
     R"(^pocket: no device in \S+/no/such/dir \(make one with: pocket --device \S+/no/such/dir init\)\n$)"},
    {"NoDeviceNamedByTheEnvironment", "POCKET_DEVICE={scratch} {pocket} clock get", 1, "^$", R"(^pocket: no device in )"},
    {"EmptyDeviceName", "{pocket} --device '' ps", 2, "^$", R"(^pocket: .*device folder is empty)"},
    {"EmptyDeviceVariable", "POCKET_DEVICE= {pocket} ps", 2, "^$", R"(^pocket: .*POCKET_DEVICE.*empty)"},
    {"InitRefusesAFolderOfOtherFiles", "touch {scratch}/letter && {pocket} --device {scratch} init", 1, "^$",
     R"(^pocket: init: \S+ is not empty and holds no device; name a new or empty folder\n$)"},
    {"InitMakesANewFolderADevice", "{pocket} --device {scratch}/new init && {pocket} --device {scratch}/new ps --json", 0,
     R"(^device \S+/new\n\[\]\n$)", ""},
    {"TheDefaultDeviceIsMadeOnFirstUse",
     "env -u POCKET_DEVICE XDG_DATA_HOME={scratch} {pocket} clock get && test -f {scratch}/pocket/default/store.db", 0,
     R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\n$)", ""},
};

class PocketUsage : public testing::DeviceTest, public ::testing::WithParamInterface<UsageCase> {
 protected:
  // Runs the case's line in a shell; its exit code, with what it printed.
  int Run(std::string line, std::string& out, std::string& err) {
    // A folder inside the test's device that itself holds no device.
    const fs::path scratch = device() / "scratch";
    fs::create_directories(scratch);
    // Each search restarts from the beginning, so a value must not contain its own placeholder.
    for (auto [placeholder, value] : {std::pair<std::string, std::string>{"{pocket}", testing::BinaryPath("pocket")},
                                      {"{device}", device().string()},
                                      {"{scratch}", scratch.string()}})
      for (size_t at = line.find(placeholder); at != std::string::npos; at = line.find(placeholder))
        line.replace(at, placeholder.size(), value);
    const fs::path outFile = device() / "usage.out", errFile = device() / "usage.err";
    // The parentheses make the redirections cover every command chained with &&. Input comes from
    // /dev/null so no command can wait on a terminal.
    const std::string command =
        "(" + line + ") >'" + outFile.string() + "' 2>'" + errFile.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    out = Read(outFile);
    err = Read(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  // Yields an empty string when the file was never written.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_P(PocketUsage, AnswersAsCommandLinesDo) {
  const UsageCase& c = GetParam();
  std::string out, err;
  EXPECT_EQ(Run(c.line, out, err), c.exit) << "out: " << out << "\nerr: " << err;
  EXPECT_TRUE(std::regex_search(out, std::regex(c.out))) << "out: " << out;
  // An empty err pattern means standard error must be empty.
  if (*c.err)
    EXPECT_TRUE(std::regex_search(err, std::regex(c.err))) << "err: " << err;
  else
    EXPECT_EQ(err, "");
}

// One test per row of kUsageCases.
INSTANTIATE_TEST_SUITE_P(Cases, PocketUsage, ::testing::ValuesIn(kUsageCases), testing::CaseName());

}  // namespace
}  // namespace pocket
