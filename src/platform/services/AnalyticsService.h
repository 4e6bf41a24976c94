#pragma once
// The analytics extension. On the desktop it is a null service: it is
// supported, and tracking a view only writes it to the debug log.
#include <string>
#include <string_view>

namespace plat {

class AnalyticsService {
 public:
  class Tracker {
   public:
    explicit Tracker(std::string account) : account_(std::move(account)) {}
    void TrackScreenView(std::string_view screenName) const;
    const std::string& Account() const { return account_; }

   private:
    std::string account_;
  };

  static bool IsSupported() { return true; }
  static AnalyticsService& Shared();
  Tracker GetTracker(std::string account) const { return Tracker(std::move(account)); }
};

}  // namespace plat
