#pragma once
// The advert extension. The desktop has no advert network: this null service
// logs each request to the debug log, never has an interstitial ready and
// never reports one arriving. The interstitial operations are virtual so a
// test can stand a service with adverts in its place.
#include <functional>
#include <string>

namespace plat {

class AdvertService {
 public:
  // The extension's one shared instance.
  static AdvertService& Shared();
  virtual ~AdvertService() = default;

  void SetInterstitialUnit(std::string unitId);
  const std::string& InterstitialUnit() const { return interstitialUnit_; }
  // Asks for an interstitial to be fetched in the background.
  virtual void PrepareInterstitial();
  virtual bool IsInterstitialReady() const { return false; }
  virtual void ShowInterstitial();
  // Called on the game thread when an interstitial has arrived.
  void OnInterstitialArrived(std::function<void()> handler) { arrived_ = std::move(handler); }
  // Runs the arrival handler, if any (the extension's event).
  void InterstitialArrived() {
    if (arrived_) arrived_();
  }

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
