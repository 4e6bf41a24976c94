#pragma once
// Holds the parsed object-data document for its readers, assembles the
// level set and the two constant maps. Filled once at start-up.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace torvane {

class Game_Data_Manager {
 public:
  static pugi::xml_document xml;        // Game_Data_object1
  static pugi::xml_document levelsXml;  // the assembled level set (replaced by Levels::LoadAll)
  static std::function<void()> cb;
  static std::map<std::string, std::string> constants;
  static std::map<std::string, std::string> gameconstants;
  // Only the "final" levels in the assembled set; start-up copies the
  // debug switch of Game here.
  static bool onlyFinalLevels;

  // Parses every document, builds the constants, then calls callback once.
  static void Load(std::function<void()> callback);
  static void GetConstants();
  // Puts text on the system clipboard.
  static void OutputString(const std::string& text);
  // A downloaded level set (nothing downloads one): replaces levelsXml,
  // rebuilds the constants and calls cb. A document that does not parse is
  // logged and changes nothing (false).
  static bool dataXmlLoaded(std::string_view text);
  static bool levelXmlLoaded(std::string_view text);
};

}  // namespace torvane
