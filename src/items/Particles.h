#pragma once
// The particle pool: a fixed ring of reusable Particle records made once
// at start-up (maxParticles slots) and emptied at each new game and race.
// Add takes the next slot whether or not it is busy and never fails; the
// pool allocates nothing after InitOnce. The game itself adds, updates
// and draws no particle.
#include <cstdint>
#include <vector>

#include "items/Particle.h"
#include "platform/base/Geometry.h"

namespace plat {
class Bitmap;
}

namespace torvane {

class Particles {
 public:
  static constexpr int32_t type_dust = 0;

  static int32_t max;                 // number of slots
  static std::vector<Particle> list;  // index order is update and drawing order
  static int32_t nextIndex;           // the slot the next Add takes

  // What the behaviours read of the race.
  static double gravity;                  // downward speed added per tick (the game's gravity_GO)
  static int32_t currentLevelIndex;       // the current track; splats and debris do not spin on track 40
  static plat::Bitmap* scrollScreenBD;    // drawn scenery that splats stick to; none: no splats
  static plat::Point scrollScreenOrigin;  // world position of the scenery bitmap's top-left pixel

  // count new, inactive slots; nextIndex 0.
  static void InitOnce(int32_t count);
  // nextIndex 0 and every slot inactive; the records keep their other fields.
  static void Reset();
  // Takes slot nextIndex (overwriting a busy one) and prepares it at (x, y);
  // none only before InitOnce.
  static Particle* Add(double x, double y);
  static void Update();  // each active particle's step, slot 0 first
  // Draws every active, visible particle at its position minus the camera.
  static void Render(plat::Bitmap& target, double cameraX, double cameraY);
  static int32_t CountActive();
  static int32_t GetNextIndex() { return nextIndex; }
};

}  // namespace torvane
