// The journal entries of one kind, oldest first.
#pragma once
#include <string_view>
#include <vector>

#include "kernel/journal.h"

namespace pocket::testing {

inline std::vector<journal::Entry> EventsOf(std::string_view event) {
  std::vector<journal::Entry> found;
  for (journal::Entry& entry : journal::Read())
    if (entry.event == event) found.push_back(std::move(entry));
  return found;
}

}  // namespace pocket::testing
