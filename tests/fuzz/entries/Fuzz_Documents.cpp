// The data documents read at start-up: each input replaces one document,
// is read by its reader as start-up reads it, and the game goes on with
// what was read (a race started and drawn, objects placed, tests run).
#include <charconv>
#include <memory>
#include <string>

#include "FuzzEntries.h"
#include "FuzzRace.h"
#include "frame/EmbeddedDocument.h"
#include "frame/Game_Data_Manager.h"
#include "frame/Vars.h"
#include "items/ObjectParameters.h"
#include "items/PhysObjs.h"
#include "items/PolyMaterials.h"
#include "pages/Achievements.h"
#include "platform/base/Embedded.h"
#include "platform/store/Settings.h"
#include "race/Game.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadData.h"

namespace torvane::fuzz {

namespace {

void Use(std::string_view document, std::string_view input) {
  plat::Embedded::Override(EmbeddedDocument::PathOf(document), std::string(input));
}

// A document the reader refuses is a clear message (DocumentError); the
// game keeps what it had.
template <class F>
void Read(F&& read) {
  try {
    read();
  } catch (const DocumentError&) {
  }
}

}  // namespace

void Vars(std::string_view input) {
  Use("Vars_class_vars", input);
  Read([] { torvane::Vars::InitOnce(); });
  for (const Var& v : torvane::Vars::list) {
    (void)torvane::Vars::GetVarAsNumber(v.name);
    (void)torvane::Vars::GetVarAsInt(v.name);
  }
  // The spin and contact code read the variables: a field of cars that
  // touch, driven for a while.
  race::Drive(0, 1, 6, 30);
}

void Objects(std::string_view input) {
  race::Stop();  // no object holds a definition about to go
  Use("Game_Data_object1", input);
  Read([] { EmbeddedDocument::Parse("Game_Data_object1", Game_Data_Manager::xml); });
  Game_Data_Manager::GetConstants();
  Game::objectParameters->LoadObjectParams();
  Game::objectDefs->InitFromXml(Game_Data_Manager::xml);
  PolyMaterials::InitOnce(Game_Data_Manager::xml);
  if (!race::Start(0, 1, 1)) return;
  // Every definition placed once along the road ahead, then a tick and a frame.
  double z = 100;
  for (const PhysObj& def : Game::objectDefs->list) {
    Game::AddRoadGameObjectAt(def.name, 0, 0, z, 0, 1);
    z += 20;
  }
  race::Ticks(2);
}

void Tracks(std::string_view input) {
  // The first line is the lap count when it is a number; the rest is the
  // track document.
  int32_t laps = 3;
  if (const size_t nl = input.find('\n'); nl != std::string_view::npos && nl > 0) {
    const auto r = std::from_chars(input.data(), input.data() + nl, laps);
    if (r.ec == std::errc() && r.ptr == input.data() + nl) input.remove_prefix(nl + 1);
  }
  race::Stop();
  Use(Levels::documentName, input);
  Read([] { Game_Data_Manager::Load({}); });
  Read([] { Levels::LoadAll(); });
  race::Start(0, laps, 4);
  race::Ticks(1);
}

void RoadDataDoc(std::string_view input) {
  race::Stop();
  Use(RoadData::documentName, input);
  Read([] { RoadData::InitOnce(); });
  race::Start(0, 1, 4);
  race::Ticks(1);
}

void AchievementsDoc(std::string_view input) {
  race::Stop();
  Use(Achievements::documentName, input);
  Read([] { Achievements::InitOnce(); });
  // Start-up's new career and the save key, then the tests of a race.
  Achievements::ClearAll();
  const plat::StoreValue saved = Achievements::ToSharedObject();
  Achievements::FromSharedObject(&saved);
  if (!race::Start(0, 1, 1)) return;
  race::Ticks(60);
  Achievements::TestAll();
  for (int i = 0; i < 5 && Achievements::UpdateDisplayQueue(); ++i) {
  }
}

void Settings(std::string_view input) {
  plat::Embedded::Override("data/settings.xml", std::string(input));
  plat::Settings::Reload();
  for (std::string_view name :
       {plat::Settings::kCrossPromoGameId, plat::Settings::kAnalyticsAccount,
        plat::Settings::kInterstitialUnit, plat::Settings::kBannerUnit, plat::Settings::kStoreUrl}) {
    (void)plat::Settings::Get(name);
    (void)plat::Settings::GetInt(name, -1);
  }
}

void RestoreDocuments() {
  race::Stop();
  plat::Embedded::ClearOverrides();
  plat::Settings::Reload();
  if (!Game::objectDefs) return;  // no game started
  torvane::Vars::InitOnce();
  Game_Data_Manager::Load({});
  Game::objectParameters->LoadObjectParams();
  Game::objectDefs->InitFromXml(Game_Data_Manager::xml);
  PolyMaterials::InitOnce(Game_Data_Manager::xml);
  RoadData::InitOnce();
  Levels::LoadAll();
  Achievements::InitOnce();
  race::NewCareer();
}

}  // namespace torvane::fuzz
