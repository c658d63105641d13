/*
 * Keeps the notification registrations as rows of one store table and journals each change. Every
 * read goes through Query, which selects kColumns and rebuilds a Registration with FromRow. So the
 * column list, FromRow's indexes and BindFields' parameter numbers must keep the same order. Every
 * write runs inside Transact together with its journal record. A registration goes from pending to
 * fired, claimed only from pending, and then to handled.
 */
#include "service.h"

#include <notify.h>

#include <nlohmann/json.hpp>

#include "kernel/clock.h"
#include "kernel/journal.h"
#include "kernel/text.h"
#include "store/store.h"

namespace pocket::notify {
namespace {

// The handle is the autoincrement key the insert assigns; start_ms and end_ms are NULL for
// registrations without times, and the (status, start_ms) index serves Due's query.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS notifications (
  handle INTEGER PRIMARY KEY AUTOINCREMENT,
  type INTEGER NOT NULL,
  event INTEGER NOT NULL,
  application TEXT NOT NULL,
  arguments TEXT NOT NULL,
  start_ms INTEGER,
  end_ms INTEGER,
  has_user INTEGER NOT NULL,
  action_flags INTEGER NOT NULL,
  title TEXT NOT NULL,
  text TEXT NOT NULL,
  sound TEXT NOT NULL,
  max_sound INTEGER NOT NULL,
  run_at_event INTEGER NOT NULL,
  status INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS notifications_due ON notifications (status, start_ms);
)sql";

constexpr std::string_view kColumns =
    "handle, type, event, application, arguments, start_ms, end_ms, has_user, action_flags, title, text, sound, "
    "max_sound, run_at_event, status";

// Opens the store and makes sure the table exists on every call; on failure it sets ERROR_CANTOPEN
// and returns null, which each caller treats as failure.
store::Connection* Store() {
  store::Connection* db = store::Open();
  if (!db || !store::EnsureSchema(*db, "notify", kSchema)) {
    SetLastError(ERROR_CANTOPEN);
    return nullptr;
  }
  return db;
}

// A NULL column, such as an event registration's start_ms, becomes nullopt rather than 0.
std::optional<int64_t> OptionalInt(const store::Statement& row, int column) {
  return row.IsNull(column) ? std::nullopt : std::optional<int64_t>(row.Int(column));
}

Registration FromRow(const store::Statement& row) {
  Registration r;
  r.handle = static_cast<uint32_t>(row.Int(0));
  r.type = static_cast<uint32_t>(row.Int(1));
  r.event = static_cast<uint32_t>(row.Int(2));
  r.application = row.Text(3);
  r.arguments = row.Text(4);
  r.startMs = OptionalInt(row, 5);
  r.endMs = OptionalInt(row, 6);
  r.hasUserNotification = row.Int(7) != 0;
  r.actionFlags = static_cast<uint32_t>(row.Int(8));
  r.title = row.Text(9);
  r.text = row.Text(10);
  r.sound = row.Text(11);
  r.maxSound = static_cast<uint32_t>(row.Int(12));
  r.runAtEvent = row.Int(13) != 0;
  r.status = static_cast<Status>(row.Int(14));
  return r;
}

// where is appended to the SELECT as given, and the parameters bind to ?1, ?2 and on in order; a
// store that cannot open gives an empty list, the same as no match.
std::vector<Registration> Query(std::string_view where, const std::vector<int64_t>& parameters = {}) {
  std::vector<Registration> found;
  store::Connection* db = Store();
  if (!db) return found;
  auto rows = db->Prepare("SELECT " + std::string(kColumns) + " FROM notifications " + std::string(where));
  for (size_t i = 0; i < parameters.size(); ++i) rows.Bind(static_cast<int>(i + 1), parameters[i]);
  while (rows.Step()) found.push_back(FromRow(rows));
  return found;
}

// Binds the registration's fields as ?2..?15 in column order (?1 is the handle).
void BindFields(store::Statement& statement, const Registration& r) {
  auto bindOptional = [&](int index, const std::optional<int64_t>& value) {
    if (value) statement.Bind(index, *value);
    else statement.BindNull(index);
  };
  // Bools and unsigned fields are stored as 64-bit integers, true as 1, which FromRow's != 0 tests
  // and casts undo.
  statement.Bind(2, int64_t{r.type}).Bind(3, int64_t{r.event}).Bind(4, r.application).Bind(5, r.arguments);
  bindOptional(6, r.startMs);
  bindOptional(7, r.endMs);
  statement.Bind(8, int64_t{r.hasUserNotification})
      .Bind(9, int64_t{r.actionFlags})
      .Bind(10, r.title)
      .Bind(11, r.text)
      .Bind(12, r.sound)
      .Bind(13, int64_t{r.maxSound})
      .Bind(14, int64_t{r.runAtEvent})
      .Bind(15, static_cast<int64_t>(r.status));
}

// A registration's journal fields, in the order a JSON object keeps them.
journal::Fields JournalFields(const Registration& r) {
  journal::Fields fields;
  fields.Text("application", r.application).Text("arguments", r.arguments);
  if (r.type == CNT_EVENT) fields.Number("event", r.event);
  fields.Number("handle", r.handle);
  if (r.startMs) fields.Text("start", FormatTime(*r.startMs));
  return std::move(fields.Text("type", TypeName(r.type)));
}

// Runs `change` and its journal entry as one transaction.
template <class Change>
bool Transact(Change change) {
  store::Connection* db = Store();
  if (!db) return false;
  // The caller's last error is saved and cleared so a failing change that sets no error of its own
  // shows up and reports ERROR_WRITE_FAULT, while an error such as ERROR_INVALID_HANDLE is kept.
  // On success the saved error is put back.
  DWORD previous = GetLastError();
  SetLastError(ERROR_SUCCESS);
  store::Transaction transaction(*db);
  if (!transaction.ok() || !change(*db) || !transaction.Commit()) {
    if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_WRITE_FAULT);
    return false;
  }
  SetLastError(previous);
  return true;
}

