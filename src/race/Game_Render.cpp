// Game: the race frame, the minimap, the road plan, the screen shake and
// the steady-cam drift.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "pages/PauseMenu.h"
#include "platform/display/Clip.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"
#include "race/Camera.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "road/Road.h"
#include "road/RoadRender.h"

namespace torvane {

// Entry k is the position of lap segment k * mm_step, in map pixels relative to the start of the
// lap.
std::vector<plat::Point> Game::miniMapPoints;
double Game::mm_highest_x = 0;
double Game::mm_lowest_y = 0;
plat::Point Game::mm_startline0;
plat::Point Game::mm_startline1;
double Game::mm_scale = 0.03;
double Game::mm_turnScale = 0.0145999;
int32_t Game::mm_step = 20;
int32_t Game::roadPlanCurrentPos = 0;
// Not a number until UpdateScreenShake first writes them, so a reader must not take them for zero
// before a shake.
double Game::screenShakeX = std::numeric_limits<double>::quiet_NaN();
double Game::screenShakeY = std::numeric_limits<double>::quiet_NaN();
double Game::screenShakeScale = std::numeric_limits<double>::quiet_NaN();
double Game::screenShakeRot = std::numeric_limits<double>::quiet_NaN();
double Game::shakeX = 0;
double Game::shakeY = 0;
int32_t Game::dragState = 0;
double Game::dragPosX = 0;
double Game::dragPosY = 0;
std::shared_ptr<plat::Bitmap> Game::miniMapBD;
// The dots are drawn into this copy each frame, which keeps miniMapBD clean for the next one.
std::shared_ptr<plat::Bitmap> Game::miniMapScratch;
std::shared_ptr<plat::Bitmap> Game::miniMapCarDot;
std::shared_ptr<plat::Bitmap> Game::miniMapPlayerDot;
// The map position of the bitmap's top left pixel; subtracting it turns an outline point into a
// bitmap position.
plat::Point Game::miniMapOrigin;

namespace {

constexpr double kMiniMapMargin = 8;  // pixels around the outline points (half the line, the dots)

// A dot of the minimap: filled circle with an outline, centred in its bitmap.
std::shared_ptr<plat::Bitmap> MakeDot(double radius, uint32_t fill, double outline) {
  // Leaves two pixels on each side for the outline: radius 3 gives a bitmap of 10 by 10.
  const int size = static_cast<int>(std::ceil(radius * 2 + 4));
  auto bmp = std::make_shared<plat::Bitmap>(size, size);
  plat::Graphics g;
  g.lineStyle(outline, 0x000000, 1);
  g.beginFill(fill, 1);
  g.drawCircle(size / 2.0, size / 2.0, radius);
  g.endFill();
  bmp->draw(g);
  return bmp;
}

void DrawDot(plat::Bitmap& into, const plat::Bitmap& dot, plat::Point at) {
  // Rounded to whole pixels: a dot 8 wide at x = 20.3 starts at 16.
  into.draw(dot, plat::Matrix::Translate(std::round(at.x - dot.width() / 2.0),
                                         std::round(at.y - dot.height() / 2.0)));
}

}  // namespace

// Leaves the target untouched while no race is shown, so the last frame stays in it. The states
// match RaceRuns, with the editor state excluded as well.
void Game::Render(plat::Bitmap& target) {
  if (gameState == gameState_UI || pause || PauseMenu::IsPaused()) return;
  if (levelState == levelState_EndScreen || levelState == levelState_Null || levelState == levelState_Editor)
    return;
  RoadRender* r = road ? road->GetRenderer() : nullptr;
  // The road goes straight into a target of the road view's size; nothing
  // else reads the intermediate bitmap, so the frame copy is saved.
  plat::Bitmap* into = backgroundScreenBD.get();
  const bool direct =
      into && target.width() == into->width() && target.height() == into->height() && !target.transparent();
  if (direct) into = &target;
  if (r && camera && into) {
    // The renderer is handed its road, definitions and camera anew each frame. The target and
    // segments must be set up before the objects are added, and both before Render.
    r->road = road.get();
    r->objectDefs = objectDefs.get();
    r->SetSkyScroll(GameVars::playerRot, GameVars::playeryRot);
    r->SetCameraPos(camera->x, camera->y, camera->z);
    r->SetupRender(into, road->roadSegs);
    r->AddGameObjects(GameObjects::objs);
    r->Render();
  }
  // Also runs when there is no renderer or camera, and then shows whatever the bitmap last held.
  if (backgroundScreenBD && !direct) target.copyPixels(*backgroundScreenBD, backgroundScreenBD->rect(), 0, 0);
  RenderTopDownMiniMap(target);
}

// Gives the outline point for a lap position, or null off the map: with a step of 20, position 45
// gives point 2. The pointer is good only until InitTopDownMiniMap refills the list.
const plat::Point* Game::MiniMapPointAt(double lapPos) {
  // Written as a negated comparison so that a NaN position is refused too.
  if (!(lapPos >= 0) || mm_step <= 0) return nullptr;
  const double k = std::floor(lapPos / mm_step);
  // Compared as a double before the cast, since a huge position would not fit the integer type.
  if (k >= static_cast<double>(miniMapPoints.size())) return nullptr;
  return &miniMapPoints[static_cast<size_t>(k)];
}

// Walks the lap one segment at a time, moving a pen by mm_scale and turning it by the road's
// curve, and keeps every mm_step-th position. It must run again whenever the road changes.
void Game::InitTopDownMiniMap() {
  miniMapPoints.clear();
  mm_highest_x = 0;
  mm_lowest_y = 0;
  mm_startline0 = mm_startline1 = {0, 0};
  const int32_t lap = road ? road->GetLapLength() : 0;
  miniMapPoints.reserve(static_cast<size_t>(std::max(0, lap / std::max(1, mm_step)) + 1));
  // Minus a quarter turn points up the screen, where y decreases.
  double x = 0, y = 0, heading = -std::numbers::pi / 2;
  for (int32_t i = 0; i < lap; ++i) {
    if (mm_step > 0 && i % mm_step == 0) {
      miniMapPoints.push_back({x, y});
      mm_highest_x = std::max(mm_highest_x, x);
      mm_lowest_y = std::min(mm_lowest_y, y);
    }
    if (static_cast<double>(i) == GameVars::StartCheckpointZ) {
      // At right angles to the direction of travel. On a road heading straight up, this angle is 0
      // and the line runs from x - 6 to x + 6.
      const double a = heading + std::numbers::pi / 2;
      mm_startline0 = {x - 6 * std::cos(a), y - 6 * std::sin(a)};
      mm_startline1 = {x + 6 * std::cos(a), y + 6 * std::sin(a)};
    }
    x += mm_scale * std::cos(heading);
    y += mm_scale * std::sin(heading);
    heading += road->GetRoadChangeX(i) * mm_turnScale;
  }

  // The still part of the map, drawn once: outline and start line.
  miniMapBD.reset();
  // Dropped before the early returns below, so a track without a usable map shows none instead of
  // the previous one.
  miniMapScratch.reset();
  if (miniMapPoints.empty()) return;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const plat::Point& p : miniMapPoints) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  // Rounded down so that the origin is a whole pixel. With minX = -12.4 the origin is -21, and
  // with maxX = 30 the width becomes 59.
  miniMapOrigin = {std::floor(minX - kMiniMapMargin), std::floor(minY - kMiniMapMargin)};
  const int w = static_cast<int>(std::ceil(maxX + kMiniMapMargin - miniMapOrigin.x));
  const int h = static_cast<int>(std::ceil(maxY + kMiniMapMargin - miniMapOrigin.y));
  // Both bitmaps stay null for an oversized outline, and RenderTopDownMiniMap then draws nothing.
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return;
  plat::Graphics local;
  // Borrows the clip's drawing surface when there is one, which is why it is cleared before and
  // after use.
  plat::Graphics& g = fillScreenMC ? fillScreenMC->graphics : local;
  g.clear();
  // A dark edge under the white line, so the outline shows on snow and
  // pale skies too.
  g.lineStyle(14, 0x1D2333, 1);
  g.moveTo(miniMapPoints[0].x, miniMapPoints[0].y);
  for (const plat::Point& p : miniMapPoints) g.lineTo(p.x, p.y);
  g.lineStyle(10, 0xFFFFFF, 1);
  g.moveTo(miniMapPoints[0].x, miniMapPoints[0].y);
  for (const plat::Point& p : miniMapPoints) g.lineTo(p.x, p.y);
  g.lineStyle(2, 0xFF0000, 1);
  g.moveTo(mm_startline0.x, mm_startline0.y);
  g.lineTo(mm_startline1.x, mm_startline1.y);
  miniMapBD = std::make_shared<plat::Bitmap>(w, h);
  miniMapBD->draw(g, plat::Matrix::Translate(-miniMapOrigin.x, -miniMapOrigin.y));
  g.clear();
  miniMapScratch = std::make_shared<plat::Bitmap>(w, h);
  // The dots do not depend on the track, so they are made once and kept for later races.
  if (!miniMapCarDot) miniMapCarDot = MakeDot(2, 0xFF00FF, 0);
  if (!miniMapPlayerDot) miniMapPlayerDot = MakeDot(3, 0xFF0000, 1);
}

