// check_layers [--crossings] <src dir>: reads every #include "..." of the
// sources and fails, naming file and line, on an include the layer table
// below does not allow (src/README.md explains the layers). Also fails on a
// file outside every layer folder and on SDL, cairo or librsvg headers
// outside the platform. With --crossings it also lists, per file, the
// folders of the game layer that a file of objects, career or pages
// includes besides its own.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each layer and the layers right below it; a layer may include itself and
// everything below, never above. The platform's modules are layers of their
// own; objects, career, pages and race share their static holders and form
// one game layer; main.cpp starts the game.
const std::map<std::string, std::vector<std::string>> kBelow = {
    {"platform/base", {}},
    {"platform/gfx", {"platform/base"}},
    {"platform/host", {"platform/gfx"}},
    {"platform/audio", {"platform/host"}},
    {"platform/display", {"platform/host"}},
    {"platform/store", {"platform/base"}},
    {"platform/services", {"platform/base"}},
    {"frame", {"platform/audio", "platform/display", "platform/store", "platform/services"}},
    {"sound", {"frame"}},
    {"items", {"frame"}},
    {"road", {"items"}},
    {"game", {"road", "sound"}},
    {"main", {"game"}},
};

// Includes that go up on purpose: the renderer draws the game objects it is
// handed and reads their record.
const std::set<std::pair<std::string, std::string>> kAllowedUpward = {
    {"road/RoadRender.cpp", "objects/GameObj.h"},
};

// Libraries only the platform may use.
const std::vector<std::string> kPlatformOnly = {"SDL", "cairo", "librsvg", "rsvg"};

// The layer of a path below src/, or "" when it lies in none.
std::string LayerOf(const std::string& path) {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return path == "main.cpp" ? "main" : "";
  const std::string top = path.substr(0, slash);
  if (top == "objects" || top == "career" || top == "pages" || top == "race") return "game";
  if (top == "platform") {
    const size_t next = path.find('/', slash + 1);
    if (next == std::string::npos) return "";
    const std::string module = path.substr(0, next);
    return kBelow.count(module) ? module : "";
  }
  return kBelow.count(top) ? top : "";
}

// The first folder of a path below src/.
std::string Folder(const std::string& path) { return path.substr(0, path.find('/')); }

// The layer and every layer below it.
std::set<std::string> Reach(const std::string& layer) {
  std::set<std::string> seen;
  std::vector<std::string> todo = {layer};
  while (!todo.empty()) {
    const std::string l = todo.back();
    todo.pop_back();
    if (!seen.insert(l).second) continue;
    for (const std::string& b : kBelow.at(l)) todo.push_back(b);
  }
  return seen;
}

// The text between the quotes or angle brackets of an include line, and
// which of the two it used; false for any other line.
bool ParseInclude(const std::string& line, std::string& target, bool& quoted) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return false;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return false;
  quoted = line[i] == '"';
  const size_t end = line.find(quoted ? '"' : '>', i + 1);
  if (end == std::string::npos) return false;
  target = line.substr(i + 1, end - i - 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool crossings = argc == 3 && std::string(argv[1]) == "--crossings";
  if (argc != 2 && !crossings) {
    std::fprintf(stderr, "usage: check_layers [--crossings] <src dir>\n");
    return 2;
  }
  const fs::path src = argv[argc - 1];
  if (!fs::is_directory(src)) {
    std::fprintf(stderr, "check_layers: %s is not a folder\n", argv[argc - 1]);
    return 2;
  }
  std::map<std::string, std::set<std::string>> crossed;  // file -> game-layer folders it reaches
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) {
      files.push_back(fs::relative(e.path(), src).generic_string());
    }
  }
  std::sort(files.begin(), files.end());

  int faults = 0, includes = 0;
  auto fault = [&](const std::string& file, int line, const std::string& what) {
    std::fprintf(stderr, "src/%s:%d: %s\n", file.c_str(), line, what.c_str());
    ++faults;
  };
  for (const std::string& file : files) {
    const std::string layer = LayerOf(file);
    if (layer.empty()) {
      fault(file, 1, "lies in no layer folder of the table (tests/layers/check_layers.cpp)");
      continue;
    }
    const std::set<std::string> reach = Reach(layer);
    std::ifstream in(src / file);
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      std::string target;
      bool quoted = false;
      if (!ParseInclude(text, target, quoted)) continue;
      if (!quoted) {
        if (layer.rfind("platform/", 0) == 0) continue;
        for (const std::string& lib : kPlatformOnly) {
          if (target.rfind(lib, 0) == 0)
            fault(file, n, layer + " may not include <" + target + ">: only the platform uses " + lib);
        }
        continue;
      }
      ++includes;
      if (!fs::is_regular_file(src / target)) {
        fault(file, n,
              "includes \"" + target + "\", which is no file of src/ (includes are written from src/)");
        continue;
      }
      const std::string to = LayerOf(target);
      const std::string from = Folder(file), into = Folder(target);
      if (layer == "game" && to == "game" && from != "race" && into != from) crossed[file].insert(into);
      if (reach.count(to) || kAllowedUpward.count({file, target})) continue;
      fault(file, n, layer + " may not include " + target + " (" + to + " is not below " + layer + ")");
    }
  }
  for (const auto& [file, folders] : crossed) {
    if (!crossings) break;
    std::string list;
    for (const std::string& f : folders) list += (list.empty() ? "" : ", ") + f;
    std::printf("  %s -> %s\n", file.c_str(), list.c_str());
  }
  if (faults) {
    std::fprintf(stderr, "check_layers: %d include(s) break the layers; see src/README.md\n", faults);
    return 1;
  }
  std::printf("check_layers: %zu files, %d includes, all within the layers\n", files.size(), includes);
  return 0;
}
