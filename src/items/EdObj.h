#pragma once
// A placed object of a track: the definition to place by name, its
// position, scale and column, and its parameters. Road objects become game
// objects at race start; level objects are kept as records.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "items/EditableObjectBase.h"

namespace torvane {

class EdObj : public EditableObjectBase {
 public:
  std::string instanceName;
  std::optional<std::string> initFunctionParams;  // declared only
  std::string typeName;                           // definition name, looked up with PhysObjs::FindByName
  // Road object: across the road, -1000 and 1000 the two edges, 0 the
  // centre. Level object: map x.
  double x = 0;
  double y = 0;                                             // road object: 0; level object: map y
  double z = 0;                                             // road object: distance along the road (segments)
  double rot = std::numeric_limits<double>::quiet_NaN();    // degrees; unset for road objects
  double scale = 1;                                         // multiplied with the definition graphic's scale
  double sortZ = std::numeric_limits<double>::quiet_NaN();  // declared only
  double frame = std::numeric_limits<double>::quiet_NaN();  // declared only
  int32_t columnID = 0;

  EdObj();

  // Copies classType, names, position, rot, scale, id, columnID and the list.
  EdObj Clone() const;

  // --- editing (edit/EdObj_Edit.cpp; the game never calls these) ---
  std::unique_ptr<EditableObjectBase> Duplicate() const override;  // Clone with id ""
  bool HitTestRectangle(const plat::Rect& r) const override;       // contains (x, y)
  void MoveBy(double dx, double dy) override;
  plat::Point GetCentreHandle() const override { return {x, y}; }
  std::string GetEditorHoverName() const override { return "OBJ: " + typeName; }
  // Editor drawing through PhysEditor; nothing when the definition is unknown.
  void Render() override;
  void RenderHighlighted(int32_t mode) override;

 private:
  void RenderWith(const plat::ColorTransform* ct);
};

}  // namespace torvane
