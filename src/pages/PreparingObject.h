#pragma once
// One entry of the loading page's list: a library graphic to build.
#include <string>

namespace torvane {

struct PreparingObject {
  std::string type;  // "gfx": a library clip; other kinds are passed over
  std::string name;  // the library clip name
  std::string data;  // "" in every entry; read by nothing
};

}  // namespace torvane
