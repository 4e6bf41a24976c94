/*
 * Turns the parsed track document into a list of records and answers lookups on it. LoadAll
 * replaces the document first, then appends a record with the header fields for each element and
 * fills in its contents, so list positions match element positions. The other functions share that
 * list and currentIndex, which may lie outside the list; pointer lookups then give null. Progress
 * travels separately, as parallel JSON arrays keyed by list position.
 */
#include "road/Levels.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "frame/EmbeddedDocument.h"
#include "frame/Game_Data_Manager.h"
#include "frame/Utils.h"
#include "frame/XmlHelper.h"
#include "platform/base/DebugLog.h"

namespace torvane {

int32_t Levels::currentIndex = 0;
std::vector<Level> Levels::list;

namespace {

std::string Text(const pugi::xml_node& n, const char* attr, const char* def = "") {
  return XmlHelper::GetAttrString(n.attribute(attr), def);
}
double Real(const pugi::xml_node& n, const char* attr, double def) {
  return XmlHelper::GetAttrNumber(n.attribute(attr), def);
}
int32_t Int(const pugi::xml_node& n, const char* attr, int32_t def) {
  return XmlHelper::GetAttrInt(n.attribute(attr), def);
}
// An attribute taken raw as a number: absent 0, non-numeric NaN.
double RawNumber(const pugi::xml_node& n, const char* attr) {
  const pugi::xml_attribute a = n.attribute(attr);
  return a ? Utils::TextToNumber(std::string_view(a.value())) : 0;
}

// A light attribute, "r,g,b": three colour multipliers from 0 to 4. Absent
// is daylight; anything else is daylight with a message.
plat::ColorTransform Light(const pugi::xml_node& n, const char* attr) {
  plat::ColorTransform light;
  const pugi::xml_attribute a = n.attribute(attr);
  if (!a) return light;
  const std::vector<std::string_view> parts = Utils::SplitAt(a.value(), ',');
  double v[3] = {};
  bool ok = parts.size() == 3;
  for (size_t k = 0; ok && k < 3; ++k) {
    v[k] = Utils::TextToNumber(parts[k]);
    // NaN fails both comparisons, so a part that is not a number is refused like one out of range:
    // "0.6,0.7,1" passes, "0.6,0.7,5" fails on its third part.
    ok = v[k] >= 0 && v[k] <= 4;
  }
  if (!ok) {
    plat::DebugLog::Write(std::string("track \"") + Text(n, "name") + "\": " + attr + " \"" + a.value() +
                          "\" is not three multipliers from 0 to 4 (\"r,g,b\"); daylight instead");
    return light;
  }
  light.rMul = v[0], light.gMul = v[1], light.bMul = v[2];
  return light;
}

// The lower bound matters for values such as the -1 that DecrementLevel leaves on an empty list,
// which the callers' cast to size_t would turn into a huge position.
bool InList(int32_t index) { return index >= 0 && index < static_cast<int32_t>(Levels::list.size()); }

}  // namespace

// Walks from the first element on each call and counts only level elements, so index 2 is the
// third of them whatever stands between. Past the end the empty node comes back, on which pugixml
// finds no attributes and no children.
pugi::xml_node Levels::LevelNode(int32_t index) {
  if (index < 0) return {};
  int32_t i = 0;
  for (const pugi::xml_node& n : Game_Data_Manager::levelsXml.child("data").children("level")) {
    if (i++ == index) return n;
  }
  return {};
}

void Levels::LoadAll() {
  // A broken document leaves the list and the parsed document as they were.
  pugi::xml_document fresh;
  EmbeddedDocument::Parse(documentName, fresh);
  // LevelNode reads this document, so it must be in place before the loop below.
  Game_Data_Manager::levelsXml = std::move(fresh);
  list.clear();
  int32_t index = 0;
  for ([[maybe_unused]] const pugi::xml_node& n :
       Game_Data_Manager::levelsXml.child("data").children("level")) {
    // The order matters: LoadLevel does nothing for an index not yet in the list, and PreLoadLevel
    // is what adds it.
    PreLoadLevel(index);
    LoadLevel(index);
    ++index;
  }
  Utils::trace("num levels " + std::to_string(list.size()));
}

// Appends instead of writing to a slot, so index must equal the list's current size for record and
// element to match.
void Levels::PreLoadLevel(int32_t index) {
  const pugi::xml_node n = LevelNode(index);
  Level level;
  level.fullyLoaded = false;
  level.available = false;
  level.complete = false;
  level.id = Text(n, "id", "1");
  level.name = Text(n, "name", "undefined");
  level.description = Text(n, "desc", "undefined");
  level.displayName = Text(n, "displayname", "undefined");
  level.category = Int(n, "category", 0);
  level.bgFrame = Int(n, "bg", 1);
  level.roadLight = Light(n, "roadlight");
  level.vergeLight = Light(n, "vergelight");
  level.creator = Text(n, "creator", "");
  LoadGameSpecificLevelData(level, n);
  // Moved because the record is the single owner of its road layout and cannot be copied. The
  // append may reallocate the list, which invalidates Level pointers handed out before.
  list.push_back(std::move(level));
}

void Levels::LoadGameSpecificLevelData(Level& level, const pugi::xml_node& levelNode) {
  level.laps = Int(levelNode.child("Torvane"), "laps", 1);
}

// Reads a record's contents once. GetLevel calls this on every lookup, and without the fullyLoaded
// check each call would append the instances again. The unnamed flag has no effect.
void Levels::LoadLevel(int32_t index, bool) {
  if (!InList(index)) return;
  Level& level = list[static_cast<size_t>(index)];
  if (level.fullyLoaded) return;
  const pugi::xml_node n = LevelNode(index);

  level.Calculate();
  level.fullyLoaded = true;
  level.lines.clear();

  for (const pugi::xml_node& el : n.children("line")) {
    EdLine line;
    line.id = Text(el, "id");
    line.type = Int(el, "type", 0);
    for (const pugi::xml_node& p : el.children("points")) {
      // Several points elements join into one line, in document order.
      for (const plat::Point& pt : Utils::PointArrayFromString(Text(p, "a"))) line.points.push_back(pt);
    }
    line.objParameters.ValuesFromString(Text(el, "params"));
    level.lines.push_back(std::move(line));
  }

  // Serves grouped and loose objects alike. A missing position or rotation becomes 0, a missing
  // scale 1.
  auto addInstance = [&level](const pugi::xml_node& el) {
    EdObj o = CreateLevelObjInstanceAt(el.attribute("type").value(), RawNumber(el, "x"), RawNumber(el, "y"),
                                       RawNumber(el, "rot"), Real(el, "scale", 1), "", Text(el, "params"));
    o.id = Text(el, "id");
    level.instances.push_back(std::move(o));
  };
  // Grouped objects go in first, so a loose one gets a later place in instances even when it
  // stands earlier in the document.
  for (const pugi::xml_node& group : n.children("objgroup")) {
    for (const pugi::xml_node& el : group.children("obj")) addInstance(el);
  }
  for (const pugi::xml_node& el : n.children("obj")) addInstance(el);

  level.joints.clear();
  for (const pugi::xml_node& group : n.children("joints")) {
    for (const pugi::xml_node& el : group.children("joint")) {
      EdJoint j;
      j.name = Text(el, "id");
      const std::string kind = Text(el, "type");
      auto names = [&] {
        j.obj0Name = Text(el, "objid0");
        j.obj1Name = Text(el, "objid1");
      };
      auto point = [&el](const char* x, const char* y) {
        return plat::Point{Real(el, x, 0), Real(el, y, 0)};
      };
      // The kind decides which points are read. A kind that matches no branch still yields a
      // joint, with its name and parameters but without object names or points.
      if (kind == "rev") {
        j.SetType(EdJoint::Type_Rev);
        names();
        j.rev_pos = point("x", "y");
      } else if (kind == "dist") {
        j.SetType(EdJoint::Type_Distance);
        names();
        j.dist_pos0 = point("x0", "y0");
        j.dist_pos1 = point("x1", "y1");
      } else if (kind == "prism") {
        j.SetType(EdJoint::Type_Prismatic);
        names();
        j.prism_pos = point("x0", "y0");
        j.prism_pos1 = point("x1", "y1");
      } else if (kind == "switch") {
        j.SetType(EdJoint::Type_Switch);
        names();
      }
      j.objParameters.ValuesFromString(Text(el, "params"));
      level.joints.push_back(std::move(j));
    }
  }

  // Without a map element the record keeps its default cell size of 16 by 16; with one, a missing
  // cell size becomes 32.
  if (const pugi::xml_node map = n.child("map")) {
    level.map.clear();
    level.mapMinX = Int(map, "minx", 0);
    level.mapMaxX = Int(map, "maxx", 0);
    level.mapMinY = Int(map, "miny", 0);
    level.mapMaxY = Int(map, "maxy", 0);
    level.mapCellW = Int(map, "cellw", 32);
    level.mapCellH = Int(map, "cellh", 32);
    for (const pugi::xml_node& data : map.children("mapdata")) {
      for (int32_t cell : Utils::HexArrayFromString(Text(data, "a"))) level.map.push_back(cell);
    }
  }

  // Without a road element roadLayout stays null, which Road::InitForLevel checks before it
  // builds.
  if (const pugi::xml_node road = n.child("road")) {
    level.roadLayout = std::make_unique<RoadLayout>();
    level.roadLayout->FromXML(road);
  }
}

// Params without a value leave objParameters untouched, while an empty string, the default
// argument, still goes through CreateAllFromString.
EdObj Levels::CreateLevelObjInstanceAt(const std::string& typeName, double x, double y, double rot,
                                       double scale, const std::string& instanceName,
                                       const std::optional<std::string>& params) {
  EdObj o;
  o.typeName = typeName;
  o.x = x;
  o.y = y;
  o.rot = rot;
  o.scale = scale;
  o.instanceName = instanceName;
  if (params) o.objParameters.CreateAllFromString(*params);
  return o;
}

// Resets progress only: the contents, fullyLoaded and currentIndex stay, so nothing is read again.
// Best places and times go to 9999999 instead of 0, so that a real result is smaller.
void Levels::ClearAll() {
  for (Level& l : list) {
    l.locked = true;
    l.complete = false;
    l.available = false;
    l.newlyAvailable = false;
    l.hasHitRef = false;
    l.bestScore = 0;
    l.percentage = 0;
    l.bestPercentage = 0;
    l.rating = 0;
    l.endLightColor = 0;
    l.bestPlace = 9999999;
    l.bestTime = 9999999;
    l.bestTimetrialTime0 = 9999999;
    l.bestTimetrialTime1 = 9999999;
    l.bestTimetrialTime2 = 9999999;
  }
}

Level* Levels::GetCurrent() { return GetLevel(currentIndex); }

// The pointer leads into the list itself, so it must not be kept across a LoadAll or PreLoadLevel.
Level* Levels::GetLevel(int32_t index) {
  if (!InList(index)) return nullptr;
  LoadLevel(index);
  return &list[static_cast<size_t>(index)];
}

Level* Levels::GetLevelLight(int32_t index) {
  return InList(index) ? &list[static_cast<size_t>(index)] : nullptr;
}

// The scan goes on after a match, so the last of several equal names wins; without a match
// currentIndex keeps its value.
void Levels::SetCurrentByName(std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == name) currentIndex = static_cast<int32_t>(i);
  }
}