void Game::RenderTopDownMiniMap(plat::Bitmap& target) {
  if (!miniMapBD || !miniMapScratch) return;
  plat::Bitmap& m = *miniMapScratch;
  m.copyPixels(*miniMapBD, miniMapBD->rect(), 0, 0);
  auto local = [](const plat::Point& p) { return plat::Point{p.x - miniMapOrigin.x, p.y - miniMapOrigin.y}; };
  for (GameObj* car : Game_Torvane::racerList) {
    // The player is left out here and drawn after the loop, so that its dot lies on top of the
    // others.
    if (!car || car->colFlag_isPlayer) continue;
    car->SetLapZpos();
    if (const plat::Point* p = MiniMapPointAt(car->lapZpos)) DrawDot(m, *miniMapCarDot, local(*p));
  }
  if (goPlayer) {
    if (const plat::Point* p = MiniMapPointAt(goPlayer->lapZpos)) DrawDot(m, *miniMapPlayerDot, local(*p));
  }
  plat::ColorTransform half;
  half.aMul = 0.5;
  // The origin cancels out, which puts the outline's rightmost point at x = 790 and its topmost at
  // y = 30 whatever the track's shape.
  target.draw(
      m, plat::Matrix::Translate(790 - mm_highest_x + miniMapOrigin.x, 30 - mm_lowest_y + miniMapOrigin.y),
      &half);
}

