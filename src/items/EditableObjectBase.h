#pragma once
// The base of every item a track places (objects, lines, joints): an id, an
// ordered parameter list that starts with editor_layer = "1", and the
// editing operations a level-editing host calls. The game uses the items
// as data; only editing tools call the operations.
#include <cstdint>
#include <memory>
#include <string>

#include "items/ObjParameters.h"
#include "platform/base/Geometry.h"

namespace torvane {

class PolyMaterial;

class EditableObjectBase {
 public:
  static constexpr int32_t HIGHLIGHT_HOVER = 0;
  static constexpr int32_t HIGHLIGHT_SELECTED = 1;

  std::string prev_id;  // the id before the editor renumbered the item
  std::string id;
  ObjParameters objParameters;  // starts with editor_layer = "1"
  double xoff = 0;              // only copied by CopyBaseToDuplicate
  double yoff = 0;
  std::string switchName;
  std::string classType = "base";  // "base", "obj", "line", "joint"

  EditableObjectBase();
  virtual ~EditableObjectBase() = default;
  EditableObjectBase(const EditableObjectBase&) = default;
  EditableObjectBase& operator=(const EditableObjectBase&) = default;

  // --- editing operations (overridden by the item kinds) ---
  virtual std::unique_ptr<EditableObjectBase> Duplicate() const { return nullptr; }
  virtual bool HitTestRectangle(const plat::Rect& r) const { return false; }
  virtual bool HitTest(int32_t x, int32_t y) const { return false; }
  virtual void MoveBy(double dx, double dy) {}
  virtual void Render() {}
  virtual void RenderHighlighted(int32_t mode) {}
  virtual plat::Point GetCentreHandle() const { return {0, 0}; }
  virtual std::string GetEditorHoverName() const { return id; }

  // The polygon material named by line_material, or none.
  const PolyMaterial* GetCurrentPolyMaterial() const;
  // editor_layer counted from 0: "" or no entry gives 0, else the integer
  // reading minus 1 (so "0" and text that is no number give -1).
  int32_t GetCurrentLayer() const;
  // The target gets id "", a copy of this list, xoff, yoff, switchName and
  // classType; prev_id is not copied.
  void CopyBaseToDuplicate(EditableObjectBase& target) const;
};

}  // namespace torvane
