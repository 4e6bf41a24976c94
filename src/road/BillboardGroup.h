#pragma once
// A named list of billboard names that a billboard block picks from.
#include <cstdint>
#include <string>
#include <vector>

namespace torvane {

struct BillboardGroup {
  int32_t index = 0;  // position among all groups
  std::string name;
  std::vector<std::string> billboards;

  void AddBillboard(const std::string& billboardName) { billboards.push_back(billboardName); }
};

}  // namespace torvane
