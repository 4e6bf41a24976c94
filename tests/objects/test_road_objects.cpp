// The road objects' common set-up, box copies, hit statistics and sounds.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ObjectsFixture.h"
#include "career/Stats.h"
#include "frame/Utils.h"
#include "platform/audio/SoundDevice.h"
#include "platform/gfx/Bitmap.h"
#include "road/RoadDrawSeg.h"
#include "road/RoadObj.h"
#include "road/RoadRender.h"
#include "support/AllocationCounter.h"

using namespace torvane;

namespace {

using RoadObjects = RaceWithTestObjects;

// Follows a road object from its placement to its drawing: the x it gets from the road's width,
// the boxes copied from its definition into its pool slot, the statistics and sounds of a hit, and
// the pixels it leaves on a bitmap. The hit tests overwrite fields on one placed box, so a single
// object serves several cases. The results also depend on shared state that the tests set
// themselves, namely segment widths, the random seed and the renderer's target.
TEST_F(RoadObjects, PlacedXRunsFromEdgeToEdgeAtTheObjectsOwnDepth) {
  // The half-width changes just beyond the object: its own segment counts.
  Game::road->roadSegs[800].width = 600;
  Game::road->roadSegs[801].width = 900;
  // For the box, x is in thousandths of the half-width: 500 * 600 / 1000 = 300 and 1500 gives 900.
  // Depth 800.7 still belongs to segment 800, so x 1000 gives 600 there and 900 only from 801 on.
  const struct {
    const char* def;
    double x, z, expected;
  } cases[] = {
      {"test_box", 1000, 800.7, 600},     {"test_box", -1000, 800.7, -600},
      {"test_box", 500, 800, 300},        {"test_box", 1500, 800.2, 900},   // beyond the edge: not clamped
      {"test_box", 1000, 801, 900},       {"obj_pitmen", 850, 800.7, 850},  // road units, as placed
      {"test_checkpoint", 700, 800.7, 0},  // a checkpoint stands at the centre
  };
  for (const auto& c : cases) {
    GameObj* go = Game::AddRoadGameObjectAt(c.def, c.x, 0, c.z, 0, 1);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->xpos, c.expected) << c.def << " at " << c.x;
    EXPECT_TRUE(go->is3DObject && go->useLapForRender) << c.def;
  }
}

TEST_F(RoadObjects, BoxesAreCopiedIntoTheSlotsOwnStorage) {
  GameObj* two = Game::AddRoadGameObjectAt("test_two_boxes", 0, 0, 500, 0, 1);
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(two->collisionData.size(), 2u);
  two->collisionData[0].rect.w = 99;  // a copy: the definition keeps its own
  EXPECT_EQ(two->physobj->simpleCollisions[0].rect.w, 20);
  // The slot's next occupant takes its boxes without allocating.
  two->active = false;
  GameObj* again = Game::AddRoadGameObjectAt("test_box", 0, 0, 500, 0, 1);
  // The freed slot has to be the one handed out again, or the check below would say nothing about
  // reused storage.
  ASSERT_EQ(again, two);
  // Counted around the copy alone, which leaves out whatever placing an object allocates. The slot
  // has already held two boxes, so one fits.
  const std::size_t before = testsupport::Allocations();
  again->GetSimpleCollisionDataFromPhysObj();
  EXPECT_EQ(testsupport::Allocations() - before, 0u);
  ASSERT_EQ(again->collisionData.size(), 1u);
  EXPECT_EQ(again->collisionData[0].rect.w, 20);
  // An object without a definition ends up with no boxes, not with those of the previous one.
  again->physobj = nullptr;
  again->GetSimpleCollisionDataFromPhysObj();
  EXPECT_TRUE(again->collisionData.empty());
}

