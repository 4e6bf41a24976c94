#pragma once
// The track list, read from the embedded track document Game_Data_level1
// (one record per `level` element, in document order), and the index of
// the current track. Lookups outside the list give none (or 0 for the
// index lookups).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "road/Level.h"

namespace torvane {

class Levels {
 public:
  static constexpr const char* documentName = "Game_Data_level1";

  static int32_t currentIndex;
  static std::vector<Level> list;

  // --- what the game calls ---
  // Parses the track document into Game_Data_Manager::levelsXml and reads
  // every track whole (DocumentError when the document is missing or broken;
  // the list then stays as it was).
  static void LoadAll();
  static void ClearAll();      // progress of every record back to a new career's
  static Level* GetCurrent();  // none outside the list
  static Level* GetLevel(int32_t index);

  // --- reading ---
  static void PreLoadLevel(int32_t index);
  static void LoadGameSpecificLevelData(Level& level, const pugi::xml_node& levelNode);
  static void LoadLevel(int32_t index, bool unused = true);
  static EdObj CreateLevelObjInstanceAt(const std::string& typeName, double x, double y, double rot,
                                        double scale, const std::string& instanceName = "",
                                        const std::optional<std::string>& params = std::string());

  // --- not used by the game ---
  static void SetCurrentByName(std::string_view name);  // the last record with the name
  static int32_t CountPerfectLevels();
  static std::vector<EdObj>* GetCurrentLevelInstances();
  static std::vector<EdJoint>* GetCurrentLevelJoints();
  static Level* GetLevelById(std::string_view id);
  static int32_t GetLevelIndexById(std::string_view id);      // 0 when none
  static int32_t GetLevelIndexByName(std::string_view name);  // 0 when none
  static int32_t GetHighestAvailableLevelIndex();             // 0 when none
  static Level* GetLevelLight(int32_t index);                 // without loading
  static void IncrementLevel();
  static void DecrementLevel();
  static std::string GetGameSpecificLevelDataXML(int32_t index);
  static nlohmann::json ToSharedObject();
  static void FromSharedObject(const nlohmann::json& o);

 private:
  static pugi::xml_node LevelNode(int32_t index);  // the index-th `level` element
};

}  // namespace torvane
