// A fresh device in a temporary folder for each test; removed afterwards,
// once every program still running on it has been ended.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pocket::testing {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::filesystem::path& device() const { return device_; }
  // Runs `pocket ARGS` on this device; returns the exit code, output in `out`.
  // Several threads may call it at once.
  int Pocket(const std::string& args, std::string* out = nullptr, std::string* err = nullptr) const;
  // Waits (bounded) until no program of this device runs, whether or not it
  // has entered the process table yet; false if one still does. What a
  // program started by mistake journals is then in the journal.
  bool WaitUntilQuiet() const;

 private:
  std::filesystem::path device_;
};

// The host path of a built binary (pocket, the programs, the test helpers).
std::filesystem::path BinaryPath(const std::string& name);

}  // namespace pocket::testing
