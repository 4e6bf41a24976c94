#pragma once
// Every sound the game plays, by library name, and the recipe that makes it.
#include <string>
#include <vector>

#include "Dsp.h"

namespace soundgen {

struct Recipe {
  std::string name;  // library name
  int rate;          // sample rate of the file
  Buffer (*make)();
};

// Music (22.05 kHz mono).
Buffer MenuMusic();
Buffer RaceMusic();
// Loops.
Buffer EngineLoop();
Buffer NitroLoop();
// All recipes, music and loops included.
std::vector<Recipe> AllRecipes();
// The one-shot effects, defined in Effects.cpp.
std::vector<Recipe> EffectRecipes();

}  // namespace soundgen
