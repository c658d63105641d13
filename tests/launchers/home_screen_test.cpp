// The device's home screen: the shortcut files `pocket init` places, the
// shell reading and following them, the icons it reads from program files,
// and the Programs screen driven by scripts as a user taps it.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <Almanor.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/device.h"
#include "process_fixture.h"
#include "resources/icon_image.h"
#include "shell/shortcut.h"

namespace pocket::testing {
namespace {

namespace fs = std::filesystem;

// One shortcut text with the fields expected from it. When valid is false, the remaining fields
// are not read.
struct ParseCase {
  const char* text;
  bool valid;
  const wchar_t* program;
  const wchar_t* arguments;
  const wchar_t* iconFile;
  int iconIndex;
};

// The form is count#program arguments?iconFile,index. A quoted program may hold spaces, a trailing
// "\r\n" is dropped, and the icon part is optional (empty file, index 0). A text with no '#',
// nothing after it, or an unclosed quote gives no shortcut.
const ParseCase kParseCases[] = {
    {"45#\"\\Windows\\ALTabLauncher.exe\" 3?\\Windows\\ALTabLauncher.exe,-105", true,
     L"\\Windows\\ALTabLauncher.exe", L"3", L"\\Windows\\ALTabLauncher.exe", -105},
    {"21#\\Windows\\solitare.exe", true, L"\\Windows\\solitare.exe", L"", L"", 0},
    {"27#\\Windows\\iexplore.exe -home\r\n", true, L"\\Windows\\iexplore.exe", L"-home", L"", 0},
    {"0#\"\\Program Files\\A b\\x.exe\" one two?x.dll,2", true, L"\\Program Files\\A b\\x.exe", L"one two", L"x.dll", 2},
    // The count is not trusted; a '?' inside the quoted program is part of it.
    {"99#\"\\W\\what?.exe\"", true, L"\\W\\what?.exe", L"", L"", 0},
    {"\\Windows\\x.exe", false, L"", L"", L"", 0},
    {"12#", false, L"", L"", L"", 0},
    {"12#\"\\Windows\\unclosed.exe", false, L"", L"", L"", 0},
};

TEST(Shortcut, ParsesTheShellsForm) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE(c.text);
    // ASSERT here ends the whole test at the first case whose validity is wrong. SCOPED_TRACE
    // names the text that failed.
    std::optional<shell::Shortcut> shortcut = shell::ParseShortcut(c.text);
    ASSERT_EQ(shortcut.has_value(), c.valid);
    if (!shortcut) continue;
    EXPECT_EQ(shortcut->program, c.program);
    EXPECT_EQ(shortcut->arguments, c.arguments);
    EXPECT_EQ(shortcut->iconFile, c.iconFile);
    EXPECT_EQ(shortcut->iconIndex, c.iconIndex);
  }
}

TEST(Shortcut, WritesTheCountOfWhatFollowsTheHashAndReadsBack) {
  const shell::Shortcut shortcut{L"\\Windows\\ALTabLauncher.exe", L"3", L"\\Windows\\ALTabLauncher.exe", -105};
  const std::string text = shell::ShortcutText(shortcut);
  // The count 62 is the length of everything after the '#': the quoted program (28), " 3" (2), '?'
  // (1), the icon file (26) and ",-105" (5).
  EXPECT_EQ(text, "62#\"\\Windows\\ALTabLauncher.exe\" 3?\\Windows\\ALTabLauncher.exe,-105");
  EXPECT_EQ(std::to_string(text.size() - text.find('#') - 1), text.substr(0, text.find('#')));
  std::optional<shell::Shortcut> back = shell::ParseShortcut(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->arguments, L"3");
  EXPECT_EQ(back->iconIndex, -105);
}

class HomeScreenTest : public ProcessTest {
 protected:
  // Each test starts from a device on which `pocket init` has placed the programs and their
  // shortcuts.
  void SetUp() override {
    ProcessTest::SetUp();
    ASSERT_EQ(Pocket("init"), 0);
  }