// Sets the status of `handle`, only from `from` when one is given.
bool ChangeStatus(uint32_t handle, Status to, std::optional<Status> from = std::nullopt) {
  return Transact([&](store::Connection& db) {
    // A null ?3 matches any status. No changed row means the handle is unknown or not in the from
    // status, and both report ERROR_INVALID_HANDLE.
    auto update = db.Prepare("UPDATE notifications SET status = ?2 WHERE handle = ?1 AND (?3 IS NULL OR status = ?3)");
    update.Bind(1, int64_t{handle}).Bind(2, static_cast<int64_t>(to));
    if (from) update.Bind(3, static_cast<int64_t>(*from));
    else update.BindNull(3);
    if (!update.Run()) return false;
    if (db.Changes() == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return false;
    }
    return true;
  });
}

std::wstring BareName(std::string_view application) {
  std::wstring wide = text::FromUtf8(application);
  // Either slash separates, so "\Windows\Foo.exe" and "foo.EXE" compare equal in SameApplication.
  size_t slash = wide.find_last_of(L"\\/");
  return slash == std::wstring::npos ? wide : wide.substr(slash + 1);
}

bool SameApplication(std::string_view a, std::string_view b) { return text::CompareNoCase(BareName(a), BareName(b)) == 0; }

}  // namespace

const char* TypeName(uint32_t type) {
  switch (type) {
    case CNT_EVENT:
      return "event";
    case CNT_TIME:
      return "time";
    case CNT_PERIOD:
      return "period";
    // Any type not listed, CNT_CLASSICTIME among them, is named "user".
    default:
      return "user";
  }
}

const char* StatusName(Status status) {
  switch (status) {
    case Status::kFired:
      return "fired";
    case Status::kHandled:
      return "handled";
    default:
      return "pending";
  }
}

// Milliseconds are shown only when there are some: 1500 shows them, 2000 does not.
std::string FormatTime(int64_t deviceMs) { return clock::Format(deviceMs, deviceMs % 1000 != 0); }