namespace {

// Segments per pixel step of the road plan, rounded up so the plan of the
// whole length fits the frame's height.
int32_t RoadPlanStep(const plat::Rect& frame, int32_t length) {
  const int32_t height = static_cast<int32_t>(frame.h);
  // For 1000 segments in a height of 400 the step is 3, which needs 334 pixel rows. The lower
  // bound of 1 keeps the callers' loops moving.
  return std::max(1, height > 0 ? (length + height - 1) / height : length);
}

}  // namespace

// Draws the whole plan from the bottom centre upwards, one pixel per step, with curves shifting it
// sideways. It also sends the progress marker back to the start.
void Game::DrawRoadPlan(plat::Graphics& canvas, const plat::Rect& frame, int32_t length) {
  roadPlanCurrentPos = 0;
  canvas.lineStyle(5, 0xFF0000, 1);
  double x = (frame.x + frame.right()) / 2, y = frame.bottom();
  canvas.moveTo(x, y);
  const int32_t step = RoadPlanStep(frame, length);
  for (int32_t i = 0; i < length; i += step) {
    canvas.lineTo(x, y);
    x += 10 * (road ? road->GetRoadChangeX(i) : 0);
    y -= 1;
  }
}

// Draws one piece of the travelled line per call. Since x is a running sum of the curves, the path
// is replayed from the bottom each time. The frame and length must equal those given to
// DrawRoadPlan, or the white line leaves the red one.
void Game::UpdateRoadPlan(plat::Graphics& canvas, const plat::Rect& frame, int32_t length) {
  canvas.lineStyle(5, 0xFFFFFF, 1);
  double x = (frame.x + frame.right()) / 2, y = frame.bottom();
  const int32_t step = RoadPlanStep(frame, length);
  int32_t n = 0;
  for (int32_t i = 0; i < length; i += step, ++n) {
    if (n == roadPlanCurrentPos) canvas.moveTo(x, y);
    if (n == roadPlanCurrentPos + 1) {
      canvas.lineTo(x, y);
      break;
    }
    x += 10 * (road ? road->GetRoadChangeX(i) : 0);
    y -= 1;
  }
  // Moves on by at most one piece per call, and only while that piece lies behind the player: at
  // position 4 with step 3, playerFinalZ must exceed 12.
  if (static_cast<double>(roadPlanCurrentPos) * step < GameVars::playerFinalZ) ++roadPlanCurrentPos;
}

