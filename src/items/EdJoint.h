#pragma once
// A joint between two items: two placed objects of a level, or two bodies
// of an object definition. Its kind selects which anchors, limits and
// motors apply and which parameter list SetType gives it. The game only
// makes joints; the other operations serve editing tools.
#include <cstdint>
#include <memory>
#include <string>

#include "items/EditableObjectBase.h"

namespace torvane {

class EdObj;

class EdJoint : public EditableObjectBase {
 public:
  static constexpr int32_t Type_Rev = 0;
  static constexpr int32_t Type_Distance = 1;
  static constexpr int32_t Type_Prismatic = 2;
  static constexpr int32_t Type_Mouse = 3;
  static constexpr int32_t Type_Pulley = 4;
  static constexpr int32_t Type_Switch = 5;

  int32_t type = Type_Rev;
  std::string name;      // level attribute `id`, definition attribute `name`
  std::string obj0Name;  // id of the first linked item
  std::string obj1Name;  // id of the second linked item
  plat::Point rev_pos;
  bool rev_enableLimit = false;
  double rev_lowerAngle = 0;  // radians
  double rev_upperAngle = 0;  // radians
  bool rev_enableMotor = false;
  double rev_motorSpeed = 0;
  double rev_maxMotorTorque = 0;
  plat::Point dist_pos0;
  plat::Point dist_pos1;
  plat::Point prism_pos;
  plat::Point prism_pos1;
  double prism_lowerTranslation = 0;
  double prism_upperTranslation = 0;
  bool prism_enableLimit = false;
  bool prism_enableMotor = false;
  double prism_motorSpeed = 0;
  double prism_maxMotorForce = 0;
  double prism_axisangle = 0;  // degrees

  EdJoint();

  // Sets the kind and replaces the parameter list with that kind's set
  // (the constructor's editor_layer entry is dropped); typed fields stay.
  void SetType(int32_t kind);
  // Copies the kind, names, typed fields and list; id stays "".
  EdJoint Clone() const;
  // Renames the linked items that the editor renumbered; always false.
  bool UpdateLinkages();

  std::unique_ptr<EditableObjectBase> Duplicate() const override;
  bool HitTestRectangle(const plat::Rect& r) const override;
  bool HitTest(int32_t x, int32_t y) const override;
  void MoveBy(double dx, double dy) override;  // every anchor, whatever the kind
  void Render() override;
  void RenderHighlighted(int32_t mode) override;
  std::string GetEditorHoverName() const override;

  // True when the point projects onto the segment within tolerance
  // (a distance equal to the tolerance counts).
  static bool CollideWithLine(double x0, double y0, double x1, double y1, double px, double py,
                              double tolerance);

 private:
  void RenderKind(double alpha, int32_t sizeAdd);
  void RenderRevJoint(double alpha, int32_t sizeAdd = 0);
  void RenderDistanceJoint(double alpha, int32_t sizeAdd = 0);
  void RenderPrismaticJoint(double alpha, int32_t sizeAdd = 0);
  void RenderSwitchJoint(double alpha, int32_t sizeAdd = 0);
};

}  // namespace torvane
