// An achievement earned after the end-of-day save and lost with the app: a
// session child earns "Have $10,000" in the finish tick (after the save)
// and is killed with SIGKILL on the result page. The slot keeps the
// statistic that earned it, not its flag, and the next race earns it again
// on its 51st tick with one pop-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "SessionChild.h"
#include "career/SaveData.h"
#include "career/Stats.h"
#include "game/test_game_fixture.h"
#include "pages/Achievements.h"
#include "platform/display/TextField.h"
#include "platform/store/LocalStore.h"
#include "race/Game.h"

using namespace reliability;

namespace {

class KilledAfterAnAchievement : public HeadlessGame {
 protected:
  void TearDown() override {
    plat::LocalStore::SetFolder(run->folder);
    racefixture::ResetRaceState();
  }
  static std::string ShownName() {
    const auto& q = Achievements::displayQueue.queue;
    if (q.empty() || !q.front().active || !q.front().clip) return "";
    auto text = q.front().clip->find<plat::TextField>("inner.achievementName");
    return text ? text->text() : "";
  }
};

}  // namespace

TEST_F(KilledAfterAnAchievement, TheSlotKeepsItsStatisticAndTheNextRaceEarnsItOnItsFiftyFirstTick) {
  const std::string folder = MakeFolder("torvane-achieved");
  const ChildEnd end = RunSession(
      "seed 31; set cash 9600; day 1; drive finish; page levelcomplete 600; wait 10; kill", folder);
  ASSERT_TRUE(end.Killed()) << end.Describe();

  plat::LocalStore::SetFolder(folder);
  {
    std::optional<plat::StoreSlot> slot = plat::LocalStore::Open(SaveData::slotName);
    ASSERT_TRUE(slot);
    const plat::StoreValue* completes = slot->Get("achievements")->Get("completes");
    ASSERT_NE(completes, nullptr);
    EXPECT_FALSE((*completes->AsArray())[11].AsBool(true));  // "Have $10,000" not saved as earned
    EXPECT_GE(slot->Get("cash")->AsInt(), 10000);
  }
  racefixture::ResetRaceState();
  SaveData::Load();
  ASSERT_TRUE(SaveData::refused.empty());
  const Achievement& money = *Achievements::GetAchievementByName("Have $10,000");
  EXPECT_FALSE(money.complete);
  EXPECT_GE(Stats::GetValueByName("Most Money In Bank"), 10000);

  ASSERT_NE(racefixture::StartCalendarDay(0, 2), nullptr);
  host->runTicks(50);
  EXPECT_FALSE(money.complete);
  EXPECT_TRUE(Achievements::displayQueue.queue.empty());
  host->runTicks(1);
  EXPECT_TRUE(money.complete);
  ASSERT_EQ(Achievements::displayQueue.queue.size(), 1u);
  EXPECT_EQ(ShownName(), "Have $10,000");
  // It plays out and none follows.
  for (int t = 0; t < 300; ++t) {
    host->runTicks(1);
    ASSERT_LE(Achievements::displayQueue.queue.size(), 1u) << t;
  }
  EXPECT_TRUE(Achievements::displayQueue.queue.empty());
  std::filesystem::remove_all(folder);
}
