// torvane: starts the game. Until the window host and the start-up sequence
// land, this runs the document start-up headless and reports what it loaded.
#include <cstdio>
#include <exception>

#include "frame/EmbeddedDocument.h"
#include "frame/Game_Data_Manager.h"
#include "frame/Vars.h"

int main(int argc, char** argv) {
  try {
    Game_Data_Manager::Load([] { Vars::InitOnce(); });
  } catch (const DocumentError& e) {
    std::fprintf(stderr, "torvane: %s\n", e.what());
    return 1;
  }
  std::printf("torvane: loaded %zu tuning variables, %zu object constants\n", Vars::list.size(),
              Game_Data_Manager::constants.size());
  return 0;
}
