/*
 * Records the start, the game id and whether a banner is shown in static state, logging requests
 * as they come.
 */
#include "platform/services/CrossPromotion.h"

#include <string>

#include "platform/base/DebugLog.h"

namespace plat {

void CrossPromotion::Start(int64_t gameId) {
  started_ = true;
  gameId_ = gameId;
  DebugLog::Write("cross-promotion: start for game " + std::to_string(gameId));
}

void CrossPromotion::ShowBanner(double x, double y, double w, double h) {
  bannerShown_ = true;
  // The casts drop fractions for the log, so a width of 728.9 reads 728.
  DebugLog::Write("cross-promotion: show banner " + std::to_string(static_cast<int>(w)) + "x" +
                  std::to_string(static_cast<int>(h)) + " at " + std::to_string(static_cast<int>(x)) + "," +
                  std::to_string(static_cast<int>(y)));
}

void CrossPromotion::RemoveBanner() {
  // Checked before the flag is cleared, so a repeated removal logs nothing.
  if (bannerShown_) DebugLog::Write("cross-promotion: remove banner");
  bannerShown_ = false;
}

}  // namespace plat
