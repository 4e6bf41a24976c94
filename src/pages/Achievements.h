#pragma once
// The achievements, a static holder: the list read from the achievements
// document, the one test-function object, the test pass run every tick of
// play and the queue of pop-ups announcing newly earned ones. A test pass
// allocates nothing unless an achievement is earned in it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "pages/Achievement.h"
#include "pages/AchievementDisplayQueue.h"
#include "pages/AchievementTestFunctions.h"
#include "platform/store/StoreValue.h"

namespace pugi {
class xml_document;
}

namespace torvane {

class Achievements {
 public:
  static constexpr const char* documentName = "Achievements";

  static std::vector<Achievement> list;  // document order
  static AchievementTestFunctions testFunctions;
  static AchievementDisplayQueue displayQueue;
  static Achievement* completingAchievement;  // the one whose pass function runs
  static std::vector<Achievement*> completedThisPass;

  // Reads the compiled-in document (DocumentError when it is missing, does
  // not parse or is not an achievements document); an empty pop-up queue.
  static void InitOnce();
  // Reads a parsed document into the list, replacing it.
  static void LoadXml(const pugi::xml_document& doc);
  // No achievement is earned.
  static void ClearAll();
  // Takes a shown pop-up off the screen, empties the queue and resets the
  // per-race test fields.
  static void ResetForLevel();
  // Tests every open achievement of any track or the current one; those
  // whose tests all hold are earned and queued, in list order.
  static void TestAll();
  // One step of the pop-up queue; true while a pop-up is queued or shown.
  static bool UpdateDisplayQueue();

  static Achievement* GetAchievementByIndex(int32_t index);  // none outside the list
  static Achievement* GetAchievementByName(std::string_view name);
  static int32_t GetAchievementIndex(const Achievement* a);  // 0 when absent
  static int32_t CountAchievementsComplete();
  static bool AllComplete();
  static void TestNone() { completedThisPass.clear(); }
  // The achievements bound to that track index.
  static std::vector<Achievement*> GetLevelAchievements(int32_t levelIndex);

  // The save slot's key "achievements": {completes: [bool, ...]}.
  static plat::StoreValue ToSharedObject();
  static void FromSharedObject(const plat::StoreValue* o);
};

}  // namespace torvane
