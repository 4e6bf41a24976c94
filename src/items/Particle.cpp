/*
 * Gives particles their behaviour in pairs of methods: an Init method sets up motion, look and
 * lifetime and stores the matching Update method in updateFunction. The update then changes
 * position, speed or frame and calls End once the timer, animation, height, radius or alpha
 * reaches its limit. Related kinds share one update, as the explosions and the gibs do. Several
 * Init methods shift or remember xpos and ypos, so the position must be set before they run.
 * Angles are in radians and y grows downwards.
 */
#include "items/Particle.h"

#include <cmath>
#include <numbers>

#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "items/Particles.h"
#include "platform/gfx/Bitmap.h"

namespace torvane {

namespace {

constexpr double kPi = std::numbers::pi;

double Real(double a, double b) { return Utils::RandBetweenFloat(a, b); }
int32_t Int(int32_t a, int32_t b) { return Utils::RandBetweenInt(a, b); }
// On this level index blood splats and gibs start with angle and anglevel at 0.
bool NoSpinTrack() { return Particles::currentLevelIndex == 40; }

}  // namespace

// --- shared pieces ---

void Particle::Along(double direction, double s) {
  // Direction 0 points right and pi / 2 down, so (pi / 2, 4) gives a velocity of about (0, 4).
  xvel = std::cos(direction) * s;
  yvel = std::sin(direction) * s;
}

void Particle::EndOnTimer() {
  // Callers count down first, so a timer of 30 ends the particle in its 30th update.
  if (timer <= 0) {
    timer = 0;
    End();
  }
}

void Particle::SetClip(std::string_view name) { dobj = GraphicObjects::GetDisplayObjByName(name); }

void Particle::SetClipAtRandomFrame(std::string_view name) {
  SetClip(name);
  // Without a clip the count is 0 and frame stays 0; otherwise the last valid frame is n - 1.
  const int32_t n = dobj ? dobj->GetNumFrames() : 0;
  frame = n > 0 ? Int(0, n - 1) : 0;
}

void Particle::SetAnimation(std::string_view name) {
  SetClip(name);
  frameVel = 1;
  // The count is one past the last frame: an 8-frame clip finishes on the eighth PlayAnimation
  // call, with frame at 8. Without a clip it is 0 and the first call finishes.
  maxframe = dobj ? dobj->GetNumFrames() : 0;
  frame = 0;
}

bool Particle::PlayAnimation() {
  frame += frameVel;
  if (frame >= maxframe) {
    frame = maxframe;
    return true;
  }
  return false;
}

bool Particle::CycleAnimation() {
  frame += frameVel;
  if (frame >= maxframe) {
    // The overshoot is dropped: with maxframe 8 and frameVel 3, frame 6 goes to 0, not 1.
    frame = 0;
    return true;
  }
  return false;
}

void Particle::UpdateVelsTimer() {
  Move();
  timer -= 1;
  EndOnTimer();
}

void Particle::UpdateAnimAndStop() {
  Move();
  if (PlayAnimation()) End();
}

// --- behaviours ---

void Particle::InitBloodSplat() {
  Along(Utils::RandCircle(), Real(4, 7));
  static constexpr uint32_t kReds[4] = {4285530112u, 4286578688u, 4287627264u, 4288675840u};
  // The mask keeps the index inside the four entries.
  color = kReds[Int(0, 3) & 3];
  timer = Int(30, 50);
  SetClipAtRandomFrame("bloodsplat");
  angle = Utils::RandCircle();
  anglevel = Real(-0.1, 0.1);
  if (NoSpinTrack()) angle = anglevel = 0;
  updateFunction = &Particle::UpdateBloodSplat;
}

void Particle::UpdateBloodSplat() {
  yvel += Particles::gravity;
  Move();
  angle += anglevel;
  SplatStep();
  // SplatStep may have ended the particle already; returning here keeps the timer from calling End
  // again.
  if (!active) return;
  timer -= 1;
  EndOnTimer();
}

void Particle::SplatStep() {
  plat::Bitmap* bd = Particles::scrollScreenBD;
  if (!bd) return;
  const double fx = xpos - Particles::scrollScreenOrigin.x;
  const double fy = ypos - Particles::scrollScreenOrigin.y;
  // Must come before the casts, as converting a double outside the int32_t range is undefined. The
  // negated form also turns away NaN.
  if (!(std::fabs(fx) < 1e9 && std::fabs(fy) < 1e9)) return;
  const int32_t px = static_cast<int32_t>(fx), py = static_cast<int32_t>(fy);
  // Alpha is masked off, so a pixel with zero red, green and blue counts as nothing to hit.
  if ((bd->getPixel32(px, py) & 0xFFFFFF) == 0) return;
  End();
  // Covers 8 by 8 pixels around the hit: the inner 5 by 5 are always tried, the other 39 only when
  // RandBool says so, which gives a ragged edge.
  for (int32_t i = -4; i <= 3; ++i) {
    for (int32_t j = -4; j <= 3; ++j) {
      const bool core = i >= -2 && i <= 2 && j >= -2 && j <= 2;
      if (core || Utils::RandBool()) RenderBloodSplat(px + i, py + j);
    }
  }
}

void Particle::RenderBloodSplat(int32_t x, int32_t y) {
  plat::Bitmap* bd = Particles::scrollScreenBD;
  if (!bd) return;
  // Recolours only pixels that already have colour, so the splat does not spill into the empty
  // area around a shape.
  if ((bd->getPixel32(x, y) & 0xFFFFFF) != 0) bd->setPixel32(x, y, color);
}

void Particle::InitTextBloodSplat() {
  Along(Utils::RandCircle(), Real(1, 4));
  timer = Int(30, 50);
  SetClipAtRandomFrame("smokePuff");
  updateFunction = &Particle::UpdateTextBloodSplat;
}

void Particle::UpdateTextBloodSplat() {
  yvel += 0.1;
  Move();
  timer -= 1;
  EndOnTimer();
}

void Particle::InitSmoke(std::string_view clipName) {
  Along(Utils::RandCircle(), Real(0, 1));
  SetClip(clipName);
  frameVel = Real(0.6, 1);
  frame = 0;
  // One less than SetAnimation uses, so smoke finishes on its last frame instead of one past it.
  maxframe = (dobj ? dobj->GetNumFrames() : 0) - 1;
  timer = 0;
  visible = false;
  updateFunction = &Particle::UpdateSmoke;
}

void Particle::UpdateSmoke() {
  xvel *= 0.9;
  yvel *= 0.9;
  Move();
  visible = false;
  timer += 1;
  // The timer counts up here: the first update makes it 1 and the puff stays hidden, the second
  // makes it 2, shows the puff and starts the animation.
  if (timer > 1) {
    visible = true;
    if (PlayAnimation()) End();
  }
}

void Particle::InitGibsThrown() {
  // Leaves xvel and yvel alone, so the caller sets the throw, as the three Init methods below do.
  SetClipAtRandomFrame("gibs");
  angle = Utils::RandCircle();
  if (NoSpinTrack()) angle = anglevel = 0;
  // Debris lives 30 to 50 ticks and fades over its last 10.
  timer = Int(30, 50);
  updateFunction = &Particle::UpdateGibs;
}

void Particle::InitGibs() {
  Along(Utils::RandCircle(), Real(3, 6));
  InitGibsThrown();
}

void Particle::InitGibsDown() {
  // Spreads up to 1 radian, about 57 degrees, to either side of straight down.
  Along(kPi / 2 + Real(-1, 1), Real(2, 5));
  InitGibsThrown();
}

void Particle::InitGibsUp() {
  Along(-kPi / 2 + Real(-1, 1), Real(2, 5));
  InitGibsThrown();
}

void Particle::UpdateGibs() {
  yvel += Particles::gravity;
  Move();
  timer -= 1;
  if (timer <= 10) alpha = Utils::ScaleTo(0, 1, 0, 10, timer);
  EndOnTimer();
}

void Particle::InitBubble() {
  psize = 2;
  SetAnimation("bubbles");
  // Negated because up is negative y, so bubbles rise.
  yvel = -Real(1, 2);
  xvel = Real(-0.5, 0.5);
  color = 4294901814u;
  updateFunction = &Particle::UpdateBubble;
}

void Particle::UpdateBubble() {
  Move();
  if (PlayAnimation()) End();
}

void Particle::InitBubble1(double direction) {
  psize = 2;
  SetAnimation("bubbles1");
  Along(direction + Real(-0.3, 0.3), Real(1, 3));
  updateFunction = &Particle::UpdateBubble1;
}

void Particle::UpdateBubble1() {
  Move();
  if (PlayAnimation()) End();
}

void Particle::InitExplosion_Small() {
  SetAnimation("explosion_2");
  xvel = yvel = 0;
  updateFunction = &Particle::UpdateExplosion;
}

void Particle::InitExplosion_Large() {
  SetAnimation("explosion_3");
  xvel = yvel = 0;
  updateFunction = &Particle::UpdateExplosion;
}

void Particle::InitExplosion_Mushroom() {
  SetAnimation("mushroomCloud");
  xvel = yvel = 0;
  updateFunction = &Particle::UpdateExplosion;
}

void Particle::InitExplosion_Shockwave() {
  SetAnimation("shockWave");
  xvel = yvel = 0;
  updateFunction = &Particle::UpdateExplosion;
}

void Particle::InitExplosion_BloodPuff() {
  SetAnimation("bloodPuff");
  xvel = yvel = 0;
  updateFunction = &Particle::UpdateExplosion;
}

void Particle::UpdateExplosion() {
  // There is no Move, so an explosion stays in place for as long as its clip plays.
  if (PlayAnimation()) End();
}

void Particle::InitShard(int32_t kind, double) {
  static constexpr const char* kClips[8] = {"gem1_shards", "gem2_shards", "gem3_shards", "gem4_shards",
                                            "gem5_shards", "gem6_shards", "gem9_shards", "gem8_shards"};
  // Clamped to the table: kind -3 takes the first clip and 12 the last.
  SetClip(kClips[kind < 0 ? 0 : kind > 7 ? 7 : kind]);
  frameVel = 0;
  const int32_t n = dobj ? dobj->GetNumFrames() : 0;
  frame = n > 0 ? Int(0, n - 1) : 0;
  const double d = Utils::RandCircle();
  // The start offset and the velocity share direction d, so shards begin on a ring of radius 6 and
  // fly straight outwards.
  xpos += std::cos(d) * 6;
  ypos += std::sin(d) * 6;
  Along(d, 3);
  angle = Utils::RandCircle();
  dirVel = Real(-0.4, 0.4);
  updateFunction = &Particle::UpdateShard;
}

void Particle::UpdateShard() {
  Move();
  yvel += 0.3;
  // Shards have no timer; the steady downward pull brings them past this height, which ends them.
  if (ypos > 500) End();
  angle += dirVel;
}

void Particle::InitSpark(int32_t, double direction, double s) {
  psize = 3;
  color = 16777215u;
  // s is both offset and speed: with s 5 the spark starts 5 units out and moves off at 5 per
  // update.
  xpos += std::cos(direction) * s;
  ypos += std::sin(direction) * s;
  Along(direction, s);
  velmul = 0.9;
  alpha = 255;
  updateFunction = &Particle::UpdateSpark;
}

void Particle::UpdateSpark() {
  Move();
  xvel *= velmul;
  yvel *= velmul;
  // Counted down before the test, so a spark lasts 22 updates.
  alpha -= 12;
  // After 21 updates alpha is 3 and after 22 it is -9, which is raised to 0 before the end.
  if (ypos > 500 || alpha <= 0) {
    if (alpha <= 0) alpha = 0;
    End();
  }
}

void Particle::InitMultiplier() {
  psize = 3;
  // Kept as the centre of the orbit, because each update computes xpos and ypos afresh from it.
  startx = xpos;
  starty = ypos;
  dir = Utils::RandCircle();
  radius = Int(30, 60);
  dirVel = Real(0.05, 0.1);
  color = Int(0, 100) < 50 ? 16744640u : 4294901814u;
  updateFunction = &Particle::UpdateMultiplier;
}

void Particle::UpdateMultiplier() {
  xpos = startx + std::cos(dir) * radius;
  ypos = starty + std::sin(dir) * radius;
  dir += dirVel;
  radius -= 1;
  // A start radius of 30 lasts 21 updates and one of 60 lasts 51.
  if (radius < 10) {
    timer = 0;
    End();
  }
}

void Particle::InitSpiralBurst() {
  psize = static_cast<uint32_t>(Int(1, 3));
  dir = Utils::RandCircle();
  speed = Real(1, 2);
  dirVel = Real(0.1, 0.2);
  color = 4294963254u;
  timer = Int(30, 50);
  updateFunction = &Particle::UpdateSpiralBurst;
}

void Particle::UpdateSpiralBurst() {
  // Steps the position directly, as the heading turns on every update; the growing speed widens
  // the curve into a spiral.
  xpos += std::cos(dir) * speed;
  ypos += std::sin(dir) * speed;
  speed += 0.3;
  dir += dirVel;
  timer -= 1;
  EndOnTimer();
}

void Particle::InitFireTrail(int32_t) {
  psize = static_cast<uint32_t>(Int(1, 3));
  xpos += Real(-6, 6);
  ypos += Real(-6, 6);
  yacc = Real(0.05, 0.2);
  yvel = Real(0, 1);
  color = Int(0, 100) < 50 ? 4294967040u : 4294942720u;
  timer = Int(25, 35);
  updateFunction = &Particle::UpdateFireTrail;
}

void Particle::UpdateFireTrail() {
  // Only y changes after the start, so each spark falls straight down from its random offset, at
  // its own yacc.
  yvel += yacc;
  ypos += yvel;
  timer -= 1;
  EndOnTimer();
}

void Particle::InitLaunchBurst(double direction) {
  psize = static_cast<uint32_t>(Int(2, 3));
  const double d = direction + Real(-0.2, 0.2);
  xpos += Real(-6, 6);
  ypos += Real(-6, 6);
  speed = Real(3, 10);
  Along(d, speed);
  color = Int(0, 100) < 50 ? 4294901814u : 4294942720u;
  timer = Int(25, 35);
  updateFunction = &Particle::UpdateLaunchBurst;
}

void Particle::UpdateLaunchBurst() {
  yvel += 0.1;
  Move();
  // Damping after the pull of 0.1 limits the fall: yvel tends towards 0.097 / 0.03, about 3.2.
  xvel *= 0.97;
  yvel *= 0.97;
  timer -= 1;
  EndOnTimer();
}

void Particle::InitAddScore(int32_t kind) {
  psize = 2;
  const double d = Utils::RandCircle();
  // Kind 1 flies faster and lives longer; any other value takes the weaker burst.
  if (kind == 1) {
    Along(d, Real(8, 12));
    color = 4294901814u;
    timer = Int(20, 30);
  } else {
    Along(d, Real(2, 5));
    color = 4294967295u;
    timer = Int(10, 20);
  }
  updateFunction = &Particle::UpdateAddScore;
}

void Particle::UpdateAddScore() {
  yvel += 0.1;
  Move();
  // Stronger damping than in the launch burst: here yvel tends towards 0.095 / 0.05, or 1.9.
  xvel *= 0.95;
  yvel *= 0.95;
  timer -= 1;
  EndOnTimer();
}

}  // namespace torvane