int32_t Levels::CountPerfectLevels() {
  int32_t count = 0;
  for (const Level& l : list) {
    if (l.complete && l.rating != 0) ++count;
  }
  return count;
}

std::vector<EdObj>* Levels::GetCurrentLevelInstances() {
  Level* l = GetCurrent();
  return l ? &l->instances : nullptr;
}

std::vector<EdJoint>* Levels::GetCurrentLevelJoints() {
  Level* l = GetCurrent();
  return l ? &l->joints : nullptr;
}

// The first record with the id wins, and its contents are loaded before it is returned.
Level* Levels::GetLevelById(std::string_view id) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].id == id) return GetLevel(static_cast<int32_t>(i));
  }
  return nullptr;
}

// A result of 0 means either the first track or no match; GetLevelById tells the two apart by its
// null.
int32_t Levels::GetLevelIndexById(std::string_view id) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].id == id) return static_cast<int32_t>(i);
  }
  return 0;
}

int32_t Levels::GetLevelIndexByName(std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == name) return static_cast<int32_t>(i);
  }
  return 0;
}

// Highest means last in list order: with tracks 0, 1 and 4 available the result is 4, even though
// 2 and 3 are not.
int32_t Levels::GetHighestAvailableLevelIndex() {
  int32_t best = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].available) best = static_cast<int32_t>(i);
  }
  return best;
}

