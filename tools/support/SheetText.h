#pragma once
// A caption on a review sheet: one auto-sized line of the library font with
// its top-left at (x, y), colour 0xRRGGBB.
#include <cstdint>
#include <string>

#include "platform/display/Renderer.h"
#include "platform/display/TextField.h"
#include "platform/gfx/Bitmap.h"

namespace torvane {

inline void SheetText(plat::Bitmap& sheet, double x, double y, const std::string& s, double size,
                      uint32_t rgb) {
  plat::TextField t;
  plat::TextFormat f;
  f.size = size;
  f.color = rgb;
  t.setDefaultFormat(f);
  t.setAutoSize(plat::AutoSize::Left);
  t.setText(s);
  plat::Renderer::Draw(sheet, t, plat::Matrix::Translate(x, y));
}

}  // namespace torvane
