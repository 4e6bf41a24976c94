// The music a player hears across page changes made in quick succession,
// through the real pages, the headless host's pointer and keys and the
// sound log: a race begun again soon after its end page races under the
// race music, a quit from a race just shown plays the menu music on the
// title.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "career/GameVars.h"
#include "career/LevelItemInfoPart.h"
#include "career/LevelItemInfos.h"
#include "pages/BasePage_Manger.h"
#include "pages/Kiv_LevelSelect.h"
#include "pages/PauseMenu.h"
#include "platform/display/Clip.h"
#include "platform/display/Event.h"
#include "platform/host/HeadlessHost.h"
#include "race/Game.h"
#include "sound/ActiveSoundEffectItem.h"
#include "sound/Audio.h"
#include "support/RaceFixture.h"

using namespace torvane;

namespace {

using plat::InputKind;

class PageMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    logPath = ::testing::TempDir() + "torvane_page_music_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    ::setenv("TORVANE_SOUND_LOG", logPath.c_str(), 1);
    run = std::make_unique<racefixture::HeadlessRun>("torvane-music");
    ::unsetenv("TORVANE_SOUND_LOG");
    host = run->host.get();
    racefixture::ResetRaceState();
  }
  void TearDown() override {
    run.reset();
    std::remove(logPath.c_str());
  }

  void Tick(int n = 1) { host->runTicks(static_cast<uint64_t>(n)); }
  void Settle() {
    for (int i = 0; i < 100 && BasePage_Manger::isInTransition; ++i) Tick();
  }
  static plat::Point Centre(const plat::DisplayObject& o) {
    const plat::Rect r = o.bounds(nullptr);
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  static plat::Point Centre(plat::Clip& in, const char* path) { return Centre(*in.find(path)); }
  // Pressed in this tick, let go (and so clicked) in the next.
  void Click(plat::Point at) {
    for (InputKind k : {InputKind::PointerMove, InputKind::TouchBegin, InputKind::PointerDown})
      host->inject({k, 0, at.x, at.y, true});
    Tick();
    for (InputKind k : {InputKind::TouchEnd, InputKind::PointerUp}) host->inject({k, 0, at.x, at.y, true});
  }
  static plat::Clip& Page() { return *BasePage_Manger::currentScreen->titleMC; }
  static bool FadingOut(const char* music) {
    const ActiveSoundEffectItem* s = Audio::GetActiveSoundByName(music);
    return s && s->isMusic && s->fadeVel < 0;
  }
  static int MusicSlots() {
    int n = 0;
    for (const ActiveSoundEffectItem& s : Audio::activeSounds) n += s.active && s.isMusic;
    return n;
  }
  // Day 1 chosen, as the calendar chooses it.
  static void ChooseDay1() {
    LevelItemInfoPart* day = LevelItemInfos::GetDayByDate(0, 1);
    GameVars::currentLevelItemInfoPart = day;
    GameVars::currentLevelItemInfo = day->parentEvent;
  }
  // Day 1 raced alone on the race page and ended as the race's own end
  // test ends it: finished (the result page with its pass pop-up) or failed
  // (the failure page). The end page's first tick has run: it started the
  // menu music, and the race music has faded for one tick.
  void EndRace(bool finished, const char* endPage) {
    racefixture::ResetRaceState();
    ChooseDay1();
    BasePage_Manger::StartTransitionImmediate("gamescreen");
    racefixture::LeavePlayerAlone();
    Tick(30);
    (finished ? GameVars::playerFinishedRace : GameVars::playerFailedRace) = true;
    for (int i = 0; i < 100 && BasePage_Manger::CurrentName() != endPage; ++i) Tick();
    ASSERT_EQ(BasePage_Manger::CurrentName(), endPage);
    Tick();
  }
  // The race page current (after its wipe), the day racing, a second
  // later still under that music alone.
  void ExpectRaceUnder(const char* music) {
    ASSERT_EQ(Game::gameState, Game::gameState_Play);
    Settle();
    ASSERT_EQ(BasePage_Manger::CurrentName(), "gamescreen");
    Tick(30);
    EXPECT_EQ(MusicSlots(), 1);
    EXPECT_TRUE(Audio::GetActiveSoundByName(music)) << music;
  }
  // The one music left at full gain a second after the last change, and
  // the last music the sound log names with no fade-out after it.
  void ExpectOnlyMusic(const char* music) {
    Tick(30);
    EXPECT_EQ(MusicSlots(), 1);
    const ActiveSoundEffectItem* s = Audio::GetActiveSoundByName(music);
    ASSERT_TRUE(s && s->isMusic && s->sc) << music;
    EXPECT_TRUE(s->sc->Playing());
    EXPECT_NEAR(s->sc->Volume(), 0.3, 1e-9);

    run.reset();  // closes the sound log
    std::FILE* f = std::fopen(logPath.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string last;
    char line[256], what[64], name[128];
    long long frame = 0;
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "%lld %63s %127s", &frame, what, name) != 3) continue;
      if (std::string(what) == "music") last = name;
      if (std::string(what) == "fade-out" && last == name) last.clear();
    }
    std::fclose(f);
    EXPECT_EQ(last, music);
  }

  std::string logPath;
  std::unique_ptr<racefixture::HeadlessRun> run;
  plat::HeadlessHost* host = nullptr;
};

