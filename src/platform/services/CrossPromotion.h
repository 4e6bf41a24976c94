#pragma once
// The cross-promotion advert client, started once with the game's numeric
// identifier. On the desktop it is a null service that logs each request.
#include <cstdint>

namespace plat {

class CrossPromotion {
 public:
  static void Start(int64_t gameId);
  static bool Started() { return started_; }
  static int64_t GameId() { return gameId_; }
  // A banner of the given size at the given position of the page (px).
  static void ShowBanner(double x, double y, double w, double h);
  // Removes the banner; nothing happens when none is shown.
  static void RemoveBanner();
  static bool BannerShown() { return bannerShown_; }

 private:
  static inline bool started_ = false;
  static inline bool bannerShown_ = false;
  static inline int64_t gameId_ = 0;
};

}  // namespace plat
