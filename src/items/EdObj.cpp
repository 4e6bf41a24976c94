/*
 * Makes placed objects and copies them member by member; a copy owns its parameter list, so
 * changing it leaves the source alone.
 */
#include "items/EdObj.h"

namespace torvane {

EdObj::EdObj() { classType = "obj"; }

EdObj EdObj::Clone() const {
  EdObj c;
  c.classType = classType;
  c.instanceName = instanceName;
  c.typeName = typeName;
  c.x = x;
  c.y = y;
  c.z = z;
  c.rot = rot;
  c.scale = scale;
  c.id = id;
  c.columnID = columnID;
  c.objParameters = objParameters.Clone();
  return c;
}

}  // namespace torvane
