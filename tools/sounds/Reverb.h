#pragma once
// A small Schroeder-Moorer room (eight damped combs, four all-passes), the
// usual tuning scaled to the sample rate. Mono in, mono out (wet only).
#include <vector>

namespace soundgen {

class Reverb {
 public:
  Reverb(int rate, double roomSize, double damping);
  double Run(double x);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    double store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t pos = 0;
  };
  std::vector<Comb> combs_;
  std::vector<AllPass> allPasses_;
  double feedback_;
  double damp_;
};

}  // namespace soundgen
