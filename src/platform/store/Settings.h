#pragma once
// The settings document, data/settings.xml: the identifiers of the outside
// services and the store address, as name/value pairs. Read once on first
// use; a broken document is reported and every setting reads as empty.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class Settings {
 public:
  // Names of the settings the game reads.
  static constexpr std::string_view kCrossPromoGameId = "crosspromo_game_id";
  static constexpr std::string_view kAnalyticsAccount = "analytics_account";
  static constexpr std::string_view kInterstitialUnit = "advert_interstitial_unit";
  static constexpr std::string_view kBannerUnit = "advert_banner_unit";
  static constexpr std::string_view kStoreUrl = "store_url";

  // The value of a setting; "" when absent.
  static std::string Get(std::string_view name);
  // The value read as a whole number; def when absent or not a number.
  static int64_t GetInt(std::string_view name, int64_t def = 0);

  // Reads the document again (tests that override it).
  static void Reload();

 private:
  static const std::vector<std::pair<std::string, std::string>>& All();
};

}  // namespace plat
