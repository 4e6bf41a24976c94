#pragma once
// The banner clip "adsfs_22": a new clip of that name asks for the
// leaderboard banner at the top centre. No page places one; the countdown
// clip "fsecad_mc" holds one as its child adsm.
namespace torvane {

class adsfs_22 {
 public:
  // Binds the clip class to its library name.
  static void Register();
  // Starts the advert extension with the banner unit (a setting) and asks
  // for the banner.
  static void showadd();
  static void destroyadd();
};

}  // namespace torvane
