/*
 * Points the process-wide LocalStore and DebugLog at one test's temporary folder and log list,
 * then resets both, write hook included, so nothing carries over into the next test.
 */
#pragma once
// A fresh store folder per test, removed afterwards, with the debug log
// captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/DebugLog.h"
#include "platform/store/LocalStore.h"

class StoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name into this array, so it cannot be a literal.
    char tmpl[] = "/tmp/torvane-store-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    folder = tmpl;
    plat::LocalStore::SetFolder(folder);
    plat::DebugLog::SetCapture([this](std::string_view l) { log.emplace_back(l); });
  }
  void TearDown() override {
    // The capture holds this, so it must go before the object does.
    plat::DebugLog::SetCapture({});
    plat::LocalStore::SetWriteHook({});
    plat::LocalStore::SetFolder({});
    // With an error code a failed removal does not throw.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Names of the files in the folder, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  bool Logged(std::string_view part) const {
    for (const std::string& l : log) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::string folder;
  std::vector<std::string> log;
};
