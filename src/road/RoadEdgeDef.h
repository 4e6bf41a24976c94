#pragma once
// A verge or wall definition: texture, physical surface beside the road,
// and the per-segment colour bands the edge blocks write.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/TextureLevels.h"

namespace torvane {

class DisplayObj;

struct RoadEdgeDef {
  std::string name;
  std::string physicalSurface;      // surface of a car beside the road on this verge
  std::vector<uint32_t> colorList;  // 0xAARRGGBB, one entry per segment of the bands
  std::vector<int32_t> RGBList;
  std::shared_ptr<plat::Bitmap> editorBitmapData;     // preview for editing tools
  std::string mcName;                                 // texture clip
  DisplayObj* dobj = nullptr;                         // the texture clip
  int32_t mcFrame = 0;                                // texture frame from 0
  const plat::Bitmap* origBD = nullptr;               // the verge and wall texture; none until taken up
  const plat::Bitmap* shownBD = nullptr;              // origBD under the race's light; none is origBD
  std::shared_ptr<const plat::TextureLevels> levels;  // the shown texture's smaller copies; none is itself

  // The texture as the race draws it.
  const plat::Bitmap* Shown() const { return shownBD ? shownBD : origBD; }

  // Builds editorBitmapData (16 wide, one opaque row per colour) when the
  // debug switch is on; otherwise does nothing.
  void MakeEditorBitmapDataFromColors(bool usedebug = false);
};

}  // namespace torvane