  static std::string FileText(const std::wstring& devicePath) {
    // MapPath turns the device path into a host path. Reading in binary keeps the "\r\n" that
    // kShortcuts expects.
    std::ifstream in(*device::MapPath(devicePath), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Runs the home screen (`pocket run` without a program) with a script.
  int RunScript(const std::string& steps, std::string* err) {
    const fs::path script = device() / "home.script";
    std::ofstream(script) << steps;
    return Pocket("run --virtual-time --script '" + script.string() + "'", nullptr, err);
  }

  // What the programs started besides the home screen journalled, in name
  // order: programs started one after another may start up in either order.
  std::vector<std::string> Started() {
    // Programs.exe, the home screen itself, is left out. Each entry is "program arguments", so a
    // program started with no arguments ends in a space, as in "ALSettings.exe ".
    std::vector<std::string> started;
    for (const journal::Entry& e : journal::Read())
      if (e.event == "process.start" && e.program != "Programs.exe")
        started.push_back(e.program + " " + e.fields["arguments"].get<std::string>());
    std::sort(started.begin(), started.end());
    return started;
  }

  void WaitForStart(const std::string& program) {
    // This ASSERT returns only from this helper, so the calling test carries on after a failed
    // wait.
    ASSERT_TRUE(WaitForEntry([&](const journal::Entry& e) { return e.event == "process.start" && e.program == program; }))
        << program;
  }
};

// Name, then what the file holds. The tab numbers follow the stand-in main
// application's tabs (n - 2: Calendar, Tasks, Contacts, Notes, Search).
const std::pair<const wchar_t*, const char*> kShortcuts[] = {
    {L"Almanor Settings", "51#\"\\Windows\\ALSettings.exe\"?\\Windows\\ALSettings.exe,0\r\n"},
    {L"Calendar", "62#\"\\Windows\\ALTabLauncher.exe\" 2?\\Windows\\ALTabLauncher.exe,-107\r\n"},
    {L"Contacts", "62#\"\\Windows\\ALTabLauncher.exe\" 4?\\Windows\\ALTabLauncher.exe,-108\r\n"},
    {L"New Alarm Note", "62#\"\\Windows\\ALNewAlarmNote.exe\"?\\Windows\\ALNewAlarmNote.exe,-101\r\n"},
    {L"Notes", "62#\"\\Windows\\ALTabLauncher.exe\" 5?\\Windows\\ALTabLauncher.exe,-106\r\n"},
    {L"Search", "62#\"\\Windows\\ALTabLauncher.exe\" 6?\\Windows\\ALTabLauncher.exe,-110\r\n"},
    {L"Tasks", "62#\"\\Windows\\ALTabLauncher.exe\" 3?\\Windows\\ALTabLauncher.exe,-105\r\n"},
};

TEST_F(HomeScreenTest, InitPlacesTheShortcutsOfThePrograms) {
  std::vector<std::wstring> names;
  // The sorted stems must equal kShortcuts exactly, so an extra or missing file fails. The byte
  // counts leave out the trailing "\r\n": the settings entry counts 51.
  for (const fs::directory_entry& entry : fs::directory_iterator(*device::MapPath(L"\\Windows\\Start Menu\\Programs")))
    names.push_back(entry.path().stem().wstring());
  std::sort(names.begin(), names.end());
  std::vector<std::wstring> expected;
  for (const auto& [name, text] : kShortcuts) {
    expected.push_back(name);
    EXPECT_EQ(FileText(std::wstring(L"\\Windows\\Start Menu\\Programs\\") + name + L".lnk"), text) << text;
  }
  EXPECT_EQ(names, expected);
}

TEST_F(HomeScreenTest, IconsComeFromTheProgramFilesWithoutRunningThem) {
  struct IconCase {
    const wchar_t* file;
    int index;
    UINT extracted;
  };
  const IconCase cases[] = {
      {L"\\Windows\\ALTabLauncher.exe", -105, 1}, {L"\\Windows\\ALTabLauncher.exe", -110, 1},
      {L"\\Windows\\ALTabLauncher.exe", 0, 1},
      {L"\\Windows\\ALSettings.exe", 0, 1},       {L"\\Windows\\ALTabLauncher.exe", -102, 0},
      {L"\\Windows\\NoSuchProgram.exe", 0, 0},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.file)) + " " + std::to_string(c.index));
    HICON large = nullptr, small = nullptr;
    // A negative index names an icon by resource id and a non-negative one by position. An absent
    // id or a missing file extracts nothing, and the return value is the count extracted.
    ASSERT_EQ(ExtractIconExW(c.file, c.index, &large, &small, 1), c.extracted);
    if (!c.extracted) continue;
    for (auto [icon, size] : {std::pair{large, 32}, std::pair{small, 16}}) {
      const resources::IconImage* image = resources::IconFromHandle(icon);
      ASSERT_TRUE(image);
      EXPECT_EQ(image->width, size);
      // Drawn edge to edge where it stands: the middle is opaque.
      EXPECT_EQ(image->pixels[static_cast<size_t>(size / 2) * size + size / 2] >> 24, 0xFFu);
      DestroyIcon(icon);
    }
  }
  // Index -1 with no output handles asks for the number of icons in the file.
  EXPECT_EQ(ExtractIconExW(L"\\Windows\\ALTabLauncher.exe", -1, nullptr, nullptr, 0), 6u);
}

