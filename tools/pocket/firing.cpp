#include "firing.h"

#include <notify.h>

#include "kernel/journal.h"
#include "launch.h"
#include "notify/service.h"

namespace pocket::cli {
namespace {

void Collect(std::vector<process::Started>& started, std::optional<process::Started> one) {
  if (one) started.push_back(*one);
}

// The platform's own reminder: title, text, the sound it plays and whether
// the light blinks.
void Remind(const notify::Registration& r) {
  journal::Record("notify.reminder", {{"handle", r.handle},
                                      {"application", r.application},
                                      {"title", r.title},
                                      {"text", r.text},
                                      {"sound", (r.actionFlags & PUN_SOUND) ? r.sound : ""},
                                      {"light", (r.actionFlags & PUN_LED) != 0}});
}

}  // namespace

std::vector<process::Started> FireDue(int64_t untilMs) {
  std::vector<process::Started> started;
  for (const notify::Registration& r : notify::Due(untilMs)) {
    if (!notify::MarkFired(r.handle)) continue;
    journal::Record("notify.fire", {{"handle", r.handle}, {"application", r.application}, {"arguments", r.arguments}});
    // A timed trigger starts its application; the other kinds are reminders.
    if (r.type == CNT_TIME) Collect(started, Launch(r.application, r.arguments, false));
    else Remind(r);
  }
  return started;
}

std::vector<process::Started> RunSyncEnd() {
  std::vector<process::Started> started;
  for (const notify::Registration& r : notify::ForEvent(NOTIFICATION_EVENT_SYNC_END)) {
    // CeRunAppAtEvent starts name the event; a trigger brings its own arguments.
    std::string arguments = r.runAtEvent || r.arguments.empty() ? "AppRunAfterSync" : r.arguments;
    journal::Record("notify.fire", {{"handle", r.handle}, {"application", r.application}, {"arguments", arguments}});
    Collect(started, Launch(r.application, arguments, false));
  }
  return started;
}

}  // namespace pocket::cli
