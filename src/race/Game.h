#pragma once
// The race controller, a static holder: the game state (menus or race) and
// the level state of the running race, the start-up of every manager, the
// career reset, race start and stop, the per-tick race update and the frame,
// and the shared race state the other subsystems read and write.
// Timers are in ticks (30 a second).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"

namespace plat {
class Bitmap;
class Clip;
class Graphics;
class AdvertService;
}  // namespace plat
namespace torvane {

class Main;
class GameObj;
class Road;
class Camera;
class HudController;
class PhysObjs;
class ObjectParameters;
class EdObj;

class Game {
 public:
  // --- game states ---
  static constexpr int32_t gameState_UI = 0;    // menus and pages
  static constexpr int32_t gameState_Play = 1;  // a race is set up
  // --- level states ---
  static constexpr int32_t levelState_Play = 1;
  static constexpr int32_t levelState_Null = 2;  // the result page is up
  static constexpr int32_t levelState_Editor = 3;
  static constexpr int32_t levelState_Complete = 4;   // over; objects move until the result page
  static constexpr int32_t levelState_EndScreen = 5;  // passes at once into levelState_Null
  static constexpr int32_t levelState_BonusSectionStart = 6;
  static constexpr int32_t levelState_BonusSection = 7;
  static constexpr int32_t levelState_PlayerDead = 8;
  static constexpr int32_t levelState_LevelStart = 20;  // becomes levelState_Play at once

  // --- configuration switches ---
  static constexpr bool onlyFinalLevels = false;
  static constexpr bool usedebug = false;
  static constexpr bool usedebug2 = false;
  static constexpr bool lotsOfCash = false;  // a career reset starts with 1000000
  static constexpr bool autogo = false;      // the player's car accelerates by itself
  static constexpr bool simpleAI = false;
  static constexpr bool doRaceIntro = true;  // the rolling start runs
  static constexpr bool skipUI = false;      // first page the race page
  static constexpr bool unlockEverything = false;
  static constexpr bool doLevelEndTests = true;
  static constexpr double version = 1.05;
  // Switches nothing reads.
  static constexpr bool autostop = false, debugPrint = false, debugTest1 = false, debugTest2 = false,
                        debugTest3 = false, debugPlayerInvulnerable = false;
  static constexpr bool debugPrintError = true, soundon = true;
  static constexpr int32_t frameSkip = 1;

  // --- shared race state ---
  static Main* main;                             // the root container
  static std::shared_ptr<plat::Clip> currentMC;  // the race page's container
  static int32_t gameState;
  static int32_t levelState;       // 0 before the first race (no state)
  static int32_t levelStateTimer;  // ticks in the current level state
  static bool levelSuccessFlag;    // the ending race counts as finished
  static int32_t levelTimer;       // ticks in levelState_Play this race
  static bool pause;               // suspends race update and render
  static GameObj* goPlayer;        // the player's car; none before the first race
  static std::unique_ptr<Road> road;
  static std::unique_ptr<Camera> camera;
  static std::unique_ptr<HudController> hudController;
  static std::unique_ptr<PhysObjs> objectDefs;
  static std::unique_ptr<ObjectParameters> objectParameters;
  static int32_t cash;
  static int32_t currentScore;
  static int32_t playerRaceCash;
  static std::string playerRaceCashString;      // "$" and playerRaceCash
  static std::string playerRaceHitBonusString;  // "$" and the race's hit cash
  static bool playerSponsorshipAwarded;
  static std::string bookingNotSaved;  // why the ended race's save wrote nothing; "" when it wrote
  static int32_t playerFinalPosition;  // 0 is first
  static int32_t playerFinalTime;      // ticks
  static std::shared_ptr<plat::Bitmap> backgroundScreenBD;  // the road renderer's target, 800 x 480
  static std::shared_ptr<plat::Bitmap> copyScreenBD;        // behind the result pages in a page change
  static std::shared_ptr<plat::Bitmap> scrollScreenBD;      // the flat view's scenery; never made
  static std::shared_ptr<plat::Clip> fillScreenMC;          // the minimap's vector canvas
  static std::shared_ptr<plat::Clip> fillScreenMC1;
  static plat::Rect boundingRectangle;
  static plat::AdvertService* interstitialAds;
  static double screenTilt, screenTiltMax;
  static double zsortoffset;
  static int32_t currentGameMusic;  // alternates 0 and 1 at each race start
  static int32_t levelScore, scoreMultiplier, numLevels, numLives, currentBackground;
  static bool pauseGameplayInput, scrollFirstTime, createdForegroundBitmaps;
  static int32_t textFrameOffset;

  // --- steady cam and screen shake (nothing draws with them) ---
  static double steadyCamFromX, steadyCamFromY, steadyCamToX, steadyCamToY, steadyCamX, steadyCamY,
      steadyCamDX, steadyCamDY;
  static int32_t steadyCamTimer, steadyCamTimerMax;
  static int32_t screenShakeTimer, screenShakeTimerMax;

  // --- start-up ---
  // Every manager in its fixed order, then InitGame. Called once.
  static void InitOnce(Main& m);
  // The career part of start-up: tracks, achievements, reset, save slot,
  // menu music, first page.
  static void InitGame();
  static void StartTitleScreen();
  // A new career.
  static void ResetEverything();

