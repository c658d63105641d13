/*
 * Adds help and usage-error reporting to the CLI11 command tree. CompleteUsage must run after
 * every command group is added. It adds the help command, then walks all commands, appending the
 * exit-code footer and letting a group given alone print its help. ReportUsageError takes the
 * deepest command the parse reached and the first leftover word. It then names an unknown option,
 * an unknown command or an unexpected argument, and suggests a near name found by Nearest.
 */
#include "usage.h"

#include <algorithm>
#include <iostream>

#include "commands.h"
#include "output.h"

namespace pocket::cli {
namespace {

constexpr char kExitCodes[] = "Exit codes: 0 success, 1 the command failed, 2 usage error.";

// Edits between two words, a swap of neighbours counting as one: the
// mistakes of typing.
size_t Distance(const std::string& a, const std::string& b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      // Deletion, insertion and substitution cost one each; the next line adds a swap of
      // neighbouring letters, so "tset" is 1 from "test" instead of 2.
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

// "pocket reg set": how the user calls a command.
std::string CommandPath(const CLI::App* command) {
  std::string path = command->get_name();
  for (const CLI::App* parent = command->get_parent(); parent; parent = parent->get_parent())
    path = parent->get_name() + " " + path;
  return path;
}

std::string HelpOf(const CLI::App* command) {
  // A subcommand's help gets its parent's path so its usage line reads the way it is typed.
  return command->get_parent() ? command->help(CommandPath(command->get_parent())) : command->help();
}

// The command the user reached before the line went wrong.
CLI::App* Deepest(CLI::App& app) {
  CLI::App* command = &app;
  while (!command->get_subcommands().empty()) command = command->get_subcommands().front();
  return command;
}

std::vector<CLI::App*> Subcommands(const CLI::App& command) {
  // The filtered overload lists every subcommand, parsed or not, and exists only on a non-const
  // App.
  return const_cast<CLI::App&>(command).get_subcommands([](CLI::App*) { return true; });
}

std::vector<std::string> CommandNames(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::App* sub : Subcommands(command)) names.push_back(sub->get_name());
  return names;
}

// Options of the command and of those it falls through to.
std::vector<std::string> OptionNames(const CLI::App& command) {
  std::vector<std::string> names;
  // Parents are included because fallthrough lets their options, such as --device, be given after
  // the command.
  for (const CLI::App* level = &command; level; level = level->get_parent())
    for (const CLI::Option* option : level->get_options()) {
      for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
      for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    }
  return names;
}

std::string SeeHelp(const CLI::App& command) { return " (see " + CommandPath(&command) + " --help)"; }

// The nearest name, or else where the names are listed.
std::string OrSeeHelp(const std::string& word, const std::vector<std::string>& candidates, const CLI::App& command) {
  auto nearest = Nearest(word, candidates);
  return nearest ? " (did you mean '" + *nearest + "'?)" : SeeHelp(command);
}

// The name of a command, as used in messages: "reg set: " (none for pocket itself).
std::string Named(const CLI::App& command) {
  std::string path = CommandPath(&command);
  // "pocket reg set" gives "reg set: ", and the root gives "".
  return path == command.get_name() && !command.get_parent() ? "" : path.substr(path.find(' ') + 1) + ": ";
}

void AddHelpCommand(CLI::App& app) {
  // The option writes into words, which must outlive this function because the callback reads it
  // after parsing.
  static std::vector<std::string> words;
  auto* help = app.add_subcommand("help", "Print the help of pocket or of a command: pocket help reg set");
  help->add_option("command", words, "The command, as it is typed")->type_name("COMMAND...");
  help->callback([&app] {
    CLI::App* target = &app;
    for (const std::string& word : words) {
      std::vector<CLI::App*> subs = Subcommands(*target);
      // check_name matches a word the way the parser matches that subcommand's name.
      auto found = std::find_if(subs.begin(), subs.end(), [&](CLI::App* sub) { return sub->check_name(word); });
      if (found == subs.end()) {
        Error(Named(*target) + "unknown command '" + word + "'" + OrSeeHelp(word, CommandNames(*target), *target));
        return SetExit(kUsage);
      }
      target = *found;
    }
    std::cout << HelpOf(target);
  });
}

void Complete(CLI::App& command) {
  std::string footer = command.get_footer();
  if (footer.find("Exit codes") == std::string::npos)
    command.footer(footer.empty() ? kExitCodes : footer + "\n\n" + kExitCodes);
  if (command.get_require_subcommand_min() > 0) {
    // A group alone lists its commands, as `pocket help GROUP` does.
    command.require_subcommand(0, 1);
    CLI::App* group = &command;
    command.callback([group] {
      if (group->get_subcommands().empty()) std::cout << HelpOf(group);
    });
  }
  for (CLI::App* sub : Subcommands(command)) Complete(*sub);
}

}  // namespace

std::optional<std::string> Nearest(const std::string& word, const std::vector<std::string>& candidates) {
  // Words of up to four letters accept one edit, and longer words two.
  const size_t bound = word.size() <= 4 ? 1 : 2;
  std::optional<std::string> best;
  size_t bestDistance = bound + 1;
  for (const std::string& candidate : candidates) {
    size_t distance = Distance(word, candidate);
    // A strict comparison keeps the first of equally near candidates.
    if (distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  // The prefix fallback applies only when nothing was near enough and the word has at least three
  // letters; a prefix shared by two candidates suggests nothing.
  if (!best && word.size() >= 3) {
    // A beginning that names one command ("notif") is that command.
    for (const std::string& candidate : candidates)
      if (candidate.starts_with(word)) {
        if (best) return std::nullopt;
        best = candidate;
      }
  }
  return best;
}

void CompleteUsage(CLI::App& app) {
  AddHelpCommand(app);
  Complete(app);
}

int ReportUsageError(CLI::App& app, const CLI::ParseError& error) {
  CLI::App* command = Deepest(app);
  // remaining(true) also gathers the subcommands' unparsed words; when there are none, CLI11's own
  // message is used.
  std::vector<std::string> extra = app.remaining(true);
  if (extra.empty()) {
    Error(Named(*command) + error.what() + SeeHelp(*command));
    return kUsage;
  }
  const std::string& word = extra.front();
  if (word.starts_with("-")) return UnknownOption(*command, word);
  if (!Subcommands(*command).empty())
    Error(Named(*command) + "unknown command '" + word + "'" + OrSeeHelp(word, CommandNames(*command), *command));
  else
    Error(Named(*command) + "unexpected argument '" + word + "'" + SeeHelp(*command));
  return kUsage;
}

int UnknownOption(const CLI::App& command, const std::string& word) {
  // Any "=value" is cut off before matching: "--devcie=x" gives "--devcie", one swap away from
  // "--device", which is suggested when it is among the names.
  std::string option = word.substr(0, word.find('='));
  Error(Named(command) + "unknown option '" + option + "'" + OrSeeHelp(option, OptionNames(command), command));
  return kUsage;
}

}  // namespace pocket::cli
