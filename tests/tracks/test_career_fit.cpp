// Lap lengths against the career's timed days: a car of the first upgrade
// level, from a standing start, can reach the gold goal of every gates and
// hitter day in time, and a grudge day is not cut short by the finish.
#include <gtest/gtest.h>

#include <cmath>

#include "TrackWorld.h"
#include "road/Levels.h"

using namespace torvane;

namespace {

using tracks::Day;
using tracks::Kind;

class CareerDay : public ::testing::TestWithParam<Day> {
 protected:
  static void SetUpTestSuite() { tracks::LoadDocuments(); }
  double L() const { return Levels::GetLevel(GetParam().track)->roadLayout->GetHighestZ(); }
};

TEST(CareerDistance, StandingStartCoversTheExpectedGround) {
  // Top speed 6 road units a tick, the gap closed by a hundredth a tick: a
  // long run loses 6 * 99 units to the start.
  EXPECT_NEAR(tracks::StandingStartDistance(30), 6 * 900 - 594, 1);
  EXPECT_NEAR(tracks::StandingStartDistance(60), 6 * 1800 - 594, 1);
}

TEST_P(CareerDay, FitsTheTrackItRacesOn) {
  const Day& d = GetParam();
  const double reach = tracks::StandingStartDistance(d.seconds);
  switch (d.kind) {
    case Kind::gates:
      // Gates stand every L / count from the start line; gold is the gold-th.
      EXPECT_LE(L() * d.gold / d.count, reach);
      break;
    case Kind::hitter: {
      // Targets are spread over the lap and met again on every lap; in the
      // sine arrangement they stand once each, one lap from the start line.
      const double met = d.sine ? d.count * std::min(1.0, reach / L()) : d.count * reach / L();
      EXPECT_GE(met, d.gold);
      break;
    }
    case Kind::grudge:
      // Two laps take longer than the time allowed to spin the rival off.
      EXPECT_GE(d.laps * L(), reach);
      break;
    case Kind::overtake: {
      // The column lines up behind the start line in the first lap, the
      // camera 15 behind the last car.
      const double S = tracks::StartLineZ(*Levels::GetLevel(d.track));
      EXPECT_GE(S - 20 * (d.cars - 1) - 15, 0);
      break;
    }
    case Kind::race:
    case Kind::champ: {
      // Four cars a row, 20 apart; the grid stands one lap on from the line.
      const int32_t placed = d.cars / 4 * 4;
      EXPECT_LT(20 * (placed - 1), L());
      break;
    }
  }
}

std::string DayName(const ::testing::TestParamInfo<Day>& info) {
  return "day" + std::to_string(info.param.day);
}

INSTANTIATE_TEST_SUITE_P(Calendar, CareerDay, ::testing::ValuesIn(tracks::CareerDays()), DayName);

}  // namespace
