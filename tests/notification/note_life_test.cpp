// One alarm note's life, end to end: written in the editor, fired, shown
// with its alarm, snoozed, fired again and dismissed. The journal tells it.
#include <gtest/gtest.h>

#include <ALResources.h>
#include <nled.h>

#include <chrono>
#include <thread>

#include <editor_binding.h>
#include "monitor_fixture.h"
#include "user/message_loop.h"

namespace pocket::testing {
namespace {

using namespace std::chrono_literals;

// One line of the story: who, what, and what it is about; `times` repeats
// the same line.
struct StoryLine {
  std::string program;
  std::string event;
  std::string about;
  int times = 1;
  bool operator==(const StoryLine&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StoryLine& line) {
  return out << line.program << ' ' << line.event << ' ' << line.about << " x" << line.times;
}

const std::set<std::string> kTold = {"db.create", "db.write", "db.delete", "file.write", "file.delete",
                                     "notify.set", "notify.fire", "process.start", "process.exit",
                                     "light.set", "sound.play", "notify.handled"};

std::string About(const journal::Entry& e) {
  const json& f = e.fields;
  if (e.event == "notify.set" || e.event == "notify.fire") return f["application"].get<std::string>() + " " +
                                                                   f["arguments"].get<std::string>();
  if (e.event == "light.set") return f["mode"] == 2 ? "blink" : "off";
  if (e.event == "sound.play") return f["file"];
  if (e.event == "process.start") return f["arguments"];
  if (e.event.starts_with("db.")) return f["database"];
  return "";
}

std::vector<StoryLine> Story() {
  std::vector<StoryLine> story;
  for (const journal::Entry& e : journal::Read()) {
    if (!kTold.count(e.event)) continue;
    StoryLine line{e.program == "pocket" || e.program == "ALNotification.exe" ? e.program : "editor", e.event,
                   About(e)};
    if (!story.empty() && story.back().program == line.program && story.back().event == line.event &&
        story.back().about == line.about)
      ++story.back().times;
    else
      story.push_back(line);
  }
  return story;
}

class NoteLife : public MonitorTest {
 protected:
  // Writes one stroke in the new-note editor and saves it.
  void WriteNote() {
    PFN_CreateAlarmNoteExtern createAlarmNote = nullptr;
    HMODULE editor = BindEditorLibrary(EDITOR_CREATE_ALARM_NOTE, &createAlarmNote);
    ASSERT_TRUE(editor && createAlarmNote);
    int step = 0;
    user::SetIdleHook([&] {
      HWND dialog = GetActiveWindow();
      HWND ink = GetDlgItem(dialog, 203);
      if (step++ == 0) {
        SendMessageW(ink, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
        SendMessageW(ink, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, 60));
        SendMessageW(ink, WM_LBUTTONUP, 0, MAKELPARAM(120, 30));
        PostMessageW(dialog, WM_NULL, 0, 0);
      } else {
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
      }
    });
    EXPECT_EQ(createAlarmNote(0), IDOK);
    user::SetIdleHook(nullptr);
    FreeLibrary(editor);
  }

  // Fires what is due by `until` (the monitor under virtual time when asked);
  // once the note is on screen and the journal holds `before` of it, sends
  // the note `command`.
  void FireAndAnswer(const std::string& until, bool virtualTime, WORD command, const std::function<bool()>& before) {
    if (virtualTime) setenv("POCKET_VIRTUAL_TIME", "1", 1);
    std::thread fire([&] { Must("notify fire --until '" + until + "' --wait"); });
    HWND note = nullptr;
    // A bound far above any load, so only a lost note ends the wait.
    const auto giveUp = std::chrono::steady_clock::now() + 120s;
    while (!(note && before()) && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(10ms);
      note = FindWindowW(L"#32770", L"Alarm Note");
    }
    EXPECT_NE(note, nullptr);
    PostMessageW(note, WM_COMMAND, command, 0);
    fire.join();
    unsetenv("POCKET_VIRTUAL_TIME");
  }

  size_t LightEvents(int mode) const {
    size_t count = 0;
    for (const journal::Entry& e : Events("light.set")) count += e.fields["mode"] == mode;
    return count;
  }

  std::string PendingStart() {
    for (const json& n : Notifications())
      if (n["application"] == "ALNotification.exe" && n["status"] == "pending") return n["start"];
    return "";
  }
};

TEST_F(NoteLife, ReadsLikeAStory) {
  journal::Clear();
  WriteNote();
  const json notes = Records("AlmanorAN");
  ASSERT_EQ(notes.size(), 1u);
  const std::string note = "AlarmNote " + notes[0]["oid"].dump();

  // Left alone under virtual time until the alarm gave up (its last play
  // puts the light out), then snoozed.
  FireAndAnswer(PendingStart(), true, IDM_SNOOZE_5_MINUTES, [&] { return LightEvents(NLED_OFF) == 1; });
  // Dismissed as soon as its alarm started, five seconds before its first play.
  FireAndAnswer(PendingStart(), false, IDOK, [&] { return LightEvents(NLED_BLINK) == 2; });

  const std::string alarm = "\\Windows\\Alarm1.wav";
  const std::vector<StoryLine> expected = {
      {"editor", "db.create", "AlmanorAN"},
      {"editor", "db.write", "AlmanorAN"},
      {"editor", "file.write", ""},
      {"editor", "db.write", "AlmanorAN"},
      {"editor", "notify.set", "ALNotification.exe " + note},
      {"pocket", "notify.fire", "ALNotification.exe " + note},
      {"ALNotification.exe", "process.start", note},
      {"ALNotification.exe", "light.set", "blink"},
      {"ALNotification.exe", "sound.play", alarm, 26},
      {"ALNotification.exe", "notify.handled", ""},
      {"ALNotification.exe", "light.set", "off"},
      {"ALNotification.exe", "notify.set", "ALNotification.exe " + note},
      {"ALNotification.exe", "light.set", "off"},
      {"ALNotification.exe", "db.write", "AlmanorAN"},
      {"ALNotification.exe", "notify.handled", ""},
      {"ALNotification.exe", "process.exit", ""},
      {"pocket", "notify.fire", "ALNotification.exe " + note},
      {"ALNotification.exe", "process.start", note},
      {"ALNotification.exe", "light.set", "blink"},
      {"ALNotification.exe", "light.set", "off"},
      {"ALNotification.exe", "db.write", "AlmanorAN"},
      {"ALNotification.exe", "notify.handled", ""},
      {"ALNotification.exe", "process.exit", ""},
  };
  EXPECT_EQ(Story(), expected);
  EXPECT_EQ(PendingStart(), "");
}

}  // namespace
}  // namespace pocket::testing
