/*
 * Keeps one joint's kind, anchors and links, and lets an editor pick, move, draw and copy it. Most
 * operations switch on the kind, and kinds without a case fall through to a harmless default such
 * as no hit or no drawing. Linked items are held as id strings and looked up through PhysEditor at
 * each use, so an item that has gone simply stops counting. Drawing runs from Render or
 * RenderHighlighted, which pick opacity and extra size, through RenderKind to one routine per
 * kind.
 */
#include "items/EdJoint.h"

#include <cmath>

#include "items/Collision.h"
#include "items/EdObj.h"
#include "items/edit/PhysEditor.h"

namespace torvane {

namespace {

using Entries = std::initializer_list<std::pair<const char*, const char*>>;

void Replace(ObjParameters& list, Entries entries) {
  // Clearing first keeps entries of the former kind from surviving, but it also discards edited
  // values when the same kind is set again.
  list.ClearAll();
  for (const auto& [name, value] : entries) list.Add(name, std::string(value));
}

bool Contains(const plat::Rect& r, const plat::Point& p) { return r.contains(p.x, p.y); }

double Dist(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

}  // namespace

// The kind is already Type_Rev by the field's default, yet the rev_ parameters are absent until
// SetType runs.
EdJoint::EdJoint() { classType = "joint"; }

void EdJoint::SetType(int32_t kind) {
  type = kind;
  switch (kind) {
    case Type_Rev:
      Replace(objParameters, {{"rev_enablelimit", "false"},
                              {"rev_lowerangle", "0"},
                              {"rev_upperangle", "0"},
                              {"rev_enablemotor", "false"},
                              {"rev_motorspeed", "0"},
                              {"rev_maxmotortorque", "0"},
                              {"joint_initfunction", "InitGameObjJoint_Null"}});
      break;
    case Type_Distance:
      Replace(objParameters, {{"joint_initfunction", "InitGameObjJoint_Null"}});
      break;
    case Type_Prismatic:
      Replace(objParameters, {{"prismatic_enablelimit", "false"},
                              {"prismatic_lowertranslation", "0"},
                              {"prismatic_uppertranslation", "0"},
                              {"prismatic_enablemotor", "false"},
                              {"prismatic_motorspeed", "0"},
                              {"prismatic_maxmotorforce", "0"},
                              {"joint_initfunction", "InitGameObjJoint_Null"}});
      break;
    default:
      // Mouse, pulley, switch and unknown kinds end with an empty list, without even
      // joint_initfunction.
      objParameters.ClearAll();
      break;
  }
}

// Copies field by field, so a field added to the class must be added here too or Duplicate will
// lose it.
EdJoint EdJoint::Clone() const {
  EdJoint c;
  c.classType = classType;
  c.objParameters = objParameters.Clone();
  c.type = type;
  c.name = name;
  c.obj0Name = obj0Name;
  c.obj1Name = obj1Name;
  c.rev_pos = rev_pos;
  c.rev_enableLimit = rev_enableLimit;
  c.rev_lowerAngle = rev_lowerAngle;
  c.rev_upperAngle = rev_upperAngle;
  c.rev_enableMotor = rev_enableMotor;
  c.rev_motorSpeed = rev_motorSpeed;
  c.rev_maxMotorTorque = rev_maxMotorTorque;
  c.dist_pos0 = dist_pos0;
  c.dist_pos1 = dist_pos1;
  c.prism_pos = prism_pos;
  c.prism_pos1 = prism_pos1;
  c.prism_lowerTranslation = prism_lowerTranslation;
  c.prism_upperTranslation = prism_upperTranslation;
  c.prism_enableLimit = prism_enableLimit;
  c.prism_enableMotor = prism_enableMotor;
  c.prism_motorSpeed = prism_motorSpeed;
  c.prism_maxMotorForce = prism_maxMotorForce;
  c.prism_axisangle = prism_axisangle;
  return c;
}

bool EdJoint::UpdateLinkages() {
  if (type != Type_Rev && type != Type_Distance && type != Type_Prismatic && type != Type_Switch)
    return false;
  // Works through pointers to the two members so that the assignment changes the joint itself. A
  // link with no match keeps its id. Run it once per renumbering: a new id may equal another
  // item's previous id, and a second pass would then translate it again.
  for (std::string* linked : {&obj0Name, &obj1Name}) {
    if (const EditableObjectBase* item = PhysEditor::GetAnyObjectByPreviousId(*linked)) *linked = item->id;
  }
  return false;
}

std::unique_ptr<EditableObjectBase> EdJoint::Duplicate() const {
  auto d = std::make_unique<EdJoint>(Clone());
  // Runs on the finished clone, so whatever it sets replaces what Clone wrote.
  CopyBaseToDuplicate(*d);
  return d;
}

bool EdJoint::CollideWithLine(double x0, double y0, double x1, double y1, double px, double py,
                              double tolerance) {
  const double t = Collision::ClosestPointOnLine(x0, y0, x1, y1, px, py);
  // The range test on t drops points past either end, even close ones: for (0,0)-(10,0) with
  // tolerance 2, (5,2) hits but (11,0) has t = 1.1 and misses. A zero-length segment gives NaN,
  // which fails both comparisons.
  return t >= 0 && t <= 1 && Dist(px, py, Collision::closestX, Collision::closestY) <= tolerance;
}

bool EdJoint::HitTestRectangle(const plat::Rect& r) const {
  // An empty id or an item that can't be found counts as outside.
  auto linkedInside = [&](const std::string& linked) {
    if (linked.empty()) return false;
    const EdObj* o = PhysEditor::GetInstanceById(linked);
    return o && r.contains(o->x, o->y);
  };
  switch (type) {
    case Type_Rev:
      return Contains(r, rev_pos) || linkedInside(obj0Name) || linkedInside(obj1Name);
    case Type_Distance:
      // Only the ends are tested, so a joint that crosses the rectangle with both ends outside
      // isn't selected.
      return Contains(r, dist_pos0) || Contains(r, dist_pos1);
    case Type_Prismatic:
      return Contains(r, prism_pos) || Contains(r, prism_pos1);
    case Type_Switch:
      // A switch joint has no anchor of its own, which leaves the linked items' positions as its
      // only test.
      return linkedInside(obj0Name) || linkedInside(obj1Name);
    default:
      return false;
  }
}

bool EdJoint::HitTest(int32_t x, int32_t y) const {
  const double px = x, py = y;
  switch (type) {
    case Type_Rev: {
      // The anchor is tried before the links, so a joint without linked items can still be picked
      // within 10 units of it.
      if (Dist(px, py, rev_pos.x, rev_pos.y) < 10) return true;
      for (const std::string* linked : {&obj0Name, &obj1Name}) {
        if (linked->empty()) continue;
        const EdObj* o = PhysEditor::GetInstanceById(*linked);
        if (o && CollideWithLine(rev_pos.x, rev_pos.y, o->x, o->y, px, py, 2)) return true;
      }
      return false;
    }
    case Type_Distance:
      if (Dist(px, py, dist_pos0.x, dist_pos0.y) < 10 || Dist(px, py, dist_pos1.x, dist_pos1.y) < 10)
        return true;
      return CollideWithLine(dist_pos0.x, dist_pos0.y, dist_pos1.x, dist_pos1.y, px, py, 2);
    case Type_Prismatic:
      // There are no end handles here, unlike the distance joint: a point just beyond an end
      // misses.
      return CollideWithLine(prism_pos.x, prism_pos.y, prism_pos1.x, prism_pos1.y, px, py, 2);
    case Type_Switch: {
      // The pickable line runs between the two items, so both links must be set and found.
      if (obj0Name.empty() || obj1Name.empty()) return false;
      const EdObj* a = PhysEditor::GetInstanceById(obj0Name);
      const EdObj* b = PhysEditor::GetInstanceById(obj1Name);
      return a && b && CollideWithLine(a->x, a->y, b->x, b->y, px, py, 2);
    }
    default:
      return false;
  }
}

void EdJoint::MoveBy(double dx, double dy) {
  // Linked items stay where they are: a revolute joint's lines stretch from the moved anchor, and
  // a switch joint, drawn from its items alone, looks unchanged.
  for (plat::Point* p : {&prism_pos, &prism_pos1, &rev_pos, &dist_pos0, &dist_pos1}) {
    *p = {p->x + dx, p->y + dy};
  }
}

void EdJoint::Render() { RenderKind(1, 0); }

void EdJoint::RenderHighlighted(int32_t mode) {
  // The second argument is added to radii and line widths: hovering turns the revolute circle's
  // radius from 6 into 9 and its lines' width from 2 into 5. Any mode besides hover and selected
  // draws the joint faintly at normal size.
  if (mode == HIGHLIGHT_HOVER) {
    RenderKind(1, 3);
  } else if (mode == HIGHLIGHT_SELECTED) {
    RenderKind(1, 1);
  } else {
    RenderKind(0.1, 0);
  }
}

std::string EdJoint::GetEditorHoverName() const {
  switch (type) {
    case Type_Rev:
      return "JNT: rev";
    case Type_Distance:
      return "JNT: dist";
    case Type_Prismatic:
      return "JNT: prims";
    case Type_Mouse:
      return "JNT: mouse";
    case Type_Pulley:
      return "JNT: pulley";
    case Type_Switch:
      return "JNT: switch";
    default:
      return "JNT: ";
  }
}

void EdJoint::RenderKind(double alpha, int32_t sizeAdd) {
  switch (type) {
    case Type_Rev:
      RenderRevJoint(alpha, sizeAdd);
      break;
    case Type_Distance:
      RenderDistanceJoint(alpha, sizeAdd);
      break;
    case Type_Prismatic:
      RenderPrismaticJoint(alpha, sizeAdd);
      break;
    case Type_Switch:
      RenderSwitchJoint(alpha, sizeAdd);
      break;
    // Mouse and pulley joints have a hover name but no drawing.
    default:
      break;
  }
}

namespace {

// The map position of a linked item's centre handle, or none.
std::optional<plat::Point> LinkedCentre(const std::string& linked) {
  if (linked.empty()) return std::nullopt;
  // Accepts whatever item carries the id, whereas the hit tests look up an EdObj with
  // GetInstanceById. For an EdLine the centre handle is the mean of its points.
  const EditableObjectBase* item = PhysEditor::GetAnyObjectById(linked);
  if (!item) return std::nullopt;
  return PhysEditor::GetMapPosPoint(item->GetCentreHandle());
}

}  // namespace

void EdJoint::RenderRevJoint(double alpha, int32_t e) {
  const plat::Point c = PhysEditor::GetMapPosPoint(rev_pos);
  PhysEditor::FillCircle(c.x, c.y, 6 + e, 0xFF0000, 1, alpha);
  PhysEditor::RenderCircle(c.x, c.y, 6 + e, 0x000000, 2, alpha);
  for (const std::string* linked : {&obj0Name, &obj1Name}) {
    const auto m = LinkedCentre(*linked);
    // A missing link skips only its own line, so the other one is still drawn.
    if (!m) continue;
    PhysEditor::RenderLine(c.x, c.y, m->x, m->y, 0xFF0000, 2 + e, alpha);
    PhysEditor::FillCircle(m->x, m->y, 3 + e, 0xFFFFFF, 1, alpha);
  }
}

void EdJoint::RenderDistanceJoint(double alpha, int32_t e) {
  const plat::Point a = PhysEditor::GetMapPosPoint(dist_pos0);
  const plat::Point b = PhysEditor::GetMapPosPoint(dist_pos1);
  // Uses the joint's own anchors, so it appears even when neither link is set. The end discs come
  // after the line and cover its ends.
  PhysEditor::RenderLine(a.x, a.y, b.x, b.y, 0x00FFFF, 2 + e, alpha);
  PhysEditor::FillCircle(a.x, a.y, 5 + e, 0x00CCCC, alpha);
  PhysEditor::FillCircle(b.x, b.y, 5 + e, 0x00CCCC, alpha);
}

void EdJoint::RenderPrismaticJoint(double alpha, int32_t e) {
  const plat::Point a = PhysEditor::GetMapPosPoint(prism_pos);
  const plat::Point b = PhysEditor::GetMapPosPoint(prism_pos1);
  // Shows just the span between the anchors; the limits and prism_axisangle have no part in the
  // drawing.
  PhysEditor::RenderLine(a.x, a.y, b.x, b.y, 0xFFFFFF, 2 + e, alpha);
}

void EdJoint::RenderSwitchJoint(double alpha, int32_t e) {
  const auto a = LinkedCentre(obj0Name);
  const auto b = LinkedCentre(obj1Name);
  // With one item missing nothing is drawn at all, in line with HitTest, which also needs both.
  if (!a || !b) return;
  PhysEditor::FillCircle(a->x, a->y, 3 + e, 0xFF00FF, 1, alpha);
  PhysEditor::FillCircle(b->x, b->y, 3 + e, 0xFF00FF, 1, alpha);
  PhysEditor::RenderLine(a->x, a->y, b->x, b->y, 0xFF00FF, 2 + e, alpha);
}

}  // namespace torvane
