/*
 * Checks the shared helpers for reading text, random numbers, scaling, angles, time and place
 * texts, easing curves and parameter lists. Many tests walk a table of inputs and expected results
 * and print the input when a row fails. Some helpers keep static state between calls, such as the
 * random seeds, the parts of the last time text and the last parsed parameter list. A test
 * therefore seeds or parses first and reads afterwards, and the next call replaces what it read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "frame/Utils.h"
#include "platform/base/DebugLog.h"

using namespace torvane;

namespace {

constexpr double kPi = std::numbers::pi;

TEST(Trace, ErrorsReachTheDebugLogAndPlainTracesNot) {
  std::vector<std::string> log;
  plat::DebugLog::SetCapture([&](std::string_view l) { log.emplace_back(l); });
  Utils::trace("kept nowhere");
  Utils::traceerror("Graphic Objects - can't find obj: nothing");
  // The capture holds a reference to the local log, so it is removed before the first ASSERT,
  // which could leave the function early and let a later message write to a dead vector.
  plat::DebugLog::SetCapture({});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "Graphic Objects - can't find obj: nothing");
}

TEST(TextReadings, NumbersFollowTheDecimalRule) {
  struct Case {
    const char* text;
    double expected;  // NaN means "not a number"
  };
  // Blanks around a number are ignored and blank text is 0, but the rest must be a whole decimal
  // number: a unit, a comma, an inner blank, a hex prefix or an exponent without digits on both
  // sides gives NaN.
  const Case cases[] = {
      {" 15", 15},  {"", 0},       {"   ", 0},    {"1.9", 1.9},    {"-1.9", -1.9}, {"15px", NAN},
      {"1,5", NAN}, {"TRUE", NAN}, {"1", 1},      {"+2.5e2", 250}, {".5", 0.5},    {"5.", 5},
      {"e5", NAN},  {"1e", NAN},   {"0x10", NAN}, {"--1", NAN},    {"12 ", 12},    {"1 2", NAN},
  };
  for (const Case& c : cases) {
    double v = Utils::TextToNumber(std::string_view(c.text));
    // NaN compares unequal even to itself, so these rows need their own check.
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(v)) << '"' << c.text << '"';
    } else {
      EXPECT_DOUBLE_EQ(v, c.expected) << '"' << c.text << '"';
    }
  }
}

TEST(TextReadings, IntegersTruncateTowardZeroAndWrap) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  // Text that is no number gives 0, and so does 1e400, which is too large for a double. Larger
  // values wrap modulo 2^32: 4294967297 is 2^32 + 1 and gives 1, while 2147483648 is 2^31 and
  // gives -2^31.
  const Case cases[] = {{" 15", 15}, {"", 0},     {"1.9", 1}, {"-1.9", -1},      {"15px", 0},
                        {"1,5", 0},  {"TRUE", 0}, {"1", 1},   {"4294967297", 1}, {"2147483648", -2147483648},
                        {"1e400", 0}};
  for (const Case& c : cases) EXPECT_EQ(Utils::TextToInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Random, IntegersIncludeBothEnds) {
  Utils::SeedRandom(1234);
  std::set<int32_t> seen;
  // 20000 draws give each of the 100 values about 200 chances, so a value never seen, such as an
  // excluded end, means a wrong range and not bad luck.
  for (int i = 0; i < 20000; ++i) {
    int32_t v = Utils::RandBetweenInt(0, 99);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 99);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Utils::RandBetweenInt(3, 3), 3);
  for (int i = 0; i < 1000; ++i) {
    double f = Utils::RandBetweenFloat(2, 5);
    ASSERT_GE(f, 2);
    // Unlike the integer version, the upper end is excluded.
    ASSERT_LT(f, 5);
  }
}

TEST(Random, SeedingRepeatsTheSequence) {
  Utils::SeedRandom(99);
  std::vector<double> a;
  for (int i = 0; i < 10; ++i) a.push_back(Utils::Random01());
  Utils::SeedRandom(99);
  // Compared exactly, not within a tolerance: the same seed must give the same values to the last
  // bit.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Utils::Random01(), a[i]);
}

TEST(Random, ShufflingKeepsEveryEntry) {
  Utils::SeedRandom(7);
  std::vector<int> one{42};
  Utils::RandomiseArray(one, 1000);
  EXPECT_EQ(one, std::vector<int>{42});
  std::vector<int> empty;
  Utils::RandomiseArray(empty, 10);
  EXPECT_TRUE(empty.empty());
  std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
  Utils::RandomiseArray(list, 1000);
  // The order after a shuffle is free, so the lists are compared as multisets, where a lost or
  // doubled entry still shows.
  std::multiset<int> s(list.begin(), list.end());
  EXPECT_EQ(s, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Each value is the one before times 16807, modulo 2^31 - 1. From seed 1 the second is 16807 *
// 16807 = 282475249, and the third product is the first to exceed the modulus. Seed 0 stays 0 for
// good.
TEST(SeededRandom, ParkMillerSequence) {
  SeededRandom::SetSeed(1);
  EXPECT_EQ(SeededRandom::GetInt(), 16807u);
  EXPECT_EQ(SeededRandom::GetInt(), 282475249u);
  EXPECT_EQ(SeededRandom::GetInt(), 1622650073u);
  SeededRandom::SetSeed(0);
  EXPECT_EQ(SeededRandom::GetInt(), 0u);
  // The seed is static, so it is moved off 0 before other tests run.
  SeededRandom::SetSeed(1);
}

TEST(Scaling, ScaleAndLimit) {
  // ScaleTo does not limit its input: 45 is 1.5 times the range 0..30 and gives 1.5 * 150 = 225.
  // An input range of no width divides by zero, which gives infinity, or NaN when the value lies
  // on it.
  EXPECT_DOUBLE_EQ(Utils::ScaleTo(0, 150, 0, 30, 45), 225);
  EXPECT_DOUBLE_EQ(Utils::ScaleTo(500, 200, 0, 1, 0.5), 350);
  EXPECT_TRUE(std::isinf(Utils::ScaleTo(0, 1, 2, 2, 3)));
  EXPECT_TRUE(std::isnan(Utils::ScaleTo(0, 1, 2, 2, 2)));
  EXPECT_DOUBLE_EQ(Utils::ScaleToPreLimit(0, 1, 0, 10, 15), 1);
  EXPECT_DOUBLE_EQ(Utils::ScaleToPreLimit(0, 1, 0, 10, -5), 0);
  EXPECT_TRUE(std::isnan(Utils::LimitNumber(0, 10, NAN)));
  // With the limits given in reverse, the result is the second one.
  EXPECT_DOUBLE_EQ(Utils::LimitNumber(10, 0, 5), 0);
  EXPECT_DOUBLE_EQ(Utils::LimitNumber(0, 10, -3), 0);
  // Rounds up to the next hundredth here, where rounding to the nearest would give 1.
  EXPECT_DOUBLE_EQ(Utils::DP2(1.001), 1.01);
  EXPECT_DOUBLE_EQ(Utils::AddIntAndLoop(0, 9, 9, 1), 0);
  EXPECT_DOUBLE_EQ(Utils::AddIntAndLoop(0, 9, 0, -1), 9);
}

TEST(Angles, NormalizeRotKeepsTwoPi) {
  // The range includes both 0 and 2 pi, so a full turn is not folded to 0.
  EXPECT_DOUBLE_EQ(Utils::NormalizeRot(2 * kPi), 2 * kPi);
  EXPECT_DOUBLE_EQ(Utils::NormalizeRot(-0.1), 2 * kPi - 0.1);
  EXPECT_DOUBLE_EQ(Utils::NormalizeRot(7), 7 - 2 * kPi);
  EXPECT_TRUE(std::isnan(Utils::NormalizeRot(NAN)));
  EXPECT_NEAR(Utils::DegToRad(180), kPi, 1e-12);
  EXPECT_NEAR(Utils::RadToDeg(kPi / 2), 90, 1e-12);
  EXPECT_TRUE(Utils::SideOfLine(0, 0, 1, 0, 0.5, 0));  // on the line
  EXPECT_FALSE(Utils::SideOfLine(0, 0, 1, 0, 0.5, -1));
}

TEST(TimeTexts, MinutesSecondsHundredths) {
  struct Case {
    int32_t ticks;
    const char *text, *minutes, *seconds, *hundredths;
  };
  // There are 30 ticks to a second. 29 ticks are 0.966 s, cut to 96 hundredths; 1830 ticks are 61
  // s. Minutes do not carry into hours, so 108000 ticks read 60:00:00.
  const Case cases[] = {{0, "0:00:00", "0", "00", "00"},
                        {29, "0:00:96", "0", "00", "96"},
                        {45, "0:01:50", "0", "01", "50"},
                        {1830, "1:01:00", "1", "01", "00"},
                        {108000, "60:00:00", "60", "00", "00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Utils::CounterToMinutesSecondsMilisecondsString(c.ticks), c.text);
    EXPECT_EQ(Utils::minutesString, c.minutes);
    EXPECT_EQ(Utils::secondsString, c.seconds);
    EXPECT_EQ(Utils::miliString, c.hundredths);
  }
  // This form does not pad: 1950 ticks are 65 s, written 1:5 and not 1:05.
  EXPECT_EQ(Utils::CounterToMinutesSecondsString(1950), "1:5");
}

TEST(PlaceTexts, OrdinalsAtTheirEdges) {
  // Places count from 0, so the text shows place + 1. The rows 10 to 12 cover 11th to 13th, which
  // take "th" although they end in 1, 2 and 3.
  const std::pair<int32_t, const char*> cases[] = {{0, "1st"},   {1, "2nd"},   {2, "3rd"},   {3, "4th"},
                                                   {10, "11th"}, {11, "12th"}, {12, "13th"}, {20, "21st"},
                                                   {21, "22nd"}, {30, "31st"}, {39, "40th"}, {45, "46th"}};
  for (auto [place, text] : cases) EXPECT_EQ(Utils::GetCardinalString(place), text) << place;
  EXPECT_EQ(Utils::GetPlacePostfixString(-1), "st");
}

TEST(TextParsers, PointsDigitsAndColours) {
  auto pts = Utils::PointArrayFromString("10,20,30,40");
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_EQ(pts[1].x, 30);
  EXPECT_EQ(pts[1].y, 40);
  // An odd count of numbers gives no points at all, not the complete pairs.
  EXPECT_TRUE(Utils::PointArrayFromString("1,2,3").empty());
  EXPECT_TRUE(Utils::PointArrayFromString("").empty());
  // Only decimal digits keep their value; the letters a and f read as 0.
  EXPECT_EQ(Utils::HexArrayFromString("09af"), (std::vector<int32_t>{0, 9, 0, 0}));
  // 255 * 65536 + 128 * 256 + 0 = 16744448. In the next case the missing green and blue count as
  // 0.
  EXPECT_EQ(Utils::rgbStringToUint("255,128,0"), 16744448u);
  EXPECT_EQ(Utils::rgbStringToUint("255"), 0xFF0000u);
}

TEST(Easing, CurvesAtKnownPoints) {
  EXPECT_DOUBLE_EQ(Ease::Power_InOut(0.25), 0.125);
  EXPECT_DOUBLE_EQ(Ease::Power_InOut(0.5), 0.5);
  EXPECT_DOUBLE_EQ(Ease::Power_InOut(0.75), 0.875);
  // A fractional power acts as a whole one: 2.5 gives 0.5 cubed = 0.125, and 0.5 gives the plain
  // 0.5.
  EXPECT_DOUBLE_EQ(Ease::Power_In(0.5, 2.5), 0.125);
  EXPECT_DOUBLE_EQ(Ease::Power_In(0.5, 0.5), 0.5);
  EXPECT_NEAR(Ease::Spring_Out(0, 1), 0, 1e-12);
  EXPECT_NEAR(Ease::Spring_Out(1, 1), 1, 1e-12);
  EXPECT_NEAR(Ease::Spring_Out(0.5, 1), 1 + 0.5 * std::sin(0.75 * kPi), 1e-12);
}

// The parameter text: each case parses a text and checks what the readers see.
TEST(ParamText, ParsesPairsAsWritten) {
  struct Case {
    std::optional<std::string_view> text;
    std::vector<std::string> names;
    // No value at all, as in "a", is kept apart from the empty value of "a=". Names and values
    // pair up by index.
    std::vector<std::optional<std::string>> values;
  };
  const Case cases[] = {
      {std::nullopt, {}, {}},
      {"", {}, {}},
      {"a=1,b=2", {"a", "b"}, {"1", "2"}},
      {"a=", {"a"}, {""}},
      {"a", {"a"}, {std::nullopt}},
      {"a=b=c", {"a"}, {"b"}},
      {"=5", {""}, {"5"}},
      {"a=1,", {"a", ""}, {"1", std::nullopt}},
      {"a=1,a=2", {"a", "a"}, {"1", "2"}},
      {" a=1", {" a"}, {"1"}},
  };
  for (const Case& c : cases) {
    Utils::GetParams(c.text);
    EXPECT_EQ(Utils::paramNames, c.names) << (c.text ? *c.text : "null");
    EXPECT_EQ(Utils::paramValues, c.values) << (c.text ? *c.text : "null");
  }
}

TEST(ParamText, ReadersFindTheFirstAndKeepNoValue) {
  Utils::GetParams("a");
  EXPECT_TRUE(Utils::GetParamExists("a"));
  // The name is present, so the defaults are not used although it has no value: the text reader
  // passes on the missing value, and the others give NaN, 0 and false.
  EXPECT_EQ(Utils::GetParamString("a", "x"), std::nullopt);
  EXPECT_TRUE(std::isnan(Utils::GetParamNumber("a", 3)));
  EXPECT_EQ(Utils::GetParamInt("a", 3), 0);
  EXPECT_FALSE(Utils::GetParamBool("a", true));

  Utils::GetParams("a=");
  EXPECT_EQ(Utils::GetParamString("a"), "");
  EXPECT_EQ(Utils::GetParamNumber("a", 5), 0);

  Utils::GetParams(" a=1");
  // Blanks belong to the name, so " a" is not found as "a".
  EXPECT_FALSE(Utils::GetParamExists("a"));

  Utils::GetParams("a=1,a=2,flag=true,Flag=True,n=-3.7");
  EXPECT_EQ(Utils::GetParamString("a"), "1");
  EXPECT_TRUE(Utils::GetParamBool("flag"));
  // Only the lower-case "true" counts, and the default of true does not apply because the name
  // exists.
  EXPECT_FALSE(Utils::GetParamBool("Flag", true));
  EXPECT_EQ(Utils::GetParamInt("n"), -3);
  // The default is cut to an integer too, from 7.9 to 7.
  EXPECT_EQ(Utils::GetParamInt("missing", 7.9), 7);
  EXPECT_EQ(Utils::GetParamString("missing", "dflt"), "dflt");
  EXPECT_EQ(Utils::MakeParamString(), "a=1,a=2,flag=true,Flag=True,n=-3.7");

  Utils::GetParams("");
  EXPECT_FALSE(Utils::GetParamExists("a"));
  EXPECT_EQ(Utils::GetParamNumber("a", 4), 4);
  EXPECT_EQ(Utils::MakeParamString(), "");
}

TEST(ParamText, AnInstalledListSurvivesALaterParse) {
  Utils::GetParams("bend_curve=-4,bend_len=200");
  std::vector<std::string> kept = Utils::paramNames;
  // Moving the list out leaves the static one in an unspecified state, so the next parse must fill
  // it afresh and must not touch the list taken away.
  std::vector<std::string> installed = std::move(Utils::paramNames);
  Utils::GetParams("hill_absheight=0,hill_absblend=0.2");
  EXPECT_EQ(installed, kept);
  EXPECT_EQ(Utils::GetParamNumber("hill_absblend"), 0.2);
  EXPECT_FALSE(Utils::GetParamExists("bend_curve"));
}

}  // namespace

TEST(Angles, NormalizeRotReducesAnyFiniteAngleAtOnceAndLeavesNonFiniteOnesAlone) {
  const struct {
    double angle;
    double expected;  // NaN: the same non-finite value back
  } cases[] = {
      {7, 7 - 2 * kPi},
      {-0.1, 2 * kPi - 0.1},
      {2 * kPi, 2 * kPi},
      {4 * kPi + 1, 1},
      {1e7, std::fmod(1e7, 2 * kPi)},  // millions of turns of the plain loop
      {-1e7, std::fmod(-1e7, 2 * kPi) + 2 * kPi},
      {1e300, std::fmod(1e300, 2 * kPi)},  // the plain loop never leaves: 1e300 - 2pi == 1e300
      {-1e300, std::fmod(-1e300, 2 * kPi) + 2 * kPi},
      {std::numeric_limits<double>::max(), std::fmod(std::numeric_limits<double>::max(), 2 * kPi)},
      {NAN, NAN},
      {INFINITY, NAN},
      {-INFINITY, NAN},
  };
  for (const auto& c : cases) {
    const double r = Utils::NormalizeRot(c.angle);
    if (std::isnan(c.expected)) {
      // An infinity must come back with its own sign, which == checks; a NaN result is right only
      // for a NaN input.
      EXPECT_TRUE(std::isnan(r) ? std::isnan(c.angle) : r == c.angle) << c.angle;
    } else {
      EXPECT_NEAR(r, c.expected, 1e-9) << c.angle;
      EXPECT_GE(r, 0);
      EXPECT_LE(r, 2 * kPi);
    }
  }
}

TEST(Numbers, ClampToIntNeverConvertsOutOfRange) {
  // Converting a double outside the int32_t range is undefined in C++, so the limit has to come
  // before the conversion. NaN counts as 0 and is then limited: the range 5..9 turns it into 5.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
  const struct {
    double v;
    int32_t lo, hi, expected;
  } cases[] = {
      {2.9, kMin, kMax, 2},          {-2.9, kMin, kMax, -2},
      {NAN, kMin, kMax, 0},          {INFINITY, kMin, kMax, kMax},
      {-INFINITY, kMin, kMax, kMin}, {1e20, kMin, kMax, kMax},
      {-1e20, kMin, kMax, kMin},     {NAN, 5, 9, 5},
      {1e9, -100, 100, 100},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::ClampToInt(c.v, c.lo, c.hi), c.expected) << c.v;
}

TEST(Random, ExtremeAndReversedIntegerRangesStayInTheirBounds) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
  const struct {
    int32_t a, b;
  } cases[] = {{kMin, kMax}, {kMax, kMin}, {kMax, kMax}, {kMin, kMin}, {0, kMin}, {kMax, 0}, {5, 1}};
  Utils::SeedRandom(99);
  for (const auto& c : cases) {
    for (int i = 0; i < 2000; ++i) {
      const int32_t v = Utils::RandBetweenInt(c.a, c.b);
      const int32_t v2 = Utils::RandBetweenInt_Seeded(c.a, c.b);
      ASSERT_GE(v, std::min(c.a, c.b)) << c.a << ".." << c.b;
      ASSERT_LE(v, std::max(c.a, c.b)) << c.a << ".." << c.b;
      ASSERT_GE(v2, std::min(c.a, c.b)) << c.a << ".." << c.b;
      ASSERT_LE(v2, std::max(c.a, c.b)) << c.a << ".." << c.b;
    }
  }
}
