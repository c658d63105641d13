// The clipboard: one for the whole device, kept in the device store so every
// process reads what another copied. It is open to one window at a time; a
// process that ended holding it open no longer counts. What a program hands
// to SetClipboardData, and what GetClipboardData hands back, stays valid
// until the process next opens the clipboard.
#include <unistd.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "process/process_table.h"
#include "store/store.h"
#include "user/remote.h"

namespace {

using pocket::store::Connection;

constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS clipboard_state (
  id INTEGER PRIMARY KEY CHECK (id = 0),
  open_pid INTEGER NOT NULL,
  open_start INTEGER NOT NULL,
  open_window INTEGER NOT NULL,
  owner INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clipboard_data (format INTEGER PRIMARY KEY, data BLOB NOT NULL);
)sql";

Connection* Store() {
  Connection* db = pocket::store::Open();
  if (!db || !pocket::store::EnsureSchema(*db, "clipboard", kSchema)) return nullptr;
  return db;
}

struct State {
  int64_t open_pid = 0;
  int64_t open_start = 0;
  HWND open_window = nullptr;
  HWND owner = nullptr;
};

HWND AsWindow(int64_t value) { return reinterpret_cast<HWND>(static_cast<intptr_t>(value)); }
int64_t AsNumber(HWND window) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(window)); }

State Read(Connection& db) {
  auto query = db.Prepare("SELECT open_pid, open_start, open_window, owner FROM clipboard_state WHERE id = 0");
  if (!query.Step()) return {};
  return {query.Int(0), query.Int(1), AsWindow(query.Int(2)), AsWindow(query.Int(3))};
}

bool Write(Connection& db, const State& state) {
  return db.Prepare("INSERT OR REPLACE INTO clipboard_state (id, open_pid, open_start, open_window, owner) "
                    "VALUES (0, ?1, ?2, ?3, ?4)")
      .Bind(1, state.open_pid)
      .Bind(2, state.open_start)
      .Bind(3, AsNumber(state.open_window))
      .Bind(4, AsNumber(state.owner))
      .Run();
}

bool OpenedHere(const State& state) { return state.open_pid == getpid(); }

bool OpenedElsewhere(const State& state) {
  return state.open_pid != 0 && !OpenedHere(state) && pocket::process::IsAlive(state.open_pid, state.open_start);
}

struct LocalMemoryDeleter {
  void operator()(void* memory) const { LocalFree(memory); }
};

// Memory handed over or handed out while the clipboard was last open here;
// freed when it is opened again, or when the process ends.
std::vector<std::unique_ptr<void, LocalMemoryDeleter>>& Held() {
  static std::vector<std::unique_ptr<void, LocalMemoryDeleter>> held;
  return held;
}

void FreeHeld() { Held().clear(); }

// The bytes a program's handle holds: text up to its terminator (never past
// the memory's end), any other format the whole block.
std::vector<uint8_t> BytesOf(UINT format, HANDLE data) {
  const size_t size = LocalSize(data);
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t used = size;
  if (format == CF_UNICODETEXT) {
    const auto* text = static_cast<const wchar_t*>(data);
    used = wcsnlen(text, size / sizeof(wchar_t)) * sizeof(wchar_t);
  } else if (format == CF_TEXT) {
    used = strnlen(static_cast<const char*>(data), size);
  }
  return {bytes, bytes + used};
}

// The stored bytes in fresh memory, text with its terminator added.
HLOCAL CopyOut(UINT format, const std::vector<uint8_t>& bytes) {
  const size_t terminator = format == CF_UNICODETEXT ? sizeof(wchar_t) : format == CF_TEXT ? 1 : 0;
  auto* memory = static_cast<uint8_t*>(LocalAlloc(LPTR, bytes.size() + terminator));
  if (memory && !bytes.empty()) std::memcpy(memory, bytes.data(), bytes.size());
  return memory;
}

// The clipboard as this process has it open, or nullopt (last error set).
std::optional<State> OpenState(Connection*& db) {
  db = Store();
  if (!db) return std::nullopt;
  State state = Read(*db);
  if (!OpenedHere(state)) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return std::nullopt;
  }
  return state;
}

}  // namespace

extern "C" BOOL OpenClipboard(HWND owner) {
  Connection* db = Store();
  if (!db) return FALSE;
  pocket::store::Transaction transaction(*db);
  State state = Read(*db);
  if (!transaction.ok() || OpenedElsewhere(state) || (OpenedHere(state) && state.open_window != owner)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const std::optional<int64_t> start = pocket::process::StartTimeOf(getpid());
  state.open_pid = getpid();
  state.open_start = start.value_or(0);
  state.open_window = owner;
  if (!Write(*db, state) || !transaction.Commit()) return FALSE;
  FreeHeld();
  return TRUE;
}

extern "C" BOOL CloseClipboard(void) {
  Connection* db = nullptr;
  std::optional<State> state = OpenState(db);
  if (!state) return FALSE;
  state->open_pid = state->open_start = 0;
  state->open_window = nullptr;
  return Write(*db, *state);
}

// The window that opened the clipboard owns what is put on it next.
extern "C" BOOL EmptyClipboard(void) {
  Connection* db = nullptr;
  std::optional<State> state = OpenState(db);
  if (!state) return FALSE;
  pocket::store::Transaction transaction(*db);
  state->owner = state->open_window;
  return transaction.ok() && db->Exec("DELETE FROM clipboard_data") && Write(*db, *state) && transaction.Commit();
}

// Rendering on request (a null handle) is not offered: the data must be given.
extern "C" HANDLE SetClipboardData(UINT format, HANDLE data) {
  Connection* db = nullptr;
  if (!OpenState(db)) return nullptr;
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::vector<uint8_t> bytes = BytesOf(format, data);
  if (!db->Prepare("INSERT OR REPLACE INTO clipboard_data (format, data) VALUES (?1, ?2)")
           .Bind(1, static_cast<int64_t>(format))
           .BindBlob(2, bytes.data(), bytes.size())
           .Run())
    return nullptr;
  Held().emplace_back(data);
  return data;
}

extern "C" HANDLE GetClipboardData(UINT format) {
  Connection* db = nullptr;
  if (!OpenState(db)) return nullptr;
  auto query = db->Prepare("SELECT data FROM clipboard_data WHERE format = ?1");
  query.Bind(1, static_cast<int64_t>(format));
  if (!query.Step()) return nullptr;
  HLOCAL copy = CopyOut(format, query.Blob(0));
  if (copy) Held().emplace_back(copy);
  return copy;
}

extern "C" BOOL IsClipboardFormatAvailable(UINT format) {
  Connection* db = Store();
  if (!db) return FALSE;
  auto query = db->Prepare("SELECT 1 FROM clipboard_data WHERE format = ?1");
  query.Bind(1, static_cast<int64_t>(format));
  return query.Step();
}

extern "C" HWND GetClipboardOwner(void) {
  Connection* db = Store();
  if (!db) return nullptr;
  const HWND owner = Read(*db).owner;
  return IsWindow(owner) || pocket::user::remote::IsForeign(owner) ? owner : nullptr;
}
