#pragma once
// A billboard placed on a road segment, and the renderer's per-frame draw
// record of a billboard, game object or editor object. The pointers are
// observers: definitions, display objects and game objects outlive it.
#include <cstdint>

namespace torvane {

class DisplayObj;
class GameObj;
class EdObj;
struct BillboardDef;

class RoadObj {
 public:
  double ypos = 0;   // placed: height above the road surface, positive upwards
  double ypos1 = 0;  // draw records only
  double zpos = 0;   // placed: the step distance along the road (segments)
  double xpos = 0;   // placed: offset from the road centre (road units), negative to the left
  double scale = 0;  // size factor, times the definition's own scale
  int32_t type = 0;  // index of the billboard definition
  DisplayObj* dobj = nullptr;
  int32_t frame = 0;  // frame index from 0
  bool xflip = false;
  bool extendDown = false;
  GameObj* gameObject = nullptr;            // draw records of game objects only
  const BillboardDef* billboard = nullptr;  // the billboard definition
  bool active = false;                      // taken from a draw segment's pool this frame
  bool generator = false;
  int32_t generatorIndex = 0;
  const EdObj* edObj = nullptr;  // editor drawing only

  // Every field back to its constructor value.
  void Clear() { *this = RoadObj(); }
};

}  // namespace torvane
