/*
 * Paints a definition's band colours into a 16-pixel-wide preview strip, one row per entry, with
 * the alpha byte forced to opaque.
 */
#include "road/RoadEdgeDef.h"

namespace torvane {

void RoadEdgeDef::MakeEditorBitmapDataFromColors(bool usedebug) {
  if (!usedebug || colorList.empty()) return;
  auto bd = std::make_shared<plat::Bitmap>(16, static_cast<int>(colorList.size()), false);
  for (size_t i = 0; i < colorList.size(); ++i) {
    bd->fillRect({0, static_cast<int>(i), 16, 1}, colorList[i] | 0xFF000000u);
  }
  editorBitmapData = bd;
}

}  // namespace torvane
