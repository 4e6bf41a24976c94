/*
 * Hands out one shared instance, created on first use, and logs screen views under the account of
 * each tracker.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/base/DebugLog.h"

namespace plat {

AnalyticsService& AnalyticsService::Shared() {
  static AnalyticsService instance;
  return instance;
}

void AnalyticsService::Tracker::TrackScreenView(std::string_view screenName) const {
  DebugLog::Write("analytics: " + account_ + " screen view " + std::string(screenName));
}

}  // namespace plat