// Wraps at the end: with 5 tracks, 4 is followed by 0.
void Levels::IncrementLevel() {
  ++currentIndex;
  if (currentIndex >= static_cast<int32_t>(list.size())) currentIndex = 0;
}

// Wraps at the start: with 5 tracks, 0 is followed by 4.
void Levels::DecrementLevel() {
  --currentIndex;
  if (currentIndex < 0) currentIndex = static_cast<int32_t>(list.size()) - 1;
}

std::string Levels::GetGameSpecificLevelDataXML(int32_t index) {
  const Level* l = GetLevelLight(index);
  if (!l) return "";
  return "\t<Torvane laps=\"" + std::to_string(l->laps) + "\" />";
}

// Entry i of each filled array belongs to list position i. No ids are stored, so reordering the
// tracks in the document would hand saved progress to other tracks. The array "h" stays empty and
// FromSharedObject does not read it.
nlohmann::json Levels::ToSharedObject() {
  nlohmann::json o;
  // These references outlast the later inserts because nlohmann::json keeps object members in a
  // std::map, whose nodes do not move.
  auto& a = o["a"] = nlohmann::json::array();
  auto& b = o["b"] = nlohmann::json::array();
  auto& c = o["c"] = nlohmann::json::array();
  auto& d = o["d"] = nlohmann::json::array();
  auto& e = o["e"] = nlohmann::json::array();
  auto& f = o["f"] = nlohmann::json::array();
  auto& g = o["g"] = nlohmann::json::array();
  o["h"] = nlohmann::json::array();
  auto& tt0 = o["tt0"] = nlohmann::json::array();
  auto& tt1 = o["tt1"] = nlohmann::json::array();
  auto& tt2 = o["tt2"] = nlohmann::json::array();
  for (const Level& l : list) {
    a.push_back(l.bestScore);
    b.push_back(l.available);
    c.push_back(l.complete);
    d.push_back(l.locked);
    e.push_back(l.bestPlace);
    f.push_back(l.bestTime);
    g.push_back(l.newlyAvailable);
    tt0.push_back(l.bestTimetrialTime0);
    tt1.push_back(l.bestTimetrialTime1);
    tt2.push_back(l.bestTimetrialTime2);
  }
  return o;
}

