#pragma once
// A road surface: texture clip and frame, and the physical surface of a
// car on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class Bitmap;
class TextureLevels;
}  // namespace plat

namespace torvane {

class DisplayObj;

struct RoadSurfaceDef {
  std::string name;
  std::vector<int32_t> pattern;
  std::string mcName;  // texture clip
  std::string mcName_moving;
  DisplayObj* dobj = nullptr;  // the texture clip
  DisplayObj* dobj_moving = nullptr;
  int32_t frame = 0;                                  // texture frame from 0
  const plat::Bitmap* origBD = nullptr;               // the road texture; none until taken up
  const plat::Bitmap* shownBD = nullptr;              // origBD under the race's light; none is origBD
  std::shared_ptr<const plat::TextureLevels> levels;  // the shown texture's smaller copies; none is itself
  std::string physicalSurface;

  // The texture as the race draws it.
  const plat::Bitmap* Shown() const { return shownBD ? shownBD : origBD; }
};

}  // namespace torvane