// The end pages start the menu music while the race music fades out over
// 20 ticks; going straight back into the day within them races under the
// race music.
TEST_F(PageMusic, ARaceBegunSoonAfterTheRaceEndedRunsUnderTheRaceMusic) {
  for (int wait : {0, 18}) {
    SCOPED_TRACE(wait);
    // TRY AGAIN (the pass pop-up's backdrop takes the pointer, so its own
    // click; the page's buttons stay live under the pop-up).
    EndRace(true, "levelcomplete");
    ASSERT_TRUE(Page().find("eventPassPopup")->visible);
    Tick(wait);
    ASSERT_TRUE(FadingOut("Sound_GameBG"));
    plat::Event click;
    click.type = plat::EventType::Click;
    plat::DisplayObject& again = *Page().find("inner.btn_tryagain");
    click.target = &again;
    again.fire(click, &again);
    ExpectRaceUnder("Sound_GameBG");
  }
  for (int wait : {0, 17}) {
    SCOPED_TRACE(wait);
    EndRace(false, "levelfailed");  // its replay button, by the pointer
    Tick(wait);
    Click(Centre(Page(), "btn_Replay"));
    ASSERT_TRUE(FadingOut("Sound_GameBG"));
    Tick();
    ExpectRaceUnder("Sound_GameBG");
  }
  // The pop-up's continue, the wipe to the calendar and the day tapped at
  // once.
  EndRace(true, "levelcomplete");
  Click(Centre(Page(), "eventPassPopup.congrats.button_continue"));
  Tick();
  Settle();
  ASSERT_EQ(BasePage_Manger::CurrentName(), "levelselect");
  auto* calendar = dynamic_cast<Kiv_LevelSelect*>(BasePage_Manger::currentScreen.get());
  ASSERT_TRUE(calendar);
  for (const Kiv_LevelSelect::Cell& cell : calendar->dayMCs) {
    if (cell.day == GameVars::currentLevelItemInfoPart) Click(Centre(*cell.clip));
  }
  ASSERT_TRUE(FadingOut("Sound_GameBG"));
  Tick();
  ExpectRaceUnder("Sound_GameBG");
  ExpectOnlyMusic("Sound_GameBG");
}

// A day tapped on the calendar starts the race music while the menu music
// fades out over 20 ticks, 15 of them under the wipe to the race; pausing
// and quitting at once leaves for the title under the menu music.
TEST_F(PageMusic, QuittingARaceJustShownPlaysTheMenuMusicOnTheTitle) {
  ChooseDay1();
  GameVars::currentLevelItemInfoPart->played = true;  // the calendar starts no day by itself
  BasePage_Manger::StartTransitionImmediate("levelselect");
  Tick(30);
  ASSERT_EQ(BasePage_Manger::CurrentName(), "levelselect");
  auto* calendar = dynamic_cast<Kiv_LevelSelect*>(BasePage_Manger::currentScreen.get());
  ASSERT_TRUE(calendar && calendar->dayMCs[0].day);
  Click(Centre(*calendar->dayMCs[0].clip));
  Tick();
  ASSERT_EQ(BasePage_Manger::changeLog.back(), "gamescreen");
  Settle();
  ASSERT_EQ(BasePage_Manger::CurrentName(), "gamescreen");
  host->injectKey("Escape", true);
  Tick();
  host->injectKey("Escape", false);
  Tick();
  ASSERT_TRUE(PauseMenu::IsPaused());
  Click(Centre(*PauseMenu::pauseMC, "btn_quit"));
  ASSERT_TRUE(FadingOut("Sound_MenuBG"));
  Tick();
  ASSERT_EQ(BasePage_Manger::changeLog.back(), "title");
  Settle();
  ASSERT_EQ(BasePage_Manger::CurrentName(), "title");
  ExpectOnlyMusic("Sound_MenuBG");
}

}  // namespace