  // --- a race ---
  // Sets up and starts the race of GameVars::currentLevelItemInfoPart.
  static void StartLevel();
  // Looks up the sounds a race start and its first ticks use (engine,
  // boost, contact, crash, the start lights), ahead of the race.
  static void PrepareRaceSounds();
  // Leaves the race: hints removed, effect sounds stopped, what the race
  // held of its track given back (the road stays built), gameState_UI.
  static void StopLevel();
  static void RestartLevel();
  // Stores the state, zeroes levelStateTimer and runs the state's entry.
  static void InitLevelState(int32_t state);
  // Skid marks painted into the surfaces of the first lap of the new road.
  static void AddSkids();
  // One tick of the race; nothing outside a running, unpaused race.
  static void UpdateGameplay();
  // The race frame into the target; nothing outside a running, unpaused
  // race (the target keeps its last picture).
  static void Render(plat::Bitmap& target);
  // Whether UpdateGameplay (and Render) would do anything now.
  static bool RaceRuns();

  // --- race start and end ---
  static void InitGameObjectsFromRoad_ManagerObjects();
  static void AddEdObj_Road(const EdObj& obj);
  static GameObj* AddRoadGameObjectAt(std::string_view name, double x, double y, double z, double angleDeg,
                                      double scale, std::string_view instanceName = "",
                                      std::string_view params = "", std::string_view id = "");
  // The flat twin of AddRoadGameObjectAt: depth the first graphic's zoffset
  // plus zsortoffset, scale as given, no definition kept on the object.
  static GameObj* AddGameObjectAt(std::string_view name, double x, double y, double angleDeg, double scale,
                                  std::string_view instanceName = "", std::string_view params = "",
                                  std::string_view id = "");
  // Books a successful race: grade, statistics, next group, sponsor, prize.
  static void DoEndLevelStuff();
  static bool TrySponsorAward();
  static void InitTopDownMiniMap();
  static void UpdateSteadyCam(double speed);
  static void StartScreenShake(bool strong);
  static void InitScroll() { scrollFirstTime = true; }

  // --- empty operations race start and the career call ---
  static void QuietAllSounds() {}
  static void StartLevelSounds() {}
  static void InitLevelGameplay() {}
  static void SubmitStats() {}
  static void CalculateScore() {}
  static void InitBackgroundSounds() {}
  static void StopAllLoops() {}
  static void UpdateLevel() {}
  static void InitCreateForegroundBitmaps() {}

  // --- operations the game never calls ---
  // Enters levelState_Null and starts the page change to "levelfailed".
  static void LevelFailed();
  // Reads the embedded documents again (Game_Data_Manager::Load).
  static void Reload();
  // A clip's per-frame handler: stops and hides the clip on its last frame.
  static void scoreOverlay_EnterFrame(plat::Clip& clip);

  // --- frame render, minimap and road plan (GameRender.cpp) ---
  static std::vector<plat::Point> miniMapPoints;    // the track outline, one point every mm_step segments
  static double mm_highest_x, mm_lowest_y;          // largest x and smallest y of the outline
  static plat::Point mm_startline0, mm_startline1;  // ends of the start-line mark
  static double mm_scale;                           // outline length per segment (pixels)
  static double mm_turnScale;                       // heading change (radians) per unit of a segment's bend
  static int32_t mm_step;                           // segments between outline points
  static int32_t roadPlanCurrentPos;                // steps of the road plan traced so far
  static double screenShakeX, screenShakeY, screenShakeScale, screenShakeRot;
  static double shakeX, shakeY;
  static int32_t dragState;
  static double dragPosX, dragPosY;
  // The minimap's still part (outline and start line) drawn once per race,
  // the frame's copy with the car dots, and where the still's pixel (0, 0)
  // lies in outline coordinates.
  static std::shared_ptr<plat::Bitmap> miniMapBD, miniMapScratch, miniMapCarDot, miniMapPlayerDot;
  static plat::Point miniMapOrigin;
  // The outline point of a lap position (segments), or none outside the
  // outline or for a negative position.
  static const plat::Point* MiniMapPointAt(double lapPos);
  // Draws the minimap over the target at half opacity.
  static void RenderTopDownMiniMap(plat::Bitmap& target);
  // The road plan on a canvas inside frame: red, one pixel up per step of
  // length / frame height segments (rounded up, at least 1), sideways by
  // the bends.
  static void DrawRoadPlan(plat::Graphics& canvas, const plat::Rect& frame, int32_t length);
  // One more step of white over the plan, up to the player's final distance.
  static void UpdateRoadPlan(plat::Graphics& canvas, const plat::Rect& frame, int32_t length);
  static void UpdateScreenShake();
  static void UpdateShake() { shakeX = shakeY = 0; }
  static void InitDrag() { dragState = 0; }
  static void CreateForegroundBitmaps();
  // A filled disc of 50 triangles, no outline; colour 0xRRGGBB.
  static void RenderCircle(plat::Graphics& canvas, double x, double y, double radius, uint32_t colour);
  static void AddScore(int32_t points) { levelScore += points; }
  // Runs the switchFunction of every active object switched by obj's id.
  static void DoSwitch(const GameObj& obj);
  static void UpdateScroll() {}
  static void InitShot() {}
  static void UpdateControl() {}

  // --- road-object placement and race end (RoadObjectPlacement.cpp) ---
  // The career share of 48 goals (gold places and quick time trials), 0..100.
  static int32_t CalculatePercentComplete();
  // The time-trial set-up (the race never uses it).
  static void InitTimeTrialObjects();
  // The current track's map cell under a point; 0 outside the map.
  static int32_t GetMapData(int32_t x, int32_t y);
  static void SubmitMinigameStats() {}
};

}  // namespace torvane
