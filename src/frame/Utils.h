#pragma once
// Static utilities every subsystem calls: random numbers, scaling and
// limits, angles, tick-count texts, small text parsers, debug pixels, the
// two silent log hooks and the shared parameter-text parser.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Geometry.h"

namespace plat {
class Bitmap;
}

namespace torvane {

class Utils {
 public:
  // The current parameter list: the last GetParams or an installed list.
  // A value of std::nullopt is "no value" (a pair without "=").
  static std::vector<std::string> paramNames;
  static std::vector<std::optional<std::string>> paramValues;
  // Parts of the last CounterToMinutesSecondsMilisecondsString.
  static std::string minutesString;
  static std::string secondsString;
  static std::string miliString;

  // --- text to number (white space around ignored, "" gives 0, else NaN) ---
  static double TextToNumber(std::string_view text);
  static double TextToNumber(const std::optional<std::string>& text);  // no value: NaN
  // Truncated toward zero and wrapped into 32 bits; NaN and infinities give 0.
  static int32_t NumberToInt(double v);
  static uint32_t NumberToUint(double v);
  // a + b held to the 32-bit range instead of wrapping (money and score).
  static int32_t AddSaturated(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
  }
  static int32_t TextToInt(std::string_view text) { return NumberToInt(TextToNumber(text)); }
  // The pieces between the separators, empty ones kept: "" gives one empty
  // piece, "a,,b" three. The pieces view text.
  static std::vector<std::string_view> SplitAt(std::string_view text, char sep);
  // Truncated toward zero and held within lo..hi (the nearest end for an
  // infinity); NaN gives 0 held within lo..hi. Never an undefined conversion.
  static int32_t ClampToInt(double v, int32_t lo = std::numeric_limits<int32_t>::min(),
                            int32_t hi = std::numeric_limits<int32_t>::max());

  // --- random numbers: one generator, r in [0, 1) ---
  static double Random01();
  static void SeedRandom(uint64_t seed);  // tests only; the game never seeds
  static double RandBetweenFloat(double min, double max);
  static int32_t RandBetweenInt(int32_t min, int32_t max);  // both ends included
  static bool RandBool();
  static double RandCircle();  // radians in [0, 2pi)
  template <class T>
  static std::vector<T>& RandomiseArray(std::vector<T>& list, int swaps = 100) {
    for (int k = 0; k < swaps; ++k) {
      const int32_t n = static_cast<int32_t>(list.size());
      const int32_t i = RandBetweenInt(0, n - 1);
      const int32_t j = RandBetweenInt(0, n - 1);
      if (i >= 0 && j >= 0 && i < n && j < n) std::swap(list[i], list[j]);
    }
    return list;
  }
  static std::vector<int32_t>& ShuffleIntList(std::vector<int32_t>& list, int swaps = 100) {
    return RandomiseArray(list, swaps);
  }
  static std::vector<std::string>& ShuffleStringList(std::vector<std::string>& list, int swaps = 1000) {
    return RandomiseArray(list, swaps);
  }
  static plat::Point RandCirclePosition(double radius);
  static void RandSetSeed(uint32_t seed);
  static double RandBetweenFloat_Seeded(double min, double max);
  static int32_t RandBetweenInt_Seeded(int32_t min, int32_t max);

  // --- scaling, limits, decimals ---
  static double ScaleTo(double out_min, double out_max, double in_min, double in_max, double value);
  static double ScaleToPreLimit(double out_min, double out_max, double in_min, double in_max, double value);
  static double ScaleToAndLimit(double out_min, double out_max, double in_min, double in_max, double value);
  static double ScaleBetween(double a, double b, double t) { return a + (b - a) * t; }
  static double LimitNumber(double min, double max, double value);
  static double LoopNumber(double min, double max, double value);
  static double AddIntAndLoop(int32_t min, int32_t max, int32_t value, int32_t step);
  static double DP2(double value);  // ceiling to 0.01
  static double DP1(double value);  // ceiling to 0.1
  static std::string NumberToString2DP(double value);

