#pragma once
// One short-lived flat screen particle of the particle pool. A producer
// takes a slot with Particles::Add and at once calls exactly one init
// operation, which sets the behaviour's per-tick step in updateFunction.
// Positions are world units, velocities units per tick, timers ticks,
// angles radians. Every field keeps the previous occupant's value unless
// Add or the init operation sets it.
#include <cstdint>
#include <limits>
#include <string_view>

namespace torvane {

class DisplayObj;

class Particle {
 public:
  using Step = void (Particle::*)();

  bool active = false;
  double xpos = NaN(), ypos = NaN();
  double xpos1 = NaN(), ypos1 = NaN();    // carried
  double startx = NaN(), starty = NaN();  // centre of the shrinking spiral
  double timer = NaN();                   // life in ticks
  double xvel = NaN(), yvel = NaN();
  double yacc = NaN();      // falling embers
  int32_t graphicID = 0;    // carried
  double frame = NaN();     // drawn truncated
  double frameVel = NaN();  // frames per tick
  double speed = NaN();     // spiral bursts and thrown pixels
  double dir = NaN();       // spirals (radians)
  double radius = NaN();    // shrinking spiral
  double dirVel = NaN();    // spiral turn or shard spin per tick
  double alpha = NaN();     // clip particles: selects the drawing path; 3-pixel blocks: alpha byte
  double alphaAdd = NaN();  // read by nothing
  int32_t maxframe = 0;     // frame at which the animation has finished
  int32_t counter = 0;      // carried
  bool visible = false;
  Step updateFunction = nullptr;
  int32_t mode = 0;            // carried
  uint32_t color = 0;          // ARGB of pixel particles
  uint32_t psize = 0;          // pixel block 1, 2 or 3 when there is no clip
  double angle = NaN();        // clip rotation
  double anglevel = NaN();     // splat spin per tick
  DisplayObj* dobj = nullptr;  // the clip drawn; none for pixel particles
  double velmul = NaN();       // sparks

  // --- behaviours ---
  void InitBloodSplat();
  void InitTextBloodSplat();
  void InitSmoke(std::string_view clipName);
  void InitGibs();
  void InitGibsDown();
  void InitGibsUp();
  void InitBubble();
  void InitBubble1(double direction);
  void InitExplosion_Small();
  void InitExplosion_Large();
  void InitExplosion_Mushroom();
  void InitExplosion_Shockwave();
  void InitExplosion_BloodPuff();
  void InitShard(int32_t kind, double unused = 0);  // kinds 0 to 7
  void InitSpark(int32_t unused, double direction, double speed);
  void InitMultiplier();
  void InitSpiralBurst();
  void InitFireTrail(int32_t unused = 0);
  void InitLaunchBurst(double direction);
  void InitAddScore(int32_t kind);  // kinds 0 and 1

  // --- shared steps ---
  // frame += frameVel; true (frame held at maxframe) once it reaches maxframe.
  bool PlayAnimation();
  // The same, but starts again at 0.
  bool CycleAnimation();
  void UpdateVelsTimer();
  void UpdateAnimAndStop();
  // Paints one splat cell of the scenery bitmap, only over drawn scenery.
  void RenderBloodSplat(int32_t x, int32_t y);

  // --- per-tick steps ---
  void UpdateBloodSplat();
  void UpdateTextBloodSplat();
  void UpdateSmoke();
  void UpdateGibs();
  void UpdateBubble();
  void UpdateBubble1();
  void UpdateExplosion();
  void UpdateShard();
  void UpdateSpark();
  void UpdateMultiplier();
  void UpdateSpiralBurst();
  void UpdateFireTrail();
  void UpdateLaunchBurst();
  void UpdateAddScore();

 private:
  static constexpr double NaN() { return std::numeric_limits<double>::quiet_NaN(); }
  void Move() { xpos += xvel, ypos += yvel; }
  void Along(double direction, double s);  // velocity s along direction
  void End() { active = false; }
  void EndOnTimer();
  void SetClip(std::string_view name);
  void SetClipAtRandomFrame(std::string_view name);
  void SetAnimation(std::string_view name);  // frame 0, frameVel 1, maxframe = frame count
  void InitGibsThrown();                     // clip, frame, spin and life shared by the debris
  void SplatStep();
};

}  // namespace torvane
