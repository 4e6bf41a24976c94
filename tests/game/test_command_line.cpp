#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "race/CommandLine.h"
#include "support/ChildProcess.h"

using namespace torvane;

namespace {

std::optional<CommandLine> Parse(std::vector<const char*> args, std::string* error) {
  return CommandLine::Parse(args, error);
}

}  // namespace

TEST(CommandLineArguments, GoodLinesGiveTheirOptions) {
  std::string error;
  // An empty line is accepted and leaves ticks at 0, a count that --ticks itself refuses, so 0 can
  // only mean that none was given.
  std::optional<CommandLine> o = Parse({}, &error);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->headless);
  EXPECT_EQ(o->ticks, 0u);

  o = Parse({"--headless", "--ticks", "300", "--png", "f.png", "--data", "dir"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->ticks, 300u);
  EXPECT_EQ(o->png, "f.png");
  EXPECT_EQ(o->data, "dir");

  o = Parse({"--help", "--ticks", "x"}, &error);  // the usage whatever follows
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->help);

  // 2147483647 is the largest count accepted; one more is refused in the table below. Options may
  // come in any order, here --ticks before --headless.
  o = Parse({"--ticks", "2147483647", "--headless"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->ticks, CommandLine::maxTicks);
}

TEST(CommandLineArguments, ABadArgumentIsRefusedWithAMessageThatNamesIt) {
  const struct {
    std::vector<const char*> args;
    const char* message;
  } cases[] = {
      // Past every integer range: would otherwise run for ever.
      {{"--headless", "--ticks", "99999999999999999999999"}, "not \"99999999999999999999999\""},
      {{"--headless", "--ticks", "2147483648"}, "--ticks needs a whole number"},
      {{"--headless", "--ticks", "0"}, "not \"0\""},
      {{"--headless", "--ticks", "-5"}, "not \"-5\""},
      {{"--headless", "--ticks", "12x"}, "not \"12x\""},
      {{"--headless", "--ticks", ""}, "not \"\""},
      {{"--headless", "--ticks"}, "--ticks needs a value"},
      {{"--headless"}, "--headless needs --ticks N"},
      // Empty names must not fall back to a default place, the player's real save folder least of all.
      {{"--headless", "--ticks", "3", "--png", ""}, "--png needs a file name"},
      {{"--data", ""}, "--data needs a folder"},
      {{"--data"}, "--data needs a value"},
      {{"--ticks", "3", "--png", "f.png"}, "--png is for headless runs"},
      // An option where a value should be: no folder or file named after it.
      {{"--data", "--headless", "--ticks", "3"}, "--data needs a value, not the option \"--headless\""},
      {{"--headless", "--ticks", "3", "--png", "--data"}, "--png needs a value, not the option \"--data\""},
      {{"--headless", "--ticks", "--png", "f.png"}, "--ticks needs a value, not the option \"--png\""},
      // A repeated option would silently take its last value.
      {{"--data", "a", "--data", "b"}, "--data is given more than once"},
      {{"--headless", "--ticks", "3", "--ticks", "300"}, "--ticks is given more than once"},
      {{"--headless", "--ticks", "3", "--png", "a.png", "--png", "b.png"}, "--png is given more than once"},
      {{"--headless", "--ticks", "3", "--headless"}, "--headless is given more than once"},
      {{"--headles"}, "unknown argument \"--headles\""},
      {{"frame.png"}, "unknown argument \"frame.png\""},
  };
  for (const auto& c : cases) {
    std::string error;
    std::string line;
    for (const char* a : c.args) line += std::string(a) + " ";
    SCOPED_TRACE(line);
    EXPECT_FALSE(Parse(c.args, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(CommandLineArguments, TheUsageNamesEveryOption) {
  const std::string usage = CommandLine::Usage();
  for (const char* option : {"--headless", "--ticks N", "--png FILE", "--data DIR", "--help"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(CommandLineRun, AWindowWithNoDisplayStopsAndSaysSoUnlessTheUserChoseTheDriver) {
  char folder[] = "/tmp/torvane-cmdline-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::vector<std::string> line = {TORVANE_GAME_BIN, "--ticks", "3", "--data", folder};
  const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  // With no display SDL falls back to its offscreen driver: a window no one sees.
  const testsupport::ChildEnd none =
      testsupport::RunChild(line, {.unset = noDisplay, .set = {{"SDL_AUDIODRIVER", "dummy"}}});
  EXPECT_EQ(none.ExitCode(), 1) << none.Describe();
  EXPECT_NE(
      none.err.find("torvane: no window: no display (SDL's video driver is \"offscreen\") (try --headless)"),
      std::string::npos)
      << none.err;
  // Asked for by name (as CI does for the tests), a driver that shows
  // nothing runs the window's ticks.
  const testsupport::ChildEnd chosen =
      testsupport::RunChild(line, {.unset = {"DISPLAY", "WAYLAND_DISPLAY"},
                                   .set = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}}});
  EXPECT_EQ(chosen.ExitCode(), 0) << chosen.Describe();
  std::filesystem::remove_all(folder);
}
