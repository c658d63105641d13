// pocket journal [-n N] [--follow] [--program NAME] [--event KIND] [--json]
//              | trim --keep N | clear
// Reading never changes the journal; trimming and clearing are their own verbs.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "commands.h"
#include "kernel/journal.h"
#include "output.h"

namespace pocket::cli {
namespace {

// The filters and output choices of one journal invocation; an empty programs or events list means
// no filter on that field.
struct View {
  int64_t last = -1;  // -1: every entry
  bool follow = false;
  bool asJson = false;
  std::vector<std::string> programs;
  std::vector<std::string> events;
};

// What --follow shows first when -n does not say, as tail and journalctl do.
constexpr int64_t kFollowBacklog = 10;
// How often Follow reads the journal again for new entries.
constexpr auto kFollowPoll = std::chrono::milliseconds(200);

// Compares character by character, ignoring case; strings of different length never match.
bool SameText(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// A program is named as the journal has it or without ".exe", in any case.
bool ProgramMatches(const std::string& program, const std::string& name) {
  return SameText(program, name) || SameText(program, name + ".exe");
}

// A kind names its events ("notify.fire") or a family of them ("notify").
bool EventMatches(const std::string& event, const std::string& kind) {
  // The dot check keeps a family from matching a longer name: "notify" matches "notify.fire" but
  // not "notifyx.fire".
  return event == kind || (event.starts_with(kind) && event.size() > kind.size() && event[kind.size()] == '.');
}

// An entry must match at least one name in each non-empty list: the names of one option are ORed,
// and the two options are ANDed.
bool Wanted(const View& view, const journal::Entry& entry) {
  auto any = [](const std::vector<std::string>& names, auto matches) {
    return names.empty() || std::ranges::any_of(names, matches);
  };
  return any(view.programs, [&](const std::string& name) { return ProgramMatches(entry.program, name); }) &&
         any(view.events, [&](const std::string& kind) { return EventMatches(entry.event, kind); });
}

// In JSON the entry's own fields are merged into the top-level object, and a field named time,
// pid, program or event replaces that key.
void Print(const journal::Entry& entry, bool asJson) {
  if (asJson) {
    nlohmann::json line = {
        {"time", entry.time}, {"pid", entry.pid}, {"program", entry.program}, {"event", entry.event}};
    line.update(entry.fields);
    std::cout << line.dump() << '\n';
    return;
  }
  std::cout << entry.time << "  " << entry.program << '[' << entry.pid << "]  " << entry.event;
  for (auto& [name, value] : entry.fields.items())
    std::cout << "  " << name << '=' << (value.is_string() ? value.get<std::string>() : value.dump());
  std::cout << '\n';
}

// Prints the wanted entries after `afterSeq`, at most the last `last` of
// them; answers the newest entry seen.
int64_t PrintAfter(const View& view, int64_t afterSeq, int64_t last) {
  // newest is taken before filtering, so entries the filters drop are not read again on the next
  // call.
  std::vector<journal::Entry> entries = journal::Read(afterSeq);
  int64_t newest = entries.empty() ? afterSeq : entries.back().seq;
  std::erase_if(entries, [&](const journal::Entry& entry) { return !Wanted(view, entry); });
  // With last = 3 and 10 wanted entries, printing starts at index 7; a last above the count starts
  // at 0, and -1 prints everything.
  size_t first = last < 0 ? 0 : entries.size() - std::min(entries.size(), static_cast<size_t>(last));
  for (size_t i = first; i < entries.size(); ++i) Print(entries[i], view.asJson);
  std::cout.flush();
  return newest;
}

volatile std::sig_atomic_t g_stopFollowing = 0;

void Follow(const View& view, int64_t seen) {
  // The handlers only set the flag; the loop notices it within one poll interval, and it also
  // stops once writing to stdout has failed.
  std::signal(SIGINT, [](int) { g_stopFollowing = 1; });
  std::signal(SIGTERM, [](int) { g_stopFollowing = 1; });
  while (!g_stopFollowing && std::cout) {
    std::this_thread::sleep_for(kFollowPoll);
    // A cleared journal numbers from 1 again.
    if (journal::LastSeq() < seen) seen = 0;
    seen = PrintAfter(view, seen, -1);
  }
}

void Show(const View& view) {
  // With --json the note on dropped entries goes to stderr, so stdout stays one object a line;
  // when following, it is left out.
  if (int64_t dropped = journal::Dropped(); dropped && !view.follow)
    (view.asJson ? std::cerr : std::cout) << "(" << dropped << " older entries dropped: the journal keeps the newest "
                                          << journal::Limit() << ")\n";
  // Following without -n shows the last kFollowBacklog entries; without --follow a missing -n (-1)
  // prints everything.
  const int64_t last = view.follow && view.last < 0 ? kFollowBacklog : view.last;
  // The newest sequence read, whether or not it was printed, is where Follow resumes.
  int64_t seen = PrintAfter(view, 0, last);
  if (view.follow) Follow(view, seen);
}

}  // namespace

void AddJournalCommands(CLI::App& app) {
  static View view;
  auto* journalCommand = app.add_subcommand(
      "journal", "Print the device journal (side effects, oldest first); trim and clear are its verbs");
  journalCommand->add_option("-n,--lines", view.last, "Only the last N entries (with --follow: default 10)")
      ->type_name("N")
      ->check(CLI::NonNegativeNumber);
  journalCommand->add_flag("-f,--follow", view.follow, "Go on printing entries as they are written, until Ctrl+C");
  journalCommand->add_option("--program", view.programs, "Only entries of this program (ALSettings or ALSettings.exe)")
      ->type_name("NAME")
      ->allow_extra_args(false);
  journalCommand->add_option("--event", view.events, "Only entries of this kind: notify.fire, or a family: notify")
      ->type_name("KIND")
      ->allow_extra_args(false);
  journalCommand->add_flag("--json", view.asJson, "One JSON object a line");
  journalCommand->callback([journalCommand] {
    // When trim or clear was given, this returns at once, so the journal itself is printed only
    // for the bare command.
    if (!journalCommand->get_subcommands().empty()) return;
    if (!RequireDevice()) return SetExit(kFailed);
    Show(view);
  });

  static int64_t keep = 0;
  auto* trim = journalCommand->add_subcommand(
      "trim", "Drop all but the newest N entries, and keep at most N from now on (default " +
                  std::to_string(journal::kDefaultLimit) + ")");
  // PositiveNumber rejects 0, so trim cannot set a limit of no entries; clear is the verb that
  // empties the journal.
  trim->add_option("--keep", keep, "How many entries to keep")->type_name("N")->required()->check(CLI::PositiveNumber);
  trim->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    if (!journal::SetLimit(keep)) {
      Error("journal trim: cannot write to the device store");
      SetExit(kFailed);
    }
  });

  journalCommand->add_subcommand("clear", "Empty the journal")->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    if (!journal::Clear()) {
      Error("journal clear: cannot write to the device store");
      SetExit(kFailed);
    }
  });
}

}  // namespace pocket::cli
