/*
 * Keeps the advert unit names and a banner flag, and writes a log line for each request. The
 * setters come first, since later requests log the stored names.
 */
#include "platform/services/AdvertService.h"

#include "platform/base/DebugLog.h"

namespace plat {

AdvertService& AdvertService::Shared() {
  static AdvertService instance;
  return instance;
}

void AdvertService::SetInterstitialUnit(std::string unitId) {
  interstitialUnit_ = std::move(unitId);
  // Logs the member because unitId has been moved from.
  DebugLog::Write("adverts: interstitial unit " + interstitialUnit_);
}

void AdvertService::PrepareInterstitial() {
  DebugLog::Write("adverts: prepare interstitial " + interstitialUnit_ + " (none on this host)");
}

void AdvertService::ShowInterstitial() {
  // The arrival handler isn't run from here or from PrepareInterstitial; only InterstitialArrived
  // calls it.
  DebugLog::Write("adverts: show interstitial " + interstitialUnit_ + " (none on this host)");
}

void AdvertService::StartBanner(std::string unitId) {
  bannerUnit_ = std::move(unitId);
  DebugLog::Write("adverts: start banner " + bannerUnit_);
}

void AdvertService::ShowBanner() {
  bannerShown_ = true;
  DebugLog::Write("adverts: show banner " + bannerUnit_ + " at the top centre");
}

void AdvertService::DestroyBanner() {
  bannerShown_ = false;
  DebugLog::Write("adverts: destroy banner " + bannerUnit_);
}

}  // namespace plat
