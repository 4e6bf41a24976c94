/*
 * Resolves a picture's clip name to its index and floors its frame.
 */
#include "items/PhysObj_Graphic.h"

#include "frame/GraphicObjects.h"

namespace torvane {

void PhysObj_Graphic::Calculate() {
  graphicID = GraphicObjects::GetIndexByName(graphicName);
  if (frame < 0) frame = 0;
}

}  // namespace torvane