  // --- angles and plane geometry (radians) ---
  static double DegToRad(double degrees);
  static double RadToDeg(double radians);
  static double NormalizeRot(double angle);  // into 0..2pi, 2pi kept
  static double DistBetweenPoints(double x1, double y1, double x2, double y2);
  static double LineLength(double x1, double y1, double x2, double y2) {
    return DistBetweenPoints(x1, y1, x2, y2);
  }
  static double Dist2BetweenPoints(double x1, double y1, double x2, double y2);
  static double GetLength(double x, double y) { return x * x + y * y; }  // squared, as callers expect
  static double DotProduct(double x1, double y1, double x2, double y2) { return x1 * x2 + y1 * y2; }
  static double CrossProduct(double x1, double y1, double x2, double y2) { return x1 * y2 - x2 * y1; }
  static bool SideOfLine(double x1, double y1, double x2, double y2, double px, double py);
  static double DotProductAng(double a, double b);
  static double CrossProductAng(double a, double b);

  // --- texts from tick counts (30 a second) and places (0 is first) ---
  static std::string CounterToMinutesSecondsMilisecondsString(int32_t ticks);
  static std::string CounterToMinutesSecondsString(int32_t ticks);
  static std::string CounterToSecondsString(int32_t ticks);
  static std::string AddLeadingZeroes(int32_t value, int32_t width);
  static std::string GetPlacePostfixString(int32_t place);
  static std::string GetCardinalString(int32_t place);

  // --- text parsers ---
  static std::vector<plat::Point> PointArrayFromString(std::string_view text);
  static std::vector<int32_t> HexArrayFromString(std::string_view text);
  static uint32_t rgbStringToUint(std::string_view text);
  static std::string rgbToHex(uint32_t colour);
  static std::string RemoveWhiteSpace(std::string_view text);

  // --- parameter text: "name=value,name=value" ---
  static void GetParams(std::optional<std::string_view> text);
  static bool GetParamExists(std::string_view name);
  static std::optional<std::string> GetParamString(std::string_view name,
                                                   std::optional<std::string> def = std::string());
  static std::optional<std::string> GetParam(std::string_view name,
                                             std::optional<std::string> def = std::string()) {
    return GetParamString(name, std::move(def));
  }
  static double GetParamNumber(std::string_view name, double def = 0);
  static int32_t GetParamInt(std::string_view name, double def = 0);
  static bool GetParamBool(std::string_view name, bool def = false);
  // The value's text without a copy; empty when absent or without a value.
  static std::string_view GetParamView(std::string_view name);
  static void ChangeParam(std::string_view name, std::string value);
  static std::string MakeParamString();
  static void PrintParams();

  // --- log hooks (keep nothing), debug drawing, sorting ---
  static void trace(std::string_view message) {}
  // Also written to the debug log, so failures show.
  static void traceerror(std::string_view message);
  static void RenderDotLine(plat::Bitmap& bd, double x0, double y0, double x1, double y1, int32_t steps,
                            uint32_t colour);
  static void RenderRectangle(plat::Bitmap& bd, const plat::Rect& r, uint32_t colour);
  static void RenderCircle(plat::Bitmap& bd, double cx, double cy, double radius, uint32_t colour);
  static void qsort(std::vector<double>& list, int32_t first, int32_t last);

 private:
  static int FindParam(std::string_view name);
};

// Easing curves over t in 0..1.
class Ease {
 public:
  static double Power_In(double t, double power = 2);
  static double Power_Out(double t, double power = 2);
  static double Power_InOut(double t, double power = 2);
  static double Power_OutIn(double t, double power = 2);
  static double Spring_Out(double t, double swings = 3);
  static double Linear(double t) { return t; }
  static void Render(plat::Bitmap& bd, double (*curve)(double), int32_t x, int32_t y, int32_t width = 45,
                     double height = 45);
  static void DebugOut(std::string_view message) { Utils::trace(message); }
};

// Park and Miller's minimal standard generator; the game draws nothing from it.
class SeededRandom {
 public:
  static uint32_t seed;
  static void SetSeed(uint32_t s) { seed = s; }
  static uint32_t GetInt() { return gen(); }
  static double GetNumber() { return gen() / 2147483647.0; }

 private:
  static uint32_t gen() {
    seed = static_cast<uint32_t>((static_cast<uint64_t>(seed) * 16807u) % 2147483647u);
    return seed;
  }
};

}  // namespace torvane
