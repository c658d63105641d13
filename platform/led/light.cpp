/*
 * Keeps each process's request for each light as one row of a store table keyed by light and
 * process. ReadLight shows the newest row whose process still runs, and WriteLight replaces the
 * caller's row inside a transaction. IsLitAt turns a shown state and a time into lit or dark,
 * blinking by phase within the on plus off cycle.
 */
#include "light.h"

#include <unistd.h>

#include "../kernel/journal.h"
#include "../process/process_table.h"
#include "../store/store.h"

namespace pocket::led {
namespace {

constexpr int64_t kDefaultHalfCycleMs = 500;

// What each process asked of each light; a process that ended, or died,
// asks nothing any more.
store::Connection* OpenLights() {
  store::Connection* db = store::Open();
  // The table is ensured on every open. Any failure gives nullptr, which ReadLight reports as
  // nullopt and WriteLight as false.
  if (!db ||
      !store::EnsureSchema(*db, "light_requests",
                           "CREATE TABLE IF NOT EXISTS light_requests (light INTEGER NOT NULL, pid INTEGER NOT NULL, "
                           "start INTEGER NOT NULL, mode INTEGER NOT NULL, total_cycle_us INTEGER NOT NULL, "
                           "on_us INTEGER NOT NULL, off_us INTEGER NOT NULL, meta_cycle_on INTEGER NOT NULL, "
                           "meta_cycle_off INTEGER NOT NULL, PRIMARY KEY (light, pid))"))
    return nullptr;
  return db;
}

}  // namespace

std::optional<LightState> ReadLight(unsigned light) {
  store::Connection* db = OpenLights();
  if (!db) return std::nullopt;
  auto query = db->Prepare(
      "SELECT pid, start, mode, total_cycle_us, on_us, off_us, meta_cycle_on, meta_cycle_off FROM light_requests "
      "WHERE light = ?1 ORDER BY rowid DESC");
  query.Bind(1, static_cast<int64_t>(light));
  while (query.Step()) {
    // The caller's own rows always count. Other rows count only if process::IsAlive accepts their
    // stored pid and start time.
    if (query.Int(0) != getpid() && !process::IsAlive(query.Int(0), query.Int(1))) continue;
    return LightState{static_cast<Mode>(query.Int(2)), query.Int(3), query.Int(4), query.Int(5),
                      static_cast<int>(query.Int(6)), static_cast<int>(query.Int(7))};
  }
  // If no live request remains, the light is off (a default LightState). A failed query gives
  // nullopt instead.
  return query.ok() ? std::optional<LightState>(LightState{}) : std::nullopt;
}

bool WriteLight(unsigned light, const LightState& state) {
  store::Connection* db = OpenLights();
  if (!db) return false;
  store::Transaction transaction(*db);
  auto forget = db->Prepare("DELETE FROM light_requests WHERE light = ?1 AND pid = ?2");
  forget.Bind(1, static_cast<int64_t>(light)).Bind(2, static_cast<int64_t>(getpid()));
  // Deleting first keeps at most one row per light and process, as the primary key requires, and
  // makes a repeated request the newest.
  if (!transaction.ok() || !forget.Run()) return false;
  // The latest request shows; turning the light off withdraws this process's.
  if (state.mode != Mode::kOff) {
    auto request = db->Prepare(
        "INSERT INTO light_requests (light, pid, start, mode, total_cycle_us, on_us, off_us, meta_cycle_on, "
        "meta_cycle_off) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    request.Bind(1, static_cast<int64_t>(light))
        .Bind(2, static_cast<int64_t>(getpid()))
        .Bind(3, process::StartTimeOf(getpid()).value_or(0))
        .Bind(4, static_cast<int64_t>(state.mode))
        .Bind(5, state.totalCycleUs)
        .Bind(6, state.onUs)
        .Bind(7, state.offUs)
        .Bind(8, static_cast<int64_t>(state.metaCycleOn))
        .Bind(9, static_cast<int64_t>(state.metaCycleOff));
    if (!request.Run()) return false;
  }
  // Journalled for every mode, including off, before the transaction commits.
  journal::Record("light.set", {{"light", light}, {"mode", static_cast<int>(state.mode)}});
  return transaction.Commit();
}

bool IsLitAt(const LightState& state, int64_t nowMs) {
  switch (state.mode) {
    case Mode::kOff:
      return false;
    case Mode::kOn:
      return true;
    case Mode::kBlinking:
      break;
  }
  int64_t onMs = state.onUs / 1000;
  int64_t offMs = state.offUs / 1000;
  // If either half is missing, both come from the full cycle: totalCycleUs / 2000 turns
  // microseconds into half-cycle milliseconds. For example, 1,000,000 us gives 500 ms on and 500
  // ms off. Cycles under 2000 us fall back to 500 ms.
  if (onMs <= 0 || offMs <= 0)
    onMs = offMs = state.totalCycleUs >= 2000 ? state.totalCycleUs / 2000 : kDefaultHalfCycleMs;
  int64_t phase = nowMs % (onMs + offMs);
  // C++ modulo keeps the sign of nowMs, so negative times are moved into range. For example, -100
  // with a 1000 ms cycle gives phase 900.
  if (phase < 0) phase += onMs + offMs;
  return phase < onMs;
}

const char* ModeName(Mode mode) {
  switch (mode) {
    case Mode::kOff:
      return "off";
    case Mode::kOn:
      return "on";
    case Mode::kBlinking:
      return "blinking";
  }
  // Reached for an int outside the enum's values, such as one cast from a stored mode.
  return "unknown";
}

}  // namespace pocket::led
