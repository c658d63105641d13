#include "light.h"

#include "../kernel/journal.h"
#include "../store/store.h"

namespace pocket::led {
namespace {

constexpr int64_t kDefaultHalfCycleMs = 500;

store::Connection* OpenLights() {
  store::Connection* db = store::Open();
  if (!db ||
      !store::EnsureSchema(*db, "lights",
                           "CREATE TABLE IF NOT EXISTS lights (light INTEGER PRIMARY KEY, mode INTEGER NOT NULL, "
                           "total_cycle_us INTEGER NOT NULL, on_us INTEGER NOT NULL, off_us INTEGER NOT NULL, "
                           "meta_cycle_on INTEGER NOT NULL, meta_cycle_off INTEGER NOT NULL)"))
    return nullptr;
  return db;
}

}  // namespace

std::optional<LightState> ReadLight(unsigned light) {
  store::Connection* db = OpenLights();
  if (!db) return std::nullopt;
  auto query = db->Prepare(
      "SELECT mode, total_cycle_us, on_us, off_us, meta_cycle_on, meta_cycle_off FROM lights WHERE light = ?1");
  query.Bind(1, static_cast<int64_t>(light));
  if (!query.Step()) return query.ok() ? std::optional<LightState>(LightState{}) : std::nullopt;
  return LightState{
      static_cast<Mode>(query.Int(0)), query.Int(1), query.Int(2), query.Int(3), static_cast<int>(query.Int(4)),
      static_cast<int>(query.Int(5))};
}

bool WriteLight(unsigned light, const LightState& state) {
  store::Connection* db = OpenLights();
  if (!db) return false;
  store::Transaction transaction(*db);
  auto write = db->Prepare(
      "INSERT OR REPLACE INTO lights (light, mode, total_cycle_us, on_us, off_us, meta_cycle_on, meta_cycle_off) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  write.Bind(1, static_cast<int64_t>(light))
      .Bind(2, static_cast<int64_t>(state.mode))
      .Bind(3, state.totalCycleUs)
      .Bind(4, state.onUs)
      .Bind(5, state.offUs)
      .Bind(6, static_cast<int64_t>(state.metaCycleOn))
      .Bind(7, static_cast<int64_t>(state.metaCycleOff));
  if (!transaction.ok() || !write.Run()) return false;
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
  if (onMs <= 0 || offMs <= 0)
    onMs = offMs = state.totalCycleUs >= 2000 ? state.totalCycleUs / 2000 : kDefaultHalfCycleMs;
  int64_t phase = nowMs % (onMs + offMs);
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
  return "unknown";
}

}  // namespace pocket::led
