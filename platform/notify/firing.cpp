/*
 * Turns notification registrations into program starts and reports each start as a Launch. FireDue
 * takes the due timed registrations in time order. It claims each one through MarkFired, journals
 * it, then starts either its application (CNT_TIME) or the reminder window. RunSyncEnd starts
 * every registration waiting for the sync-end event and changes no status. Both start their
 * programs one after another and return the launches in that order.
 */
#include "firing.h"

#include <notify.h>

#include "kernel/journal.h"
#include "kernel/text.h"
#include "service.h"

namespace pocket::notify {
namespace {

// The error is ERROR_SUCCESS when the start succeeded and the last error otherwise; the arguments
// are turned back to UTF-8 so a Launch holds the command line as it was passed.
Launch Start(uint32_t handle, const std::string& program, process::StartRequest request, bool reminder) {
  std::optional<process::Started> started = process::Start(request);
  return {handle, program, text::ToUtf8(request.arguments), started,
          started ? DWORD{ERROR_SUCCESS} : GetLastError(), reminder};
}

Launch StartApplication(uint32_t handle, const std::string& application, const std::string& arguments,
                        const FiringScript& script = {}) {
  return Start(handle, application,
               {.file = text::FromUtf8(application),
                .arguments = text::FromUtf8(arguments),
                .script = script.file,
                .shots = script.shots},
               false);
}

void JournalFiring(const Registration& r, const std::string& arguments) {
  journal::Record("notify.fire", {{"handle", r.handle}, {"application", r.application}, {"arguments", arguments}});
}

// The reminder as the registration asks for it: title, text, the sound it
// plays and whether the light flashes. The window does all of it.
Launch Remind(const Registration& r, const FiringScript& script) {
  journal::Record("notify.reminder", {{"handle", r.handle},
                                      {"application", r.application},
                                      {"title", r.title},
                                      {"text", r.text},
                                      {"sound", (r.actionFlags & PUN_SOUND) ? r.sound : ""},
                                      {"light", (r.actionFlags & PUN_LED) != 0}});
  // The window is given only the handle in decimal, handle 7 giving the argument "7"; the
  // registration's own application is not started.
  return Start(r.handle, text::ToUtf8(kReminderProgram),
               {.file = kReminderProgram,
                .arguments = std::to_wstring(r.handle),
                .script = script.file,
                .shots = script.shots},
               true);
}

}  // namespace

std::vector<Launch> FireDue(int64_t untilMs, const FiringScript& script) {
  std::vector<Launch> launched;
  for (const Registration& r : Due(untilMs)) {
    // A registration another firing has already claimed, or one the store could not update, is
    // skipped, so no registration starts twice.
    if (!MarkFired(r.handle)) continue;
    JournalFiring(r, r.arguments);
    launched.push_back(r.type == CNT_TIME ? StartApplication(r.handle, r.application, r.arguments, script)
                                              : Remind(r, script));
  }
  return launched;
}

std::vector<Launch> RunSyncEnd() {
  std::vector<Launch> launched;
  for (const Registration& r : ForEvent(NOTIFICATION_EVENT_SYNC_END)) {
    // CeRunAppAtEvent starts name the event; a trigger brings its own arguments.
    std::string arguments = r.runAtEvent || r.arguments.empty() ? "AppRunAfterSync" : r.arguments;
    JournalFiring(r, arguments);
    launched.push_back(StartApplication(r.handle, r.application, arguments));
  }
  return launched;
}

}  // namespace pocket::notify
