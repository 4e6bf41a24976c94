/*
 * Loads the object data and builds one level set out of several embedded documents, marking levels
 * with their creator. Constants are read from the object data into two maps. Downloaded text takes
 * a separate path that swaps the level set only after it has parsed, then calls the callback
 * stored by Load.
 */
#include "frame/Game_Data_Manager.h"

#include "frame/EmbeddedDocument.h"
#include "platform/base/DebugLog.h"
#include "platform/services/Clipboard.h"

namespace torvane {

pugi::xml_document Game_Data_Manager::xml;
pugi::xml_document Game_Data_Manager::levelsXml;
std::function<void()> Game_Data_Manager::cb;
std::map<std::string, std::string> Game_Data_Manager::constants;
std::map<std::string, std::string> Game_Data_Manager::gameconstants;
bool Game_Data_Manager::onlyFinalLevels = false;

namespace {

void Tag(pugi::xml_document& doc, const char* creator) {
  for (pugi::xml_node level : doc.first_child().children("level")) {
    // An existing attribute is reused, since append_attribute would add a second one of the same
    // name.
    pugi::xml_attribute a = level.attribute("creator");
    if (!a) a = level.append_attribute("creator");
    a.set_value(creator);
  }
}

void AppendLevels(pugi::xml_document& into, const pugi::xml_document& from) {
  pugi::xml_node root = into.first_child();
  if (!root) root = into.append_child("data");
  // append_copy makes a deep copy, so the source document may be destroyed afterwards, as the
  // local ones in Load are.
  for (pugi::xml_node level : from.first_child().children("level")) root.append_copy(level);
}

// Parses a downloaded document; false, logged, when it does not parse.
bool ParseDownloaded(std::string_view name, std::string_view text, pugi::xml_document& doc) {
  try {
    EmbeddedDocument::ParseText(name, text, doc);
    return true;
  } catch (const DocumentError& e) {
    plat::DebugLog::Write(std::string("downloaded ") + e.what() + "; kept the one in use");
    return false;
  }
}

bool ReplaceLevels(std::string_view name, std::string_view text) {
  // Parsing into a local document keeps levelsXml whole on failure. On success the old tree is
  // destroyed, so node handles taken from it must not be used again.
  pugi::xml_document doc;
  if (!ParseDownloaded(name, text, doc)) return false;
  Game_Data_Manager::levelsXml.reset(doc);
  Game_Data_Manager::GetConstants();
  if (Game_Data_Manager::cb) Game_Data_Manager::cb();
  return true;
}

// A name that occurs twice keeps its last value; a missing attribute reads as an empty string.
std::map<std::string, std::string> ReadConstants(const pugi::xml_document& doc, const char* group) {
  std::map<std::string, std::string> out;
  for (pugi::xml_node g : doc.first_child().children(group)) {
    for (pugi::xml_node c : g.children("constant")) {
      out[c.attribute("name").value()] = c.attribute("value").value();
    }
  }
  return out;
}

}  // namespace

void Game_Data_Manager::Load(std::function<void()> callback) {
  cb = std::move(callback);
  // A DocumentError from any of these parses leaves Load before the callback runs.
  EmbeddedDocument::Parse("Game_Data_object1", xml);
  EmbeddedDocument::Parse("Game_Data_ext_level", levelsXml);
  pugi::xml_document ext2, level1;
  EmbeddedDocument::Parse("Game_Data_ext_level2", ext2);
  EmbeddedDocument::Parse("Game_Data_level1", level1);
  // Tagging must precede the merge, because Tag marks every level in the document it is given.
  Tag(levelsXml, "final");
  Tag(level1, "oxa");
  Tag(ext2, "brelim");
  if (!onlyFinalLevels) {
    AppendLevels(levelsXml, ext2);
    AppendLevels(levelsXml, level1);
  } else {
    EmbeddedDocument::Parse("Game_Data_ext_level", levelsXml);
  }
  GetConstants();
  if (cb) cb();
}

// Both maps are replaced whole from xml, so xml must be parsed first.
void Game_Data_Manager::GetConstants() {
  constants = ReadConstants(xml, "constants");
  gameconstants = ReadConstants(xml, "gameconstants");
}

void Game_Data_Manager::OutputString(const std::string& text) { plat::Clipboard::SetText(text); }

bool Game_Data_Manager::dataXmlLoaded(std::string_view text) { return ReplaceLevels("data set", text); }

bool Game_Data_Manager::levelXmlLoaded(std::string_view text) { return ReplaceLevels("level set", text); }

}  // namespace torvane
