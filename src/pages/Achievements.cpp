/*
 * Loads the achievements, tests them during play and converts their earned flags to and from saved
 * form. InitOnce parses the document and LoadXml builds the list, resolving each test's function
 * and parameters once so that TestAll only has to call them. TestAll runs the tests of open
 * achievements, applies the pass function of those earned and queues their pop-ups, which
 * UpdateDisplayQueue then steps. Pop-ups and completedThisPass point into the list, so it must not
 * be resized while they are in use.
 */
#include "pages/Achievements.h"

#include <string>
#include <utility>

#include <pugixml.hpp>

#include "frame/EmbeddedDocument.h"
#include "frame/Utils.h"
#include "platform/base/DebugLog.h"
#include "road/Levels.h"

namespace torvane {

std::vector<Achievement> Achievements::list;
AchievementTestFunctions Achievements::testFunctions;
AchievementDisplayQueue Achievements::displayQueue;
Achievement* Achievements::completingAchievement = nullptr;
std::vector<Achievement*> Achievements::completedThisPass;

namespace {

std::string Text(const pugi::xml_node& n, const char* name, const char* def = "") {
  // A missing attribute gives the default, while an empty one gives empty text. pugixml allows
  // this call on an absent node too, so an achievement without a pass element simply gets the
  // defaults.
  const pugi::xml_attribute a = n.attribute(name);
  return a ? a.value() : def;
}

// The names and texts pass through unchanged.
const std::string& GetFullString(const std::string& s) { return s; }

}  // namespace

void AchievementTest::PreCalc() {
  // GetParams leaves its result in the Utils lists, which are copied here before the next call
  // replaces them.
  Utils::GetParams(functionParams);
  paramNames = Utils::paramNames;
  paramValues = Utils::paramValues;
  function = AchievementTestFunctions::FindTest(functionName);
}

void Achievements::InitOnce() {
  testFunctions = AchievementTestFunctions();
  // The queue is emptied first because its entries point into the list.
  displayQueue.Clear();
  list.clear();
  pugi::xml_document doc;
  EmbeddedDocument::Parse(documentName, doc);
  LoadXml(doc);
  displayQueue.Clear();
}

void Achievements::LoadXml(const pugi::xml_document& doc) {
  const pugi::xml_node root = doc.child("data");
  if (!root) throw DocumentError(std::string("document ") + documentName + " has no root element \"data\"");
  // Built aside and moved in at the end, so the old list stays whole until the new one is
  // complete.
  std::vector<Achievement> read;
  for (const pugi::xml_node n : root.children("achievement")) {
    Achievement a;
    a.index = static_cast<int32_t>(read.size());
    a.name = GetFullString(Text(n, "name", "undefined"));
    a.description = GetFullString(Text(n, "desc", "undefined"));
    a.toUnlockText = GetFullString(Text(n, "tounlock", "undefined"));
    for (const pugi::xml_node t : n.children("test")) {
      AchievementTest test;
      test.functionName = Text(t, "func");
      test.functionParams = Text(t, "params");
      test.PreCalc();
      if (!test.function) {
        plat::DebugLog::Write("achievements: \"" + a.name + "\" names no test function \"" +
                              test.functionName + "\"; that test never holds");
      }
      a.testList.push_back(std::move(test));
      a.target = Utils::TextToInt(Text(t, "ttarget"));
      a.per = Text(t, "per");
    }
    const pugi::xml_node pass = n.child("pass");
    a.completeFunction = Text(pass, "func");
    a.completeFunctionParams = Text(pass, "params");
    if (pass && !AchievementTestFunctions::FindPass(a.completeFunction)) {
      plat::DebugLog::Write("achievements: \"" + a.name + "\" names no pass function \"" +
                            a.completeFunction + "\"; earning it runs nothing");
    }
    // The document counts tracks from 1: 3 becomes index 2, and 0 becomes -1, which TestAll takes
    // as any track.
    a.specificLevel = Utils::TextToInt(Text(n, "specificlevel")) - 1;
    read.push_back(std::move(a));
  }
  list = std::move(read);
  completedThisPass.clear();
  // An achievement is added at most once a pass, so this capacity spares TestAll a reallocation.
  completedThisPass.reserve(list.size());
  Utils::GetParams(std::nullopt);
}

void Achievements::ClearAll() {
  for (Achievement& a : list) a.complete = false;
}

void Achievements::ResetForLevel() {
  displayQueue.Clear();
  testFunctions.ResetForLevel();
}

void Achievements::TestAll() {
  testFunctions.UpdateFromGameVars();
  completedThisPass.clear();
  for (Achievement& a : list) {
    if (a.complete || (a.specificLevel != -1 && a.specificLevel != Levels::currentIndex)) continue;
    // An achievement without tests keeps this true and is earned on the first pass that reaches
    // it.
    bool all = true;
    for (AchievementTest& t : a.testList) {
      // The test's own lists become the shared ones for the call: a swap,
      // so nothing is copied.
      std::swap(t.paramNames, Utils::paramNames);
      std::swap(t.paramValues, Utils::paramValues);
      const bool held = t.function && (testFunctions.*t.function)();
      // Swapped back before the result is looked at, because the break below would otherwise leave
      // this test's lists in Utils and the wrong ones in the test.
      std::swap(t.paramNames, Utils::paramNames);
      std::swap(t.paramValues, Utils::paramValues);
      if (!held) {
        all = false;
        break;
      }
    }
    if (!all) continue;
    completingAchievement = &a;
    // The pass function reads its parameters from Utils as the tests do. If its name is unknown
    // the call is skipped, yet the achievement is still earned.
    Utils::GetParams(a.completeFunctionParams);
    if (auto pass = AchievementTestFunctions::FindPass(a.completeFunction)) (testFunctions.*pass)();
    a.complete = true;
    completedThisPass.push_back(&a);
  }
  for (Achievement* a : completedThisPass) displayQueue.Add(*a);
}

bool Achievements::UpdateDisplayQueue() { return displayQueue.Update(); }

Achievement* Achievements::GetAchievementByIndex(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
  return &list[static_cast<size_t>(index)];
}

Achievement* Achievements::GetAchievementByName(std::string_view name) {
  for (Achievement& a : list)
    if (a.name == name) return &a;
  return nullptr;
}

// Compares addresses, so a copy of an achievement is not found. A result of 0 can mean the first
// entry or no match.
int32_t Achievements::GetAchievementIndex(const Achievement* a) {
  for (size_t i = 0; i < list.size(); ++i)
    if (&list[i] == a) return static_cast<int32_t>(i);
  return 0;
}

int32_t Achievements::CountAchievementsComplete() {
  int32_t n = 0;
  for (const Achievement& a : list) n += a.complete ? 1 : 0;
  return n;
}

bool Achievements::AllComplete() { return CountAchievementsComplete() == static_cast<int32_t>(list.size()); }

std::vector<Achievement*> Achievements::GetLevelAchievements(int32_t levelIndex) {
  std::vector<Achievement*> out;
  for (Achievement& a : list)
    if (a.specificLevel == levelIndex + 1) out.push_back(&a);
  return out;
}

plat::StoreValue Achievements::ToSharedObject() {
  plat::StoreValue::Array completes;
  // Flags are saved by position without names, so reordering or inserting achievements in the
  // document shifts the meaning of existing saves.
  for (const Achievement& a : list) completes.emplace_back(a.complete);
  plat::StoreValue o = plat::StoreValue::MakeObject();
  o.Set("completes", std::move(completes));
  return o;
}

void Achievements::FromSharedObject(const plat::StoreValue* o) {
  const plat::StoreValue* c = o ? o->Get("completes") : nullptr;
  const plat::StoreValue::Array* arr = c ? c->AsArray() : nullptr;
  if (!arr) return;
  // Stops at the shorter of the two: with 5 saved flags and 8 achievements, the last 3 keep their
  // state.
  for (size_t i = 0; i < list.size() && i < arr->size(); ++i)
    list[i].complete = (*arr)[i].AsBool(list[i].complete);
}

}  // namespace torvane