TEST_F(HomeScreenTest, TheShellFollowsAShortcutWithItsArgumentsFirst) {
  ASSERT_TRUE(shell::WriteShortcut(L"\\Windows\\Start Menu\\Probe.lnk", {L"\\Windows\\Probe.exe", L"exit 3", L"", 0}));
  SHELLEXECUTEINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpFile = L"\\Windows\\Start Menu\\Probe.lnk";
  info.lpParameters = L"more";
  // SEE_MASK_NOCLOSEPROCESS returns the process handle to wait on. The shortcut's own arguments
  // "exit 3" come before lpParameters, giving "exit 3 more".
  ASSERT_TRUE(ShellExecuteEx(&info));
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
  CloseHandle(info.hProcess);
  EXPECT_EQ(Started(), std::vector<std::string>{"Probe.exe exit 3 more"});

  info.lpFile = L"\\Windows\\Start Menu\\Missing.lnk";
  EXPECT_FALSE(ShellExecuteEx(&info));
  // A shortcut file that does not exist fails, and one process.refused entry records its path.
  std::vector<journal::Entry> refused = Entries("process.refused");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].fields["path"], "\\Windows\\Start Menu\\Missing.lnk");
}

TEST_F(HomeScreenTest, TappingTheWizardsAndATabsShortcutStartsThem) {
  std::string err;
  // The escape key ends the home screen. The script must succeed with exit code 0, and err is
  // shown when it does not.
  ASSERT_EQ(RunScript("tap-text \"Almanor Settings\"\n"
                      "tap-text \"Tasks\"\n"
                      "key escape\n",
                      &err),
            0)
      << err;
  ASSERT_TRUE(WaitForEntry([](const journal::Entry& e) { return e.event == "almanor.start"; }));
  WaitForStart("ALSettings.exe");
  // The wizard comes up in wizard mode; the tab launcher starts the main
  // application on the Tasks tab (launcher number 3, DefaultTab 1).
  EXPECT_TRUE(WaitForEntry([](const journal::Entry&) { return FindWindowW(L"ALWIZARD", L"Almanor Settings"); }));
  EXPECT_EQ(Started(), (std::vector<std::string>{"ALSettings.exe ", "ALTabLauncher.exe 3", "Almanor.exe "}));
  // Launcher number 3 reaches the main application as tab 1, which is the launcher number less 2.
  EXPECT_EQ(Entries("almanor.start").at(0).fields["tab"], 1);
}

TEST_F(HomeScreenTest, ATapOnAShortcutOfTheRunningApplicationShowsItsTab) {
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(L"\\Program Files\\Almanor\\Almanor.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, nullptr, &pi));
  ASSERT_TRUE(WaitForEvent("almanor.start", pi.dwProcessId));
  std::string err;
  // The application was started first, so the tap on Contacts (launcher 4) reaches the running
  // instance instead of starting another.
  ASSERT_EQ(RunScript("tap-text \"Contacts\"\nwait 1\nkey escape\n", &err), 0) << err;
  // The tab message is the launcher's last: once it is in, the one before it is too.
  ASSERT_TRUE(WaitForEntry([](const journal::Entry& e) {
    // Waiting only for the tab message is enough, because it is the launcher's last message.
    return e.event == "almanor.message" && e.fields["message"].get<unsigned>() == ALMANOR_MSG_TAB(4);
  }));
  std::vector<unsigned> received;
  for (const journal::Entry& e : Entries("almanor.message")) received.push_back(e.fields["message"].get<unsigned>());
  // The home screen was in front: the application comes forward, then shows Contacts.
  EXPECT_EQ(received, (std::vector<unsigned>{ALMANOR_MSG_FRONT, ALMANOR_MSG_TAB(4)}));
}

TEST_F(HomeScreenTest, ShortcutsBeyondTheScreenAreScrolledToAndStarted) {
  // Twelve extra names, "Zz Probe 10" to "Zz Probe 21", sort after the placed shortcuts, so
  // tapping number 21 needs the list scrolled. The exit argument shows which shortcut started.
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(shell::WriteShortcut(L"\\Windows\\Start Menu\\Programs\\Zz Probe " + std::to_wstring(10 + i) + L".lnk",
                                     {L"\\Windows\\Probe.exe", L"exit " + std::to_wstring(10 + i), L"", 0}));
  std::string err;
  ASSERT_EQ(RunScript("tap-text \"Zz Probe 21\"\nwait 1\ntap-text \"Almanor Settings\"\nkey escape\n", &err), 0) << err;
  WaitForStart("ALSettings.exe");
  WaitForStart("Probe.exe");
  EXPECT_EQ(Started(), (std::vector<std::string>{"ALSettings.exe ", "Probe.exe exit 21"}));
}

TEST_F(HomeScreenTest, AShortcutNameNotOnTheScreenStopsTheScript) {
  std::string err;
  // A tap-text whose name is not on the screen ends the run with a nonzero code, and the missing
  // name appears on the error output.
  EXPECT_NE(RunScript("tap-text \"Solitaire\"\n", &err), 0);
  EXPECT_NE(err.find("Solitaire"), std::string::npos) << err;
}

}  // namespace
}  // namespace pocket::testing
