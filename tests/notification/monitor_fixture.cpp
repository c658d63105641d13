/*
 * Implements the monitor fixture's helpers by running the device tool through Pocket commands,
 * editing the store's programs table, and writing alarm-note records straight through the CE
 * database calls. SetUp initialises the device before each test. RunProgram starts a program
 * headless on virtual time, optionally driven by a script file. Events, Records and Notifications
 * read back what a run left in the journal, the databases and the notification list, so they
 * belong after RunProgram.
 */
#include "monitor_fixture.h"

#include <windbase.h>

#include <ALNewEditUI.h>
#include <ALTools.h>
#include <Almanor.h>

#include <ctime>
#include <fstream>

#include "store/store.h"

namespace pocket::testing {

void MonitorTest::SetUp() {
  DeviceTest::SetUp();
  ASSERT_EQ(Pocket("init"), 0);
}

int MonitorTest::RunProgram(const std::string& program, const std::string& arguments, const std::string& script,
                            std::string* err) {
  std::string options = "--headless --virtual-time";
  if (!script.empty()) {
    // The script file is rewritten on each scripted run; with an empty script no --script option
    // is passed, so an earlier file is ignored.
    const std::filesystem::path file = device() / "monitor.script";
    std::ofstream(file) << script;
    options += " --script '" + file.string() + "'";
  }
  std::string out, error;
  int code = Pocket("run " + options + " " + program + " " + arguments, &out, &error);
  if (err) *err = error;
  return code;
}

std::string MonitorTest::Must(const std::string& args) {
  std::string out, err;
  EXPECT_EQ(Pocket(args, &out, &err), 0) << args << ": " << err;
  return out;
}

std::vector<journal::Entry> MonitorTest::Events(const std::string& event) const {
  std::vector<journal::Entry> found;
  // Each call rereads the whole journal, and matching entries are moved out of the vector that
  // Read returns.
  for (journal::Entry& entry : journal::Read())
    if (entry.event == event) found.push_back(std::move(entry));
  return found;
}

json MonitorTest::Notifications() { return json::parse(Must("notify list --json")); }

json MonitorTest::Records(const std::string& database) {
  return json::parse(Must("db dump --json '" + database + "'"));
}

void MonitorTest::Import(const std::string& database, const json& records) {
  const std::filesystem::path file = device() / "records.json";
  std::ofstream(file) << records.dump();
  Must("db import '" + database + "' '" + file.string() + "'");
}

void MonitorTest::Uninstall(const char* devicePath) {
  // NOCASE makes the path match regardless of letter case.
  auto remove = store::Open()->Prepare("DELETE FROM programs WHERE path = ?1 COLLATE NOCASE");
  ASSERT_TRUE(remove.Bind(1, std::string(devicePath)).Run());
}

void MonitorTest::Install(const char* devicePath, const std::string& binary) {
  auto add = store::Open()->Prepare("INSERT OR REPLACE INTO programs (path, host) VALUES (?1, ?2)");
  ASSERT_TRUE(add.Bind(1, std::string(devicePath)).Bind(2, BinaryPath(binary).string()).Run());
}

CEOID MonitorTest::AddNote(const std::vector<BYTE>* ink, const wchar_t* file) {
  WCHAR name[] = ALMANOR_ALARM_NOTE_DB;
  CEOID oid = 0;
  HANDLE notes = CeOpenDatabase(&oid, name, 0, 0, nullptr);
  // The database is created on the first note if it is missing, then opened again.
  if (notes == INVALID_HANDLE_VALUE) {
    EXPECT_NE(CeCreateDatabase(name, 0, 0, nullptr), 0u);
    notes = CeOpenDatabase(&oid, name, 0, 0, nullptr);
  }
  std::vector<CEPROPVAL> values;
  CEPROPVAL time{};
  time.propid = MAKELONG(CEVT_FILETIME, ALARM_NOTE_TIME);
  SYSTEMTIME now;
  GetLocalTime(&now);
  SystemTimeToFileTime(&now, &time.val.filetime);
  values.push_back(time);
  // fileName and bytes are local copies that must live until CeWriteRecordProps, because the
  // property values point into them.
  std::wstring fileName = file ? file : L"";
  if (file) {
    CEPROPVAL path{};
    path.propid = MAKELONG(CEVT_LPWSTR, ALARM_NOTE_FILE);
    path.val.lpwstr = fileName.data();
    values.push_back(path);
  }
  std::vector<BYTE> bytes = ink ? *ink : std::vector<BYTE>();
  if (ink) {
    CEPROPVAL blob{};
    blob.propid = MAKELONG(CEVT_BLOB, ALARM_NOTE_INK);
    blob.val.blob = {static_cast<DWORD>(bytes.size()), bytes.data()};
    values.push_back(blob);
  }
  // A zero id means the write failed; the check marks the test failed but still returns 0.
  CEOID record = CeWriteRecordProps(notes, 0, static_cast<WORD>(values.size()), values.data());
  CloseHandle(notes);
  EXPECT_NE(record, 0u);
  return record;
}

std::vector<BYTE> MonitorTest::SomeInk() {
  return InkEncode({{{{20, 30}, {60, 40}, {100, 30}}}, {{{40, 80}, {40, 120}}}});
}

double SecondsBetween(const std::string& from, const std::string& to) {
  auto seconds = [](const std::string& text) {
    std::tm tm{};
    strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
    // Text after position 20 is read as milliseconds: "2026-12-16 15:20:10.250" adds 0.25 s.
    // timegm reads both times the same way, so the difference does not depend on the time zone.
    double ms = text.size() > 20 ? std::stod(text.substr(20)) / 1000.0 : 0.0;
    return static_cast<double>(timegm(&tm)) + ms;
  };
  return seconds(to) - seconds(from);
}

}  // namespace pocket::testing
