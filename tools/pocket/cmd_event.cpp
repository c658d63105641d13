// pocket event sync [--wait]
#include "commands.h"
#include "launch.h"
#include "notify/firing.h"
#include "output.h"

namespace pocket::cli {

void AddEventCommands(CLI::App& app) {
  auto* event = app.add_subcommand("event", "Signal a system event to the notification service");
  event->require_subcommand(1);
  static bool wait = false;
  auto* sync = event->add_subcommand(
      "sync", "The end of a desktop synchronisation: start every application registered for it (\\\"AppRunAfterSync\\\")");
  sync->add_flag("--wait", wait,
                 "Wait until the started programs have ended, as long as they make progress; exit 1 when one "
                 "failed or was given up");
  sync->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    // The journal mark is taken before anything is started and is handed to WaitForAll together
    // with the started processes.
    const int64_t mark = JournalMark();
    std::vector<process::Started> started = Launched(notify::RunSyncEnd(), false);
    // Without --wait the started programs are left running and the exit code is left untouched.
    if (wait && !WaitForAll(started, mark)) SetExit(kFailed);
  });
}

}  // namespace pocket::cli
