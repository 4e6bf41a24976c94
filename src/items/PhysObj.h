#pragma once
// One object definition of the object data: its name, pictures, collision
// boxes and the name of the game-object init method that every object
// placed from it runs, with that method's parameter text. Bodies, joints,
// sounds and instance parameters are read and kept for editing tools.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "items/EdJoint.h"
#include "items/PhysObj_Body.h"
#include "items/PhysObj_Graphic.h"
#include "items/SimpleCollision.h"
#include "platform/base/Geometry.h"

namespace plat {
class Bitmap;
class Graphics;
}  // namespace plat

namespace torvane {

class PhysObj {
 public:
  std::vector<SimpleCollision> simpleCollisions;
  std::vector<PhysObj_Body> bodies;
  std::vector<EdJoint> joints;
  std::vector<PhysObj_Graphic> graphics;
  std::vector<std::string> instanceParams;
  std::vector<std::string> instanceParamsDefaults;
  std::string name;
  bool displayInLibrary = false;
  std::optional<std::string> editorRenderFunctionName;  // none when absent
  std::optional<std::string> initFunctionName;          // none when absent
  std::string initFunctionParameters;
  std::string libraryClass;
  bool hasPhysics = true;
  std::string wakeFunctionName;
  std::string sfx_break;
  std::string sfx_hit;

  // Fills the definition from one `physobj` element. Never fails on
  // content: absent attributes take their defaults, unknown children are
  // ignored.
  void FromXml(const pugi::xml_node& element);
  // Reads one `graphic` element and resolves it (Calculate).
  static PhysObj_Graphic GetGraphic(const pugi::xml_node& element);
  void GetSfx(const pugi::xml_node& element);             // an empty node clears both
  void GetGameSpecific(const pugi::xml_node& element) {}  // nothing in this game

  // --- parsing rules ---
  // Exactly two numbers "x,y", else (0, 0).
  static plat::Point PointFromString(std::string_view text);
  // Pairs of numbers; fewer than two parts or an odd count gives none.
  static std::vector<plat::Point> PointArrayFromString(std::string_view text);
  // "1" or "true" in any letter case; anything else, "" included, false.
  static bool BooleanFromString(std::string_view text);

  // --- look-ups for editing tools ---
  const PhysObj_Body* BodyFromName(std::string_view bodyName) const;  // none when absent
  int32_t BodyIndexFromName(std::string_view bodyName) const;         // 0 when absent
  int32_t JointIndexFromName(std::string_view jointName) const;       // 0 when absent

  // --- editor drawing (edit/PhysObj_Edit.cpp; the race never draws a definition this way) ---
  // Bodies' graphics at their body positions, then the definition's own;
  // with drawShapes and a canvas also the bodies' shape outlines. A fit
  // rectangle scales each picture to fit it, a thumbnail rectangle the same
  // but never above 1. rot in degrees.
  static void RenderAt(const PhysObj& def, double x, double y, double rot, double scale, plat::Bitmap& bd,
                       plat::Graphics* canvas = nullptr, bool drawShapes = false,
                       const plat::Rect* fitRect = nullptr, const plat::Rect* thumbRect = nullptr,
                       const plat::ColorTransform* ct = nullptr);
  // The frame rectangle of every graphic, in FF6080, width 2.
  static void RenderOutline(const PhysObj& def, double x, double y, double rot, plat::Graphics& canvas);
  static void RenderCircle(plat::Graphics& canvas, double x, double y, double radius, uint32_t rgb,
                           double width, double alpha);
  static void RenderLine(plat::Graphics& canvas, double x0, double y0, double x1, double y1, uint32_t rgb,
                         double width, double alpha);
  static void RenderRectangle(plat::Graphics& canvas, const plat::Rect& r, uint32_t rgb, double width,
                              double alpha);
};

}  // namespace torvane
