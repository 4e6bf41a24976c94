/*
 * Gives a new item its layer entry and reads layer and material from the parameter list at each
 * call, so a changed parameter counts at once.
 */
#include "items/EditableObjectBase.h"

#include "items/PolyMaterials.h"

namespace torvane {

EditableObjectBase::EditableObjectBase() { objParameters.Add("editor_layer", std::string("1")); }

const PolyMaterial* EditableObjectBase::GetCurrentPolyMaterial() const {
  return PolyMaterials::GetByName(objParameters.GetValueString("line_material").value_or(std::string()));
}

int32_t EditableObjectBase::GetCurrentLayer() const {
  const std::string layer = objParameters.GetParam("editor_layer").value_or(std::string());
  // Tested first because empty text reads as the number 0 and would give -1.
  if (layer.empty()) return 0;
  return objParameters.GetValueInt("editor_layer") - 1;
}

void EditableObjectBase::CopyBaseToDuplicate(EditableObjectBase& target) const {
  target.id.clear();
  target.objParameters = objParameters.Clone();
  target.xoff = xoff;
  target.yoff = yoff;
  target.switchName = switchName;
  target.classType = classType;
}

}  // namespace torvane