TEST_F(RoadObjects, AHitCountsTheObjectsAndTheKindsStatistic) {
  const struct {
    const char* kindStat;
    const char* alsoRaised;  // nullptr: only "Total Objects Hit"
  } cases[] = {
      {"", nullptr},
      {"Total Barriers Hit", nullptr},  // not a statistic: counts nowhere
      {"Total Pies Hit", "Total Pies Hit"},
  };
  GameObj& go = Place("test_box", 0, 500);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kindStat);
    std::map<std::string, int32_t> before;
    // The whole list is kept, so a count that lands in the wrong statistic is caught. An entry
    // newly created for the unknown name would show too: the map gives 0 for a missing name, while
    // the entry would stand at 1.
    for (const Stat& s : Stats::statList) before[s.name] = s.value;
    go.hitPlayerStatName = c.kindStat;
    go.DoHitStats();
    for (const Stat& s : Stats::statList) {
      const bool raised = s.name == "Total Objects Hit" || (c.alsoRaised && s.name == c.alsoRaised);
      EXPECT_EQ(s.value, before[s.name] + (raised ? 1 : 0)) << s.name;
    }
  }
}

TEST_F(RoadObjects, AHitPlaysOneOfItsSoundsAtEvenOdds) {
  GameObj& go = Place("test_box", 0, 500);
  go.hitPlayerSound = "";
  EXPECT_EQ(go.DoHitSound(), "");

  go.hitPlayerSound = "sound_keng_2";
  // The returned name only tells which sound was chosen; the number of busy voices shows that one
  // was started.
  const int voices = plat::SoundDevice::BusyVoices();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(go.DoHitSound(), "sound_keng_2");
  EXPECT_GT(plat::SoundDevice::BusyVoices(), voices);  // it did play

  go.hitPlayerSound = "sound_keng_1,sound_keng_2,sound_keng_3";
  // A fixed seed gives the same 3000 choices on each run, so the counts cannot fail by chance.
  Utils::SeedRandom(7);
  std::map<std::string, int> count;
  for (int i = 0; i < 3000; ++i) ++count[std::string(go.DoHitSound())];
  EXPECT_EQ(count.size(), 3u);
  for (const auto& [name, n] : count) {
    EXPECT_TRUE(name == "sound_keng_1" || name == "sound_keng_2" || name == "sound_keng_3") << name;
    // Even odds give 3000 / 3 = 1000 each with a standard deviation of about 26, so 100 is a wide
    // margin that would still catch a skewed choice.
    EXPECT_NEAR(n, 1000, 100) << name;
  }
  // Choosing splits the list in place.
  for (int i = 0; i < 10; ++i) go.DoHitSound();
  // The ten calls just made let any storage they need grow first, so the count covers only the
  // settled state.
  const std::size_t before = testsupport::Allocations();
  for (int i = 0; i < 10; ++i) go.DoHitSound();
  EXPECT_EQ(testsupport::Allocations() - before, 0u);
}

TEST_F(RoadObjects, TheDrawSkipsHiddenObjectsAndDrawingWithoutATarget) {
  GameObj& go = Place("test_box", 0, 500);
  RoadObj ro;
  ro.gameObject = &go;
  ro.xpos = 400;
  ro.ypos = 300;
  ro.zpos = 10;
  ro.scale = 1;
  RoadDrawSeg ds;
  // With no clipping height in force, a blank bitmap can only be due to the object itself being
  // skipped.
  ds.highestY = RoadDrawSeg::noClip;
  RoadRender* rr = Game::road->GetRenderer();
  ASSERT_NE(rr, nullptr);
  plat::Bitmap target(800, 480, false, 0xFF000000);
  const auto drawnPixels = [&] {
    int n = 0;
    // Looking at one pixel in four is enough, as the checks only ask whether anything was drawn.
    for (int y = 0; y < 480; y += 2)
      for (int x = 0; x < 800; x += 2) n += target.getPixel32(x, y) != 0xFF000000;
    return n;
  };
  rr->bd = nullptr;
  go.Render3DObject(ro, ds, *rr);  // no target: nothing, no fault
  rr->bd = &target;
  // The hidden draw comes first, while the bitmap is untouched; the visible one after it shows
  // that the same set-up does leave pixels.
  go.visible = false;
  go.Render3DObject(ro, ds, *rr);
  EXPECT_EQ(drawnPixels(), 0);
  go.visible = true;
  go.Render3DObject(ro, ds, *rr);
  EXPECT_GT(drawnPixels(), 0);
  // The bitmap is local to this test and the renderer outlives it, so the pointer must not stay
  // behind.
  rr->bd = nullptr;
}

}  // namespace