uint32_t Add(const Registration& registration) {
  uint32_t handle = 0;
  bool added = Transact([&](store::Connection& db) {
    auto insert = db.Prepare("INSERT INTO notifications (" + std::string(kColumns) +
                             ") VALUES (NULL, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
    BindFields(insert, registration);
    if (!insert.Run()) return false;
    Registration stored = registration;
    stored.handle = handle = static_cast<uint32_t>(db.LastInsertId());
    if (stored.runAtEvent)
      journal::Record("notify.event", {{"application", stored.application}, {"notification_event", stored.event}});
    else
      journal::Record("notify.set", JournalFields(stored));
    return true;
  });
  // handle may already be set when the commit then fails, so 0 is returned unless the whole
  // transaction succeeded.
  return added ? handle : 0;
}

bool Replace(uint32_t handle, const Registration& registration) {
  return Transact([&](store::Connection& db) {
    Registration replaced = registration;
    replaced.handle = handle;
    // The replacement is stored as pending, under the same handle.
    replaced.status = Status::kPending;
    auto update = db.Prepare(
        "UPDATE notifications SET type = ?2, event = ?3, application = ?4, arguments = ?5, start_ms = ?6, end_ms = "
        "?7, has_user = ?8, action_flags = ?9, title = ?10, text = ?11, sound = ?12, max_sound = ?13, run_at_event = "
        "?14, status = ?15 WHERE handle = ?1");
    update.Bind(1, int64_t{handle});
    BindFields(update, replaced);
    if (!update.Run()) return false;
    if (db.Changes() == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return false;
    }
    journal::Record("notify.replace", JournalFields(replaced));
    return true;
  });
}

bool Clear(uint32_t handle) {
  return Transact([&](store::Connection& db) {
    // The row is read first so the journal records the removed registration's fields; a missing
    // row reports ERROR_INVALID_HANDLE.
    std::optional<Registration> existing = Find(handle);
    auto remove = db.Prepare("DELETE FROM notifications WHERE handle = ?1");
    if (!existing || !remove.Bind(1, int64_t{handle}).Run()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return false;
    }
    journal::Record("notify.clear", JournalFields(*existing));
    return true;
  });
}

std::optional<Registration> Find(uint32_t handle) {
  std::vector<Registration> found = Query("WHERE handle = ?1", {handle});
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

std::vector<Registration> List() { return Query("ORDER BY handle"); }

bool RunAtEvent(std::string_view application, uint32_t event) {
  return Transact([&](store::Connection& db) {
    std::vector<Registration> mine;
    // Only CeRunAppAtEvent registrations with the same bare name count here; event registrations
    // made by triggers are left alone.
    for (Registration& r : Query("WHERE run_at_event = 1 ORDER BY handle")) {
      if (SameApplication(r.application, application)) mine.push_back(std::move(r));
    }
    // Event 0 deletes each of them, resetting one statement between rows, and journals even when
    // there were none.
    if (event == NOTIFICATION_EVENT_NONE) {
      auto remove = db.Prepare("DELETE FROM notifications WHERE handle = ?1");
      for (const Registration& r : mine) {
        remove.Reset();
        if (!remove.Bind(1, int64_t{r.handle}).Run()) return false;
      }
      journal::Record("notify.event", {{"application", std::string(application)}, {"notification_event", event}});
      return true;
    }
    // Registering again keeps the one registration there is.
    for (const Registration& r : mine) {
      if (r.event == event) {
        journal::Record("notify.event", {{"application", std::string(application)}, {"notification_event", event}});
        return true;
      }
    }
    // No registration for this event yet, so a new CNT_EVENT one without times or user
    // notification is added through Add, which journals it.
    Registration registration;
    registration.type = CNT_EVENT;
    registration.event = event;
    registration.application = std::string(application);
    registration.runAtEvent = true;
    return Add(registration) != 0;
  });
}

bool HandleApplication(std::string_view application) {
  return Transact([&](store::Connection& db) {
    auto update = db.Prepare("UPDATE notifications SET status = ?2 WHERE handle = ?1");
    // Only fired registrations become handled; the journal record is written even when nothing
    // matched.
    for (const Registration& r : Query("WHERE status = ?1", {static_cast<int64_t>(Status::kFired)})) {
      if (!SameApplication(r.application, application)) continue;
      update.Reset();
      if (!update.Bind(1, int64_t{r.handle}).Bind(2, static_cast<int64_t>(Status::kHandled)).Run()) return false;
    }
    journal::Record("notify.handled", {{"application", std::string(application)}});
    return true;
  });
}

std::vector<Registration> Due(int64_t untilMs) {
  // Event registrations and those without a start are never due; ties on start_ms go by handle,
  // and the default untilMs returns every pending timed registration.
  return Query("WHERE status = ?1 AND type != ?2 AND start_ms IS NOT NULL AND start_ms <= ?3 ORDER BY start_ms, handle",
               {static_cast<int64_t>(Status::kPending), CNT_EVENT, untilMs});
}

// Only a pending registration can be claimed: when two firings claim handle 5, the second changes
// no row and gets false.
bool MarkFired(uint32_t handle) { return ChangeStatus(handle, Status::kFired, Status::kPending); }

// With no from status, a registration in any status, pending included, becomes handled.
bool MarkHandled(uint32_t handle) { return ChangeStatus(handle, Status::kHandled); }

std::vector<Registration> ForEvent(uint32_t event) {
  // Status is not filtered, so a sync-end registration starts again at every sync.
  return Query("WHERE type = ?1 AND event = ?2 ORDER BY handle", {CNT_EVENT, event});
}

}  // namespace pocket::notify
