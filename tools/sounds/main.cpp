// soundgen: writes the game's sounds as WAV files from the recipes.
//   soundgen <output dir> <name>...
// Fails when a name has no recipe or a file cannot be written.
#include <cstdio>
#include <string>

#include "Recipes.h"
#include "platform/audio/WavWriter.h"

namespace soundgen {

std::vector<Recipe> AllRecipes() {
  std::vector<Recipe> all = {
      {"Sound_MenuBG", 22050, MenuMusic},
      {"Sound_GameBG", 22050, RaceMusic},
      {"sound_engine_work", 44100, EngineLoop},
      {"sound_nitro_1", 44100, NitroLoop},
  };
  for (Recipe& r : EffectRecipes()) all.push_back(r);
  return all;
}

}  // namespace soundgen

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: soundgen <output dir> <name>...\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::vector<soundgen::Recipe> recipes = soundgen::AllRecipes();
  for (int a = 2; a < argc; ++a) {
    const std::string name = argv[a];
    const soundgen::Recipe* recipe = nullptr;
    for (const auto& r : recipes) {
      if (r.name == name) recipe = &r;
    }
    if (!recipe) {
      std::fprintf(stderr, "soundgen: no recipe for %s\n", name.c_str());
      return 1;
    }
    const soundgen::Buffer b = recipe->make();
    const std::string path = dir + "/" + name + ".wav";
    plat::WavWriter w;
    if (!w.Open(path, recipe->rate, 1)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
    w.Write(b.data(), b.size());
    if (!w.Close()) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