// Overlays saved values on the records: a missing key, a short array or an entry of the wrong kind
// leaves that field as it was, so a save with fewer tracks still loads.
void Levels::FromSharedObject(const nlohmann::json& o) {
  if (!o.is_object()) return;
  // Entry i of a list, when present and of the right kind.
  auto take = [&o](const char* key, size_t i, auto& field) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_array() || i >= it->size()) return;
    const nlohmann::json& v = (*it)[i];
    using T = std::decay_t<decltype(field)>;
    // Tested before the integral case because bool is an integral type too.
    if constexpr (std::is_same_v<T, bool>) {
      if (v.is_boolean()) field = v.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      // Read through a real so that a number out of the field's range is
      // left out instead of converted (undefined).
      const double d = v.is_number() ? v.get<double>() : std::nan("");
      // The bounds are one wider than the type because the cast truncates toward zero:
      // 2147483647.5 still gives 2147483647, while 2147483648 is left out. NaN fails both
      // comparisons.
      if (d > static_cast<double>(std::numeric_limits<T>::min()) - 1 &&
          d < static_cast<double>(std::numeric_limits<T>::max()) + 1)
        field = static_cast<T>(d);
    } else {
      if (v.is_number()) field = v.get<T>();
    }
  };
  for (size_t i = 0; i < list.size(); ++i) {
    Level& l = list[i];
    take("a", i, l.bestScore);
    take("b", i, l.available);
    take("c", i, l.complete);
    take("d", i, l.locked);
    take("e", i, l.bestPlace);
    take("f", i, l.bestTime);
    take("g", i, l.newlyAvailable);
    take("tt0", i, l.bestTimetrialTime0);
    take("tt1", i, l.bestTimetrialTime1);
    take("tt2", i, l.bestTimetrialTime2);
  }
}

}  // namespace torvane
