#pragma once
// The advert extension. The desktop has no advert network: this null service
// logs each request to the debug log, never has an interstitial ready and
// never reports one arriving.
#include <functional>
#include <string>

namespace plat {

class AdvertService {
 public:
  // The extension's one shared instance.
  static AdvertService& Shared();

  void SetInterstitialUnit(std::string unitId);
  const std::string& InterstitialUnit() const { return interstitialUnit_; }
  // Asks for an interstitial to be fetched in the background.
  void PrepareInterstitial();
  bool IsInterstitialReady() const { return false; }
  void ShowInterstitial();
  // Called on the game thread when an interstitial has arrived.
  void OnInterstitialArrived(std::function<void()> handler) { arrived_ = std::move(handler); }

  // The leaderboard banner at the top centre.
  void StartBanner(std::string unitId);
  void ShowBanner();
  void DestroyBanner();
  bool BannerShown() const { return bannerShown_; }

 private:
  std::string interstitialUnit_;
  std::string bannerUnit_;
  bool bannerShown_ = false;
  std::function<void()> arrived_;
};

}  // namespace plat
