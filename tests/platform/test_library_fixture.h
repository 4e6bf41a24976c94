#pragma once
// Small fixture libraries: documents and drawings put under embedded names,
// read afresh by the library for each test.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/base/Embedded.h"
#include "platform/display/Library.h"
#include "platform/gfx/Bitmap.h"

namespace fixture {

// An SVG drawing of w x h filled with one colour.
inline std::string SolidSvg(double w, double h, const char* colour) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "<svg xmlns='http://www.w3.org/2000/svg' width='%g' height='%g'>"
                "<rect width='%g' height='%g' fill='%s'/></svg>",
                w, h, w, h, colour);
  return buf;
}

class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::Library::Reload(); }
  void TearDown() override {
    plat::Embedded::ClearOverrides();
    plat::Library::ClearRegistrations();
    plat::Library::Reload();
  }
  // Installs a library document (the body of <library>).
  static void UseLibrary(const std::string& body) {
    plat::Embedded::Override(plat::Library::kDocument, "<library>" + body + "</library>");
    plat::Library::Reload();
  }
  static void Put(const std::string& name, const std::string& text) { plat::Embedded::Override(name, text); }
};

// Unpremultiplied 0xAARRGGBB at a pixel.
inline plat::ARGB Px(const plat::Bitmap& b, int x, int y) { return b.getPixel32(x, y); }

}  // namespace fixture
