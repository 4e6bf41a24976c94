#pragma once
// The whole game started headless once per test suite: store in a fresh
// folder, sound mixed offline and dropped, start-up run by Main::Launch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/SoundDevice.h"
#include "platform/host/HeadlessHost.h"
#include "platform/store/LocalStore.h"
#include "race/Main.h"

using namespace torvane;

class HeadlessGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char tmpl[] = "/tmp/torvane-game-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    folder = tmpl;
    plat::LocalStore::SetFolder(folder);
    plat::SoundDevice::OpenOffline({});
    host = std::make_unique<plat::HeadlessHost>();
    game = Main::Launch(*host);
  }
  static void TearDownTestSuite() {
    game.reset();
    host.reset();
    plat::SoundDevice::Close();
    plat::LocalStore::SetFolder({});
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  static inline std::string folder;
  static inline std::unique_ptr<plat::HeadlessHost> host;
  static inline std::shared_ptr<Main> game;
};
