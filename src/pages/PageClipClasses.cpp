/*
 * Binds behaviour to library names in one call: three classes register themselves, while the title
 * clip gets its banner from a short function here that ignores the clip it is given.
 */
#include "pages/PageClipClasses.h"

#include "pages/adsfs_22.h"
#include "pages/fsecad_mc.h"
#include "pages/hud.h"
#include "platform/base/DebugLog.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/services/CrossPromotion.h"

namespace torvane {

void PageClipClasses::Register() {
  hud::Register();
  plat::Library::RegisterClass("titleScreen", [](plat::Clip&) {
    plat::DebugLog::Write("loadingAd");
    plat::CrossPromotion::ShowBanner(80, 140, 300, 300);
  });
  adsfs_22::Register();
  fsecad_mc::Register();
}

}  // namespace torvane