// Lasts 4 updates when strong and 2 otherwise. A new shake replaces a running one.
void Game::StartScreenShake(bool strong) { screenShakeTimer = screenShakeTimerMax = strong ? 4 : 2; }

void Game::UpdateScreenShake() {
  if (screenShakeTimer == 0) return;
  // Counted down before the ranges are worked out, so the last update runs with timer 0 and brings
  // offset, scale and rotation back to rest.
  --screenShakeTimer;
  const double amp = Utils::ScaleTo(0, 5, 0, screenShakeTimerMax, screenShakeTimer);
  screenShakeX = Utils::RandBetweenFloat(-amp, amp);
  screenShakeY = Utils::RandBetweenFloat(-amp, amp);
  screenShakeScale =
      Utils::RandBetweenFloat(1, Utils::ScaleTo(1, 1.05, 0, screenShakeTimerMax, screenShakeTimer));
  const double rot = Utils::ScaleTo(0, 0.05, 0, screenShakeTimerMax, screenShakeTimer);
  screenShakeRot = Utils::RandBetweenFloat(-rot, rot);
}

// Lets the view wander: each drift lasts 5 to 20 ticks and eases towards a random target, which
// lies further out the faster the car goes.
void Game::UpdateSteadyCam(double speed) {
  if (--steadyCamTimer <= 0) {
    steadyCamTimer = Utils::RandBetweenInt(5, 20);
    steadyCamTimerMax = steadyCamTimer;
    const double amp = Utils::ScaleTo(2, 30, 0, 10, speed);
    // Starts from the present offset, so that the view does not jump when a new target is chosen.
    steadyCamFromX = steadyCamX;
    steadyCamFromY = steadyCamY;
    steadyCamToX = Utils::RandBetweenFloat(-amp, amp);
    steadyCamToY = Utils::RandBetweenFloat(-amp, amp);
    steadyCamDX = (steadyCamToX - steadyCamFromX) / steadyCamTimer;
    steadyCamDY = (steadyCamToY - steadyCamFromY) / steadyCamTimer;
  }
  // Runs from 0 on the tick that picks a target to just short of 1: with 10 ticks the last value
  // is 0.9, and the next call already picks anew.
  const double t = 1.0 - static_cast<double>(steadyCamTimer) / steadyCamTimerMax;
  const double e = Ease::Power_InOut(t, 2);
  steadyCamX = steadyCamFromX + (steadyCamToX - steadyCamFromX) * e;
  steadyCamY = steadyCamFromY + (steadyCamToY - steadyCamFromY) * e;
}

void Game::CreateForegroundBitmaps() {
  // Works once per race; StartLevel clears the flag.
  if (createdForegroundBitmaps) return;
  createdForegroundBitmaps = true;
  if (camera) camera->x = camera->y = 0;
  // The polygon objects and decals are gathered; nothing draws them.
  int32_t polys = 0, decals = 0;
  for (GameObj& go : GameObjects::objs) {
    if (!go.active) continue;
    if (go.isPolyObject && go.visible && go.linkedPhysLine) ++polys;
    if (go.name == "decal") ++decals;
  }
  Utils::trace("foreground objects " + std::to_string(polys) + " decals " + std::to_string(decals));
}

// Builds the disc as a fan of 50 triangles, each 7.2 degrees wide. The last one ends at the full
// turn and so closes on the first.
void Game::RenderCircle(plat::Graphics& canvas, double x, double y, double radius, uint32_t colour) {
  canvas.noLine();
  canvas.beginFill(colour, 1);
  constexpr int kTriangles = 50;
  for (int k = 0; k < kTriangles; ++k) {
    const double a0 = 2 * std::numbers::pi * k / kTriangles, a1 = 2 * std::numbers::pi * (k + 1) / kTriangles;
    canvas.moveTo(x, y);
    canvas.lineTo(x + radius * std::cos(a0), y + radius * std::sin(a0));
    canvas.lineTo(x + radius * std::cos(a1), y + radius * std::sin(a1));
    canvas.lineTo(x, y);
  }
  canvas.endFill();
}

// Runs the switch function of every active object whose switchName equals this object's id, not
// just the first match.
void Game::DoSwitch(const GameObj& obj) {
  for (GameObj& go : GameObjects::objs) {
    if (go.active && go.switchFunction && go.switchName == obj.id) go.switchFunction();
  }
}

}  // namespace torvane
