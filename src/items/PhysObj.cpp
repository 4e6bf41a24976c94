/*
 * Turns one XML element into an object definition in a single pass over its attributes and
 * children. The local helpers read shapes, bodies and joints, and share the text rules of
 * PhysObj's static parsing functions. Graphics go through GetGraphic whether they belong to the
 * definition or to a body, so both are resolved alike. Shapes and graphics work out their derived
 * values as they are read, so FromXml leaves no second step to run.
 */
#include "items/PhysObj.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "frame/Utils.h"
#include "frame/XmlHelper.h"

namespace torvane {

namespace {

double DegToRad(double deg) { return deg * std::numbers::pi / 180.0; }

std::string Text(const pugi::xml_node& n, const char* attr) {
  return XmlHelper::GetAttrString(n.attribute(attr));
}

bool Flag(const pugi::xml_node& n, const char* attr) { return PhysObj::BooleanFromString(Text(n, attr)); }

plat::Point PointAttr(const pugi::xml_node& n, const char* attr) {
  return PhysObj::PointFromString(Text(n, attr));
}

PhysObj_Shape ReadShape(const pugi::xml_node& n) {
  PhysObj_Shape s;
  s.name = Text(n, "name");
  const std::string kind = Text(n, "type");
  // An unknown type also counts as a polygon, but only "poly" reads vertices below, so such a
  // shape has no points.
  s.type = kind == "circle" ? PhysObj_Shape::Type_Circle : PhysObj_Shape::Type_Poly;
  const plat::Point col = PointAttr(n, "col");
  // One attribute carries both values, category before the comma and mask after it: "2,5" gives
  // category 2 and mask 5. Text that is not a pair gives 0 for both.
  s.collisionCategory = Utils::NumberToInt(col.x);
  s.collisionMask = Utils::NumberToInt(col.y);
  s.materialName = Text(n, "material");
  s.density = XmlHelper::GetAttrNumber(n.attribute("density"), 0);
  s.friction = XmlHelper::GetAttrNumber(n.attribute("friction"), 0);
  s.restitution = XmlHelper::GetAttrNumber(n.attribute("restitution"), 0);
  if (kind == "circle") {
    s.circle_pos = PointAttr(n, "pos");
    s.circle_radius = XmlHelper::GetAttrNumber(n.attribute("radius"), 0);
  } else if (kind == "poly") {
    s.poly_points = PhysObj::PointArrayFromString(Text(n, "vertices"));
    s.poly_rot = DegToRad(XmlHelper::GetAttrNumber(n.attribute("rot"), 0));
  }
  // Has to follow the reading of the vertices and poly_rot, because it turns the points in place
  // by that angle.
  s.Caclulate();
  return s;
}

PhysObj_Body ReadBody(const pugi::xml_node& n) {
  PhysObj_Body b;
  b.name = Text(n, "name");
  b.fixed = Flag(n, "fixed");
  b.sensor = Flag(n, "sensor");
  b.pos = PointAttr(n, "pos");
  // Replaces the class defaults of 0.1 and 1, so a body read from XML has no damping.
  b.linearDamping = 0;
  b.angularDamping = 0;
  for (pugi::xml_node g : n.children("graphic")) b.graphics.push_back(PhysObj::GetGraphic(g));
  for (pugi::xml_node s : n.children("shape")) b.shapes.push_back(ReadShape(s));
  return b;
}

EdJoint ReadJoint(const pugi::xml_node& n) {
  EdJoint j;
  j.name = Text(n, "name");
  j.obj0Name = Text(n, "body0");
  j.obj1Name = Text(n, "body1");
  auto num = [&](const char* attr) { return XmlHelper::GetAttrNumber(n.attribute(attr), 0); };
  const std::string kind = Text(n, "type");
  // An unknown type matches no branch: the joint keeps its names and the defaults of EdJoint for
  // the rest.
  if (kind == "rev") {
    j.type = EdJoint::Type_Rev;
    j.rev_pos = PointAttr(n, "pos");
    j.rev_enableLimit = Flag(n, "enablelimit");
    // The angle limits are converted to radians here, while the motor speed below is stored as
    // written.
    j.rev_lowerAngle = DegToRad(num("lowerangle"));
    j.rev_upperAngle = DegToRad(num("upperangle"));
    j.rev_enableMotor = Flag(n, "enablemotor");
    j.rev_motorSpeed = num("motorspeed");
    j.rev_maxMotorTorque = num("maxmotortorque");
  } else if (kind == "distance") {
    j.type = EdJoint::Type_Distance;
    j.dist_pos0 = PointAttr(n, "pos");
    j.dist_pos1 = PointAttr(n, "pos1");
  } else if (kind == "mouse") {
    j.type = EdJoint::Type_Mouse;
  } else if (kind == "prismatic") {
    j.type = EdJoint::Type_Prismatic;
    j.prism_pos = PointAttr(n, "pos");
    j.prism_enableLimit = Flag(n, "enablelimit");
    j.prism_lowerTranslation = num("lowertranslation");
    j.prism_upperTranslation = num("uppertranslation");
    j.prism_enableMotor = Flag(n, "enablemotor");
    // The axis is turned back a quarter turn and stays in degrees: 90 becomes 0, and an absent
    // attribute gives -90.
    j.prism_axisangle = num("axisangle") - 90;
    j.prism_motorSpeed = num("motorspeed");
    j.prism_maxMotorForce = num("maxmotorforce");
  }
  return j;
}

}  // namespace

void PhysObj::FromXml(const pugi::xml_node& e) {
  // The lists are appended to below, so without clearing them a second call on the same object
  // would keep the old entries.
  simpleCollisions.clear();
  bodies.clear();
  joints.clear();
  graphics.clear();
  instanceParams.clear();
  instanceParamsDefaults.clear();

  name = Text(e, "name");
  displayInLibrary = XmlHelper::GetAttrBoolean(e.attribute("inlibrary"), false);
  initFunctionName = XmlHelper::GetAttrStringOpt(e.attribute("initfunction"));
  editorRenderFunctionName = XmlHelper::GetAttrStringOpt(e.attribute("editorrender"));
  initFunctionParameters = Text(e, "initparams");
  libraryClass = Text(e, "libclass");
  hasPhysics = XmlHelper::GetAttrBoolean(e.attribute("hasphysics"), true);
  wakeFunctionName = Text(e, "wakefunction");

  GetSfx(e.child("sfx"));
  GetGameSpecific(e.child("quorbelt"));
  // Both lists grow by one per element, so the same index pairs a parameter with its default.
  for (pugi::xml_node p : e.children("parameter")) {
    instanceParams.push_back(Text(p, "name"));
    instanceParamsDefaults.push_back(Text(p, "default"));
  }
  for (pugi::xml_node c : e.children("collision")) {
    SimpleCollision box;
    box.FromXML(c);
    simpleCollisions.push_back(std::move(box));
  }
  for (pugi::xml_node g : e.children("graphic")) graphics.push_back(GetGraphic(g));
  for (pugi::xml_node b : e.children("body")) bodies.push_back(ReadBody(b));
  for (pugi::xml_node j : e.children("joint")) joints.push_back(ReadJoint(j));
}

PhysObj_Graphic PhysObj::GetGraphic(const pugi::xml_node& e) {
  PhysObj_Graphic g;
  g.graphicName = Text(e, "clip");
  // 1-based in the document; the wrap keeps the lowest integer defined.
  g.frame = static_cast<int32_t>(static_cast<uint32_t>(XmlHelper::GetAttrInt(e.attribute("frame"), 0)) - 1u);
  g.offset = PointAttr(e, "pos");
  g.zoffset = XmlHelper::GetAttrNumber(e.attribute("zoffset"), 0);
  g.hasShadow = XmlHelper::GetAttrBoolean(e.attribute("shadow"), true);
  g.rot = XmlHelper::GetAttrNumber(e.attribute("rot"), 0);
  g.scale = XmlHelper::GetAttrNumber(e.attribute("scale"), 1);
  g.goInitFuntion = Text(e, "gameobjfunction");
  g.goInitFuntionVarString = Text(e, "gameobjvars");
  // Needs graphicName and frame set first. An absent frame attribute gives 0 - 1 = -1, which this
  // raises to 0; a written 3 stays at 2.
  g.Calculate();
  return g;
}

void PhysObj::GetSfx(const pugi::xml_node& e) {
  // Cleared before the test, so a definition without this element does not keep sounds from an
  // earlier read.
  sfx_break.clear();
  sfx_hit.clear();
  if (!e) return;
  sfx_break = Text(e, "broken");
  sfx_hit = Text(e, "hit");
}

plat::Point PhysObj::PointFromString(std::string_view text) {
  auto parts = Utils::SplitAt(text, ',');
  // A count other than two is refused as a whole: "4,7" gives (4, 7), but "4" and "4,7,9" give (0,
  // 0).
  if (parts.size() != 2) return {0, 0};
  return {Utils::TextToNumber(parts[0]), Utils::TextToNumber(parts[1])};
}

std::vector<plat::Point> PhysObj::PointArrayFromString(std::string_view text) {
  return Utils::PointArrayFromString(text);
}

bool PhysObj::BooleanFromString(std::string_view text) {
  std::string up(text);
  // The cast to unsigned char matters because toupper is undefined for negative values, which
  // bytes above 127 can be.
  for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return up == "1" || up == "TRUE";
}

const PhysObj_Body* PhysObj::BodyFromName(std::string_view bodyName) const {
  for (const PhysObj_Body& b : bodies) {
    if (b.name == bodyName) return &b;
  }
  return nullptr;
}

int32_t PhysObj::BodyIndexFromName(std::string_view bodyName) const {
  for (size_t i = 0; i < bodies.size(); ++i) {
    if (bodies[i].name == bodyName) return static_cast<int32_t>(i);
  }
  // 0 is also the index of a real first match, so a caller that must tell the two apart can use
  // BodyFromName.
  return 0;
}

int32_t PhysObj::JointIndexFromName(std::string_view jointName) const {
  for (size_t i = 0; i < joints.size(); ++i) {
    if (joints[i].name == jointName) return static_cast<int32_t>(i);
  }
  return 0;
}

}  // namespace torvane
