// pocket journal [--json] [--clear] [--limit N]
#include <iostream>

#include "commands.h"
#include "kernel/journal.h"
#include "output.h"

namespace pocket::cli {
namespace {

void PrintJournal(bool asJson) {
  if (int64_t dropped = journal::Dropped())
    (asJson ? std::cerr : std::cout) << "(" << dropped << " older entries dropped: the journal keeps the newest "
                                     << journal::Limit() << ")\n";
  for (const journal::Entry& entry : journal::Read()) {
    if (asJson) {
      nlohmann::json line = {
          {"time", entry.time}, {"pid", entry.pid}, {"program", entry.program}, {"event", entry.event}};
      line.update(entry.fields);
      std::cout << line.dump() << '\n';
    } else {
      std::cout << entry.time << "  " << entry.program << '[' << entry.pid << "]  " << entry.event;
      for (auto& [name, value] : entry.fields.items())
        std::cout << "  " << name << '=' << (value.is_string() ? value.get<std::string>() : value.dump());
      std::cout << '\n';
    }
  }
}

}  // namespace

void AddJournalCommands(CLI::App& app) {
  auto* journalCommand = app.add_subcommand("journal", "Print the device journal (side effects, oldest first)");
  static bool asJson = false;
  static bool clear = false;
  static int64_t limit = 0;
  journalCommand->add_flag("--json", asJson, "One JSON object a line");
  journalCommand->add_flag("--clear", clear, "Empty the journal instead of printing it");
  journalCommand
      ->add_option("--limit", limit,
                   "Keep at most N entries from now on, dropping the oldest (default " +
                       std::to_string(journal::kDefaultLimit) + ")")
      ->check(CLI::PositiveNumber);
  journalCommand->callback([] {
    if (!RequireDevice()) return SetExit(kFailed);
    if (clear || limit) {
      if ((clear && !journal::Clear()) || (limit && !journal::SetLimit(limit))) SetExit(kFailed);
      return;
    }
    PrintJournal(asJson);
  });
}

}  // namespace pocket::cli
