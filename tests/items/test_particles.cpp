/*
 * Exercises the particle pool, a fixed ring of records reached through static functions. Add hands
 * out the next record, an Init method gives it a look and a behaviour, Update advances the active
 * ones and Render draws them relative to a camera. Most lifetimes are checked by counting updates
 * until the record goes inactive. Pool, scenery pointer and level index are static, so the fixture
 * sets them up and puts them back around each test. Clips that an effect needs must be registered
 * before its Init call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "items/Particles.h"
#include "platform/gfx/Bitmap.h"

using namespace torvane;

namespace {

// Registers a clip of empty frames under name (once per run), keeping the
// registry's index invariant.
DisplayObj* FakeClip(const std::string& name, int frames) {
  // A name that isn't listed gives an index equal to the size of nameList, and the code counts on
  // the lookup returning null for it. A clip of the same name but another frame count isn't reused
  // either.
  if (DisplayObj* d = GraphicObjects::GetDisplayObjByIndex(static_cast<int32_t>(
          std::find(GraphicObjects::nameList.begin(), GraphicObjects::nameList.end(), name) -
          GraphicObjects::nameList.begin()));
      d && d->GetNumFrames() == frames) {
    return d;
  }
  // The function returns a raw pointer, so it relies on the registry keeping its own share of the
  // clip after d goes out of scope.
  auto d = std::make_shared<DisplayObj>(nullptr, 1, 0);
  d->frames.resize(static_cast<size_t>(frames));
  // The clip is stored under the current nextID, which moves on only afterwards, so that
  // identifiers and list positions stay in step.
  GraphicObjects::Add1(GraphicObjects::nextID, d, name);
  ++GraphicObjects::nextID;
  return d.get();
}

class ParticlePool : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the random starting values of the effects the same on each run of a test.
    Utils::SeedRandom(8);
    Particles::InitOnce(300);
  }
  void TearDown() override {
    // The splat test points this at a bitmap on its own stack, which would dangle in later tests
    // if it were kept.
    Particles::scrollScreenBD = nullptr;
    Particles::currentLevelIndex = 0;
  }
  // Updates until the particle ends; the number of the update it ended on.
  static int UpdatesToEnd(const Particle& p, int limit = 1000) {
    // Counts from one and looks after each update, so a particle that ends on the first update
    // gives 1. The reference is to the record in the pool, which lets the loop see the change.
    // Reaching the limit gives -1, which matches no expected lifetime.
    for (int k = 1; k <= limit; ++k) {
      Particles::Update();
      if (!p.active) return k;
    }
    return -1;
  }
};

// The ring wraps after 300 adds and overwrites the oldest record even though it is still active,
// so the active count stays at 300 and the next index becomes 1.
TEST_F(ParticlePool, The301stAddTakesSlotZeroAgain) {
  for (int k = 0; k < 300; ++k) ASSERT_EQ(Particles::Add(k, 0), &Particles::list[static_cast<size_t>(k)]);
  EXPECT_EQ(Particles::CountActive(), 300);
  EXPECT_EQ(Particles::GetNextIndex(), 0);
  Particle* p = Particles::Add(5, 6);
  EXPECT_EQ(p, &Particles::list[0]);
  EXPECT_EQ(p->xpos, 5);
  EXPECT_EQ(Particles::CountActive(), 300);
  EXPECT_EQ(Particles::GetNextIndex(), 1);
}

// Reset ends the particles and rewinds the index, but leaves the colour of the spark in its
// record.
TEST_F(ParticlePool, ResetEmptiesTheRingAndKeepsTheRecords) {
  Particle* p = Particles::Add(1, 2);
  p->InitSpark(0, 0, 1);
  Particles::Add(0, 0);
  Particles::Reset();
  EXPECT_EQ(Particles::CountActive(), 0);
  EXPECT_EQ(Particles::GetNextIndex(), 0);
  EXPECT_EQ(Particles::list[0].color, 16777215u);  // other fields stay
  EXPECT_EQ(Particles::Add(0, 0), &Particles::list[0]);
}

// Dirties a record, then gets the same one back through Reset and Add. The colour survives
// (4294963254 is 0xFFFFF036), so an effect drawn as pixels has to set its own.
TEST_F(ParticlePool, AddPreparesOnlyItsOwnFields) {
  Particle* p = Particles::Add(0, 0);
  p->InitSpiralBurst();
  p->active = false;
  Particles::Reset();
  Particle* q = Particles::Add(7, 8);
  ASSERT_EQ(p, q);
  EXPECT_TRUE(q->active);
  EXPECT_TRUE(q->visible);
  EXPECT_EQ(q->timer, 0);
  EXPECT_EQ(q->alpha, 1);
  EXPECT_EQ(q->alphaAdd, 0);
  EXPECT_EQ(q->angle, 0);
  EXPECT_EQ(q->psize, 1u);
  EXPECT_EQ(q->dobj, nullptr);
  EXPECT_EQ(q->color, 4294963254u);  // left from the previous occupant
}

TEST_F(ParticlePool, AParticleWithoutBehaviourIsSkipped) {
  // Slot 0 is the one the next Add returns. The particle stays active without a behaviour, and
  // Update must check for that before calling it.
  Particles::list[0].updateFunction = nullptr;
  Particles::Add(0, 0);
  Particles::Update();
  EXPECT_EQ(Particles::CountActive(), 1);
}

TEST_F(ParticlePool, APoolNeverMadeGivesNoParticle) {
  Particles::InitOnce(0);
  // Callers have to allow for null when the pool has no records.
  EXPECT_EQ(Particles::Add(0, 0), nullptr);
  Particles::Update();
  EXPECT_EQ(Particles::CountActive(), 0);
}

TEST_F(ParticlePool, ASparkEndsOnItsTwentySecondUpdate) {
  Particle* p = Particles::Add(100, 100);
  p->InitSpark(0, 0, 0);
  // A spark counts its alpha on a scale up to 255, unlike the 1 that Add prepares.
  EXPECT_EQ(p->alpha, 255);
  EXPECT_EQ(UpdatesToEnd(*p), 22);
  EXPECT_EQ(p->alpha, 0);
}

// The count fits a radius that loses one per update and ends below 10: a radius of 30 ends on
// update 21, one of 60 on update 51.
TEST_F(ParticlePool, AShrinkingSpiralEndsOnUpdateRadiusMinusNine) {
  for (int k = 0; k < 5; ++k) {
    Particle* p = Particles::Add(100, 100);
    p->InitMultiplier();
    // Read before the updates, which shrink the radius. It is drawn at random, hence the range
    // check and the five rounds.
    const int r = static_cast<int>(p->radius);
    ASSERT_GE(r, 30);
    ASSERT_LE(r, 60);
    EXPECT_EQ(UpdatesToEnd(*p), r - 9);
  }
}

TEST_F(ParticlePool, TimedBehavioursEndWhenTheirTimerRunsOut) {
  using Init = void (*)(Particle&);
  const Init inits[] = {
      [](Particle& p) { p.InitTextBloodSplat(); }, [](Particle& p) { p.InitSpiralBurst(); },
      [](Particle& p) { p.InitFireTrail(); },      [](Particle& p) { p.InitLaunchBurst(0); },
      [](Particle& p) { p.InitAddScore(0); },      [](Particle& p) { p.InitAddScore(1); }};
  for (Init init : inits) {
    Particle* p = Particles::Add(0, -10000);  // far above the shard and spark floor
    init(*p);
    // The starting timer is the expected lifetime, so it must be saved before updates count it
    // down.
    const int life = static_cast<int>(p->timer);
    EXPECT_EQ(UpdatesToEnd(*p), life);
    EXPECT_EQ(p->timer, 0);
  }
}

// Here maxframe is the frame count itself, so the particle ends at frame 7, one past the last
// index of 6. Smoke uses the last index instead.
TEST_F(ParticlePool, AnExplosionOfNFramesEndsOnItsNthUpdate) {
  FakeClip("explosion_2", 7);
  Particle* p = Particles::Add(0, 0);
  p->InitExplosion_Small();
  EXPECT_EQ(p->maxframe, 7);
  EXPECT_EQ(UpdatesToEnd(*p), 7);
  EXPECT_EQ(p->frame, 7);
}

TEST_F(ParticlePool, SmokeShowsFromItsSecondUpdateAndStopsAtItsLastFrame) {
  FakeClip("items_test_smoke", 5);
  Particle* p = Particles::Add(0, 0);
  p->InitSmoke("items_test_smoke");
  EXPECT_EQ(p->maxframe, 4);
  Particles::Update();
  EXPECT_FALSE(p->visible);
  EXPECT_EQ(p->frame, 0);
  Particles::Update();
  EXPECT_TRUE(p->visible);
  EXPECT_EQ(p->frame, p->frameVel);
  // The number of updates depends on frameVel, so only the final frame is fixed: index 4 of five
  // frames. A result of -1 would fail the check.
  const int more = UpdatesToEnd(*p);
  EXPECT_GT(more, 0);
  EXPECT_EQ(p->frame, 4);
}

TEST_F(ParticlePool, DebrisFallsFadesAndEnds) {
  FakeClip("gibs", 3);
  // Must be set before the Init call, which decides the spin from it.
  Particles::currentLevelIndex = 40;
  Particle* p = Particles::Add(0, 0);
  p->InitGibsDown();
  EXPECT_EQ(p->angle, 0);  // no spin on track 40
  EXPECT_GT(p->yvel, 0);
  const int life = static_cast<int>(p->timer);
  // Runs one update fewer than the timer, so that the particle is still active but already faded.
  // The next update ends it.
  for (int k = 1; k < life; ++k) Particles::Update();
  EXPECT_TRUE(p->active);
  EXPECT_LT(p->alpha, 1);
  Particles::Update();
  EXPECT_FALSE(p->active);
}

// With the camera at 2,3 the particle at 12,13 lands on pixel 10,10. Size 2 grows right and down
// from 2,1, covering 2 to 3 and 1 to 2, while size 3 is centred on 14,1 and so reaches 13,0.
TEST_F(ParticlePool, PixelParticlesDrawRelativeToTheCamera) {
  plat::Bitmap bd(20, 20, true, 0);
  Particle* one = Particles::Add(12, 13);
  one->psize = 1;
  one->color = 0xFF00FF00;
  Particle* two = Particles::Add(4, 4);
  two->psize = 2;
  two->color = 0xFF0000FF;
  Particle* three = Particles::Add(16, 4);
  three->psize = 3;
  three->color = 0x00FFFFFF;
  three->alpha = 128;
  Particle* hidden = Particles::Add(8, 8);
  hidden->psize = 1;
  hidden->color = 0xFFFFFFFF;
  hidden->visible = false;
  // Lies at -502 after the camera shift, so drawing it must not write outside the bitmap.
  Particle* outside = Particles::Add(-500, 3);
  outside->psize = 3;
  Particles::Render(bd, 2, 3);
  EXPECT_EQ(bd.getPixel32(10, 10), 0xFF00FF00u);
  EXPECT_EQ(bd.getPixel32(3, 2), 0xFF0000FFu);
  EXPECT_EQ(bd.getPixel32(2, 1), 0xFF0000FFu);
  EXPECT_EQ(bd.getPixel32(4, 2), 0u);
  EXPECT_EQ(bd.getPixel32(14, 1) >> 24, 128u);  // alpha ORed into the colour
  EXPECT_EQ(bd.getPixel32(13, 0) >> 24, 128u);
  EXPECT_EQ(bd.getPixel32(6, 5), 0u);
}

// A fully transparent dot on red tells the two paths apart: copying it clears the pixel to 0,
// blending it leaves the red as it was.
TEST_F(ParticlePool, AClipParticleThatIsNotPlainTakesTheRotatedPath) {
  DisplayObj* clip = FakeClip("items_test_clear_dot", 1);
  clip->frames[0].bitmapData = std::make_shared<plat::Bitmap>(1, 1, true, 0x00000000);
  clip->frames[0].sourceRect = {0, 0, 1, 1};
  plat::Bitmap bd(10, 10, true, 0xFFFF0000);
  Particle* p = Particles::Add(5, 5);
  p->dobj = clip;
  p->frame = 0;
  Particles::Render(bd, 0, 0);
  EXPECT_EQ(bd.getPixel32(5, 5), 0u);  // a plain copy replaces the pixel
  // The first render cleared the pixel, so the red has to be restored before the second.
  bd.fillRect({0, 0, 10, 10}, 0xFFFF0000);
  p->alpha = 0.5;
  Particles::Render(bd, 0, 0);
  EXPECT_EQ(bd.getPixel32(5, 5), 0xFFFF0000u);  // blended at rotation 0, scale 1
}

TEST_F(ParticlePool, ASplatSticksToDrawnSceneryOnly) {
  plat::Bitmap scenery(100, 100, true, 0);
  scenery.fillRect({0, 0, 100, 50}, 0xFF808080);  // the lower half is undrawn
  // World position minus origin gives the scenery pixel: 1050,1020 is pixel 50,20 on the drawn
  // half, and 1050,1080 is 50,80 on the undrawn half.
  Particles::scrollScreenBD = &scenery;
  Particles::scrollScreenOrigin = {1000, 1000};
  Particle* p = Particles::Add(1050, 1020);
  p->InitBloodSplat();
  Particles::Update();
  ASSERT_FALSE(p->active);
  // Taken after the update, because the splat moves before it sticks.
  const int px = static_cast<int>(p->xpos - 1000), py = static_cast<int>(p->ypos - 1000);
  EXPECT_EQ(scenery.getPixel32(px, py), p->color);
  EXPECT_EQ(scenery.getPixel32(px - 2, py + 2), p->color);
  EXPECT_EQ(scenery.getPixel32(px + 5, py), 0xFF808080u);  // outside the blotch
  // Over undrawn scenery the splat flies on.
  Particle* q = Particles::Add(1050, 1080);
  q->InitBloodSplat();
  Particles::Update();
  EXPECT_TRUE(q->active);
  EXPECT_EQ(scenery.getPixel32(50, 80), 0u);
}

}  // namespace
