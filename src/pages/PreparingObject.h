#pragma once
// One entry of the loading page's list: a library graphic to build.
#include <string>

#include "frame/DisplayObj.h"

namespace torvane {

struct PreparingObject {
  std::string type;  // "gfx": a library clip; other kinds are passed over
  std::string name;  // the library clip name
  std::string data;  // "" in every entry; read by nothing
  // When the build makes the clip's pictures: on demand for big frames
  // of which a race draws a few (the skies, the road textures).
  DisplayObj::Pictures pictures = DisplayObj::Pictures::Made;
};

}  // namespace torvane
