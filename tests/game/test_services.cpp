/*
 * Exercises the settings, advert, analytics, cross-promotion and address-opening services of the
 * platform layer. Most of these calls have no visible result, so the fixture captures the debug
 * log and the tests look for fragments of the lines written there. Settings overrides, the opener
 * program and the log capture are shared by the whole process, so the fixture puts them back after
 * each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/DebugLog.h"
#include "platform/base/Embedded.h"
#include "platform/services/AdvertService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/CrossPromotion.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/Settings.h"

namespace {

class Services : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda holds this fixture's pointer, so TearDown has to drop it before the fixture is
    // destroyed.
    plat::DebugLog::SetCapture([this](std::string_view l) { log.emplace_back(l); });
  }
  void TearDown() override {
    plat::DebugLog::SetCapture({});
    // Overrides go first: a reload done before this would parse the replaced document again and
    // pass it on to the next test.
    plat::Embedded::ClearOverrides();
    plat::Settings::Reload();
    plat::UrlOpener::SetProgram("");
  }
  bool Logged(std::string_view part) const {
    for (const std::string& l : log) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(Services, TheShippedSettingsNameEveryServiceIdentifierAndTheStoreAddress) {
  EXPECT_GT(plat::Settings::GetInt(plat::Settings::kCrossPromoGameId), 0);
  EXPECT_FALSE(plat::Settings::Get(plat::Settings::kAnalyticsAccount).empty());
  EXPECT_FALSE(plat::Settings::Get(plat::Settings::kInterstitialUnit).empty());
  EXPECT_FALSE(plat::Settings::Get(plat::Settings::kBannerUnit).empty());
  EXPECT_TRUE(plat::UrlOpener::IsAcceptable(plat::Settings::Get(plat::Settings::kStoreUrl)));
  EXPECT_EQ(plat::Settings::Get("no such setting"), "");
}

TEST_F(Services, ABrokenSettingsDocumentIsReportedAndEverySettingReadsEmpty) {
  // The text ends before the setting element is closed. Even store_url, which can be read by eye,
  // must come back empty.
  plat::Embedded::Override("data/settings.xml", "<settings><setting name=\"store_url\" value=\"x\"");
  plat::Settings::Reload();
  EXPECT_EQ(plat::Settings::Get(plat::Settings::kStoreUrl), "");
  // The second argument is the fallback, so -1 shows that no number was found.
  EXPECT_EQ(plat::Settings::GetInt(plat::Settings::kCrossPromoGameId, -1), -1);
  EXPECT_TRUE(Logged("settings.xml does not parse"));
}

TEST_F(Services, NullServicesLogWhatTheyAreAskedAndNeverHaveAnAdvertReady) {
  plat::AdvertService& ads = plat::AdvertService::Shared();
  ads.SetInterstitialUnit("unit-1");
  ads.PrepareInterstitial();
  EXPECT_FALSE(ads.IsInterstitialReady());
  ads.ShowInterstitial();
  ads.StartBanner("banner-1");
  ads.ShowBanner();
  EXPECT_TRUE(ads.BannerShown());
  ads.DestroyBanner();
  EXPECT_FALSE(ads.BannerShown());
  EXPECT_TRUE(Logged("prepare interstitial unit-1"));
  EXPECT_TRUE(Logged("show banner banner-1"));

  ASSERT_TRUE(plat::AnalyticsService::IsSupported());
  plat::AnalyticsService::Shared().GetTracker("UA-1").TrackScreenView("torvane_android");
  EXPECT_TRUE(Logged("analytics: UA-1 screen view torvane_android"));

  plat::CrossPromotion::Start(42);
  EXPECT_TRUE(plat::CrossPromotion::Started());
  plat::CrossPromotion::ShowBanner(80, 140, 300, 300);
  plat::CrossPromotion::RemoveBanner();
  plat::CrossPromotion::RemoveBanner();  // a second removal is harmless
  EXPECT_FALSE(plat::CrossPromotion::BannerShown());
  EXPECT_TRUE(Logged("cross-promotion: start for game 42"));
  EXPECT_TRUE(Logged("show banner 300x300 at 80,140"));
}

TEST_F(Services, AnAddressReachesTheOpenerAsOneArgumentNeverThroughAShell) {
  char tmpl[] = "/tmp/torvane-url-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const std::string script = dir + "/opener.sh";
  const std::string out = dir + "/args";
  {
    // The inner scope closes the stream, so the whole script is on disk before it is run.
    std::ofstream s(script);
    // The script writes its argument count and then its first argument, each on its own line.
    s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << "'\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  plat::UrlOpener::SetProgram(script, true);

  // A shell would split this at the space and run touch at the semicolon. Passed as one argument,
  // it gives a count of 1, the same text back and no new file.
  const std::string tricky = "https://example.com/a b;touch " + dir + "/pwned&x=$(id)|`id`";
  ASSERT_TRUE(plat::UrlOpener::Open(tricky));
  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, tricky);
  EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));
  std::filesystem::remove_all(dir);
}

TEST_F(Services, AddressesThatAreNotPlainWebAddressesAreRefused) {
  // This program starts and succeeds, so a false result below comes from refusing the address.
  plat::UrlOpener::SetProgram("/bin/true", true);
  for (const char* bad : {"", "file:///etc/passwd", "--help", "javascript:alert(1)", "https://",
                          "http://a\nb", "ftp://example.com"}) {
    EXPECT_FALSE(plat::UrlOpener::Open(bad)) << bad;
  }
  // The scheme is matched without regard to case.
  EXPECT_TRUE(plat::UrlOpener::Open("HTTPS://example.com/x"));
  EXPECT_TRUE(Logged("open address: refused"));
}

TEST_F(Services, AMissingOpenerIsReportedAsAFailure) {
  plat::UrlOpener::SetProgram("/nonexistent/xdg-open-missing", true);
  EXPECT_FALSE(plat::UrlOpener::Open("https://example.com/"));
  EXPECT_TRUE(Logged("could not start"));
}
