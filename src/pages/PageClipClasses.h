#pragma once
// The code of library clips that carry behaviour of their own, bound to
// their library names (run on every new clip of that name).
namespace torvane {

class PageClipClasses {
 public:
  // "hud": the touch controls (hud). "titleScreen": writes "loadingAd" and
  // places the cross-promotion banner inside the clip at 80, 140, 300 x 300.
  // "adsfs_22" and "fsecad_mc": the banner clip and its countdown.
  static void Register();
};

}  // namespace torvane
