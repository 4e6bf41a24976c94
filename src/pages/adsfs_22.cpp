/*
 * Ties the library clip to the shared advert service, so that creating the clip is enough to
 * request a banner.
 */
#include "pages/adsfs_22.h"

#include "platform/base/DebugLog.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/services/AdvertService.h"
#include "platform/store/Settings.h"

namespace torvane {

void adsfs_22::Register() {
  plat::Library::RegisterClass("adsfs_22", [](plat::Clip&) { showadd(); });
}

void adsfs_22::showadd() {
  plat::AdvertService& ads = plat::AdvertService::Shared();
  // The service is started with its unit before the banner is asked for below.
  ads.StartBanner(plat::Settings::Get(plat::Settings::kBannerUnit));
  plat::DebugLog::Write("showadd");
  ads.ShowBanner();
}

void adsfs_22::destroyadd() {
  plat::DebugLog::Write("destroy add");
  plat::AdvertService::Shared().DestroyBanner();
}

}  // namespace torvane
