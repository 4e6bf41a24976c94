/*
 * Helpers for numbers, angles, geometry, text and debug pixels, around a little shared static
 * state: the random generators, the parameter lists and the parts of the last formatted time. Text
 * becomes a number in TextToNumber, and the integer, colour, point and parameter readers build on
 * it, so its NaN for unreadable text reaches them and becomes 0 once wrapped to an integer.
 * Parameters live in two parallel lists: a getter finds the index of a name through FindParam and
 * reads the value at the same index. Nothing here locks, so the shared state must be used from one
 * thread at a time.
 */
#include "frame/Utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "platform/base/DebugLog.h"
#include "platform/gfx/Bitmap.h"

namespace torvane {

std::vector<std::string> Utils::paramNames;
std::vector<std::optional<std::string>> Utils::paramValues;
std::string Utils::minutesString;
std::string Utils::secondsString;
std::string Utils::miliString;
uint32_t SeededRandom::seed = 1;

namespace {

constexpr double kPi = std::numbers::pi;

// Built and seeded on first use, so runs differ unless SeedRandom is called. The unseeded helpers
// share this one engine, so an added draw anywhere shifts the results of later ones.
std::mt19937_64& Generator() {
  static std::mt19937_64 gen{std::random_device{}()};
  return gen;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number: optional sign, digits with an optional fraction (or a
// fraction alone), optional exponent. Nothing else.
bool IsDecimal(std::string_view s) {
  // The whole text must be used up: "1.5e-3", ".5" and "5." pass, while ".", "1e" and "1x" fail.
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t intDigits = 0, fracDigits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++intDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

// Pads but never cuts: 7 gives "07" and 123 stays "123".
std::string TwoDigits(int v) {
  std::string s = std::to_string(v);
  if (v < 10) s.insert(s.begin(), '0');
  return s;
}

}  // namespace

// --- text to number ---

double Utils::TextToNumber(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && IsSpace(text[b])) ++b;
  while (e > b && IsSpace(text[e - 1])) --e;
  std::string_view s = text.substr(b, e - b);
  if (s.empty()) return 0;
  // from_chars alone would accept "inf" and "nan" and would stop quietly at trailing characters,
  // so the stricter check has to come first.
  if (!IsDecimal(s)) return std::numeric_limits<double>::quiet_NaN();
  // from_chars reads a leading minus but rejects a plus.
  if (s[0] == '+') s.remove_prefix(1);
  double v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  // After a range error from_chars leaves v untouched, so the result is worked out from the text:
  // "1e-400" gives 0 and "-1e400" minus infinity.
  if (res.ec == std::errc::result_out_of_range) {
    // Overflow gives an infinity, underflow zero, as a decimal reading would.
    bool neg = s[0] == '-';
    bool tiny = s.find_first_of("eE") != std::string_view::npos && s[s.find_first_of("eE") + 1] == '-';
    if (tiny) return neg ? -0.0 : 0.0;
    return neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  return v;
}

double Utils::TextToNumber(const std::optional<std::string>& text) {
  if (!text) return std::numeric_limits<double>::quiet_NaN();
  return TextToNumber(std::string_view(*text));
}

uint32_t Utils::NumberToUint(double v) {
  if (!std::isfinite(v)) return 0;
  double t = std::trunc(v);
  // fmod keeps the sign of its first operand, so a negative remainder is lifted by 2^32: -1
  // becomes 4294967295, and 4294967297 becomes 1. The cast is then within range, which it must be
  // to be defined.
  double m = std::fmod(t, 4294967296.0);
  if (m < 0) m += 4294967296.0;
  return static_cast<uint32_t>(m);
}

// The wrapped bits are read as two's complement, so 2147483648 gives -2147483648.
int32_t Utils::NumberToInt(double v) { return static_cast<int32_t>(NumberToUint(v)); }

int32_t Utils::ClampToInt(double v, int32_t lo, int32_t hi) {
  // std::clamp can't order a NaN, so it is replaced first. The limits are applied before the cast
  // to keep it defined: 3e9 with the default limits gives 2147483647. lo must not exceed hi.
  if (std::isnan(v)) v = 0;
  return static_cast<int32_t>(std::clamp(std::trunc(v), static_cast<double>(lo), static_cast<double>(hi)));
}

// --- random numbers ---

double Utils::Random01() {
  // 53 random bits, so the result is strictly below 1.
  return static_cast<double>(Generator()() >> 11) * (1.0 / 9007199254740992.0);
}

void Utils::SeedRandom(uint64_t seed) { Generator().seed(seed); }

void Utils::traceerror(std::string_view message) { plat::DebugLog::Write(message); }

double Utils::RandBetweenFloat(double min, double max) { return Random01() * (max - min) + min; }

int32_t Utils::RandBetweenInt(int32_t min, int32_t max) {
  // Computed in double, since the width of a large int32_t range would overflow.
  double span = static_cast<double>(max) - static_cast<double>(min) + 1;
  // The truncated product runs from 0 to span - 1, so 1 and 6 give 1 to 6. For an empty list
  // RandomiseArray passes 0 and -1: span is 0, the result is 0, and its own index check then skips
  // the swap.
  return ClampToInt(std::trunc(Random01() * span) + min);
}

// The values 0 to 49 count as true, half of the hundred.
bool Utils::RandBool() { return RandBetweenInt(0, 99) < 50; }

double Utils::RandCircle() { return Random01() * 2 * kPi; }

plat::Point Utils::RandCirclePosition(double radius) {
  // The axes use separate radius draws, so the point need not lie at angle a, but it can't leave
  // the circle: each axis is at most its cosine or sine share of radius.
  double a = Random01() * 2 * kPi;
  double x = std::cos(a) * RandBetweenFloat(0, radius);
  double y = std::sin(a) * RandBetweenFloat(0, radius);
  return {x, y};
}

// The generator multiplies the seed by 16807 modulo 2147483647, so a seed of 0 would give 0 on
// every draw. Use 1 to 2147483646.
void Utils::RandSetSeed(uint32_t seed) { SeededRandom::SetSeed(seed); }

double Utils::RandBetweenFloat_Seeded(double min, double max) {
  return SeededRandom::GetNumber() * (max - min) + min;
}

int32_t Utils::RandBetweenInt_Seeded(int32_t min, int32_t max) {
  double span = static_cast<double>(max) - static_cast<double>(min) + 1;
  // The generator's remainder is at most 2147483646, so GetNumber stays below 1 and max is the
  // highest result.
  return ClampToInt(std::trunc(SeededRandom::GetNumber() * span) + min);
}

// --- scaling and limits ---

double Utils::ScaleTo(double out_min, double out_max, double in_min, double in_max, double value) {
  // f is the position of value in the input range, 0 at in_min and 1 at in_max: ScaleTo(0, 100,
  // 10, 20, 15) gives 50. Values outside extrapolate, and in_min must differ from in_max.
  double f = (1 / (in_max - in_min)) * (value - in_min);
  return (out_max - out_min) * f + out_min;
}

// Limits the input, so in_min must be the smaller end, but the output may fall: out 1 to 0, in 0
// to 10 and value 15 give 0.
double Utils::ScaleToPreLimit(double out_min, double out_max, double in_min, double in_max, double value) {
  if (value < in_min) value = in_min;
  if (value > in_max) value = in_max;
  return ScaleTo(out_min, out_max, in_min, in_max, value);
}

// Limits the output, so out_min must be the smaller end; for a falling scale, reverse the input
// range or use ScaleToPreLimit.
double Utils::ScaleToAndLimit(double out_min, double out_max, double in_min, double in_max, double value) {
  double v = ScaleTo(out_min, out_max, in_min, in_max, value);
  if (v < out_min) v = out_min;
  if (v > out_max) v = out_max;
  return v;
}

// A NaN fails both tests and comes back unchanged.
double Utils::LimitNumber(double min, double max, double value) {
  if (value < min) value = min;
  if (value > max) value = max;
  return value;
}

double Utils::LoopNumber(double min, double max, double value) {
  // Both ends belong to the loop, hence the + 1: in 0 to 3 the span is 4, so 4 gives 0 and -1
  // gives 3. Only one span is added or taken off, so value must be no further out than that.
  double span = std::trunc(max - min + 1);
  if (value < min) value += span;
  if (value > max) value -= span;
  return value;
}

double Utils::AddIntAndLoop(int32_t min, int32_t max, int32_t value, int32_t step) {
  // Sum and span are doubles so that neither overflows. In 0 to 4, value 4 with step 1 gives 0; a
  // step should not exceed the span.
  double v = static_cast<double>(value) + step;
  double span = static_cast<double>(max) - min + 1;
  if (v > max) v -= span;
  if (v < min) v += span;
  return v;
}

// Rounds up rather than to the nearest: 1.231 gives 1.24, and -1.239 gives -1.23.
double Utils::DP2(double value) { return std::ceil(value * 100) / 100; }

double Utils::DP1(double value) { return std::ceil(value * 10) / 10; }

std::string Utils::NumberToString2DP(double value) {
  double v = DP2(value);
  char buf[64];
  // Fifteen significant digits hide binary noise from the division. %g leaves out a zero fraction,
  // so whole numbers get it back below: 3 gives "3.00".
  std::snprintf(buf, sizeof buf, "%.15g", v);
  std::string s = buf;
  if (s.find('.') == std::string::npos) s += ".00";
  return s;
}

// --- angles and geometry ---

double Utils::DegToRad(double degrees) { return (2 * kPi / 360) * degrees; }

double Utils::RadToDeg(double radians) { return (360 / (2 * kPi)) * radians; }

double Utils::NormalizeRot(double angle) {
  // fmod would turn an infinity into NaN, so it is returned as given.
  if (std::isnan(angle) || std::isinf(angle)) return angle;
  // Reduced first (fmod is exact), so the loops below run once at most.
  if (std::fabs(angle) > 4 * kPi) angle = std::fmod(angle, 2 * kPi);
  while (angle < 0) angle += 2 * kPi;
  while (angle > 2 * kPi) angle -= 2 * kPi;
  return angle;
}

double Utils::DistBetweenPoints(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// Saves the square root when comparing distances; compare with a squared limit. (0,0) to (3,4)
// gives 25.
double Utils::Dist2BetweenPoints(double x1, double y1, double x2, double y2) {
  return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

bool Utils::SideOfLine(double x1, double y1, double x2, double y2, double px, double py) {
  // For the line (0,0) to (10,0) and the point (5,3) the product is 30, so true. The negated test
  // makes a point on the line true as well.
  return !(CrossProduct(x2 - x1, y2 - y1, px - x1, py - y1) < 0);
}

// Equals cos(a - b): 1 for equal directions, 0 at right angles, -1 for opposite ones.
double Utils::DotProductAng(double a, double b) {
  return std::cos(a) * std::cos(b) + std::sin(a) * std::sin(b);
}

// Equals sin(b - a), so it is positive when b lies less than half a turn ahead of a.
double Utils::CrossProductAng(double a, double b) {
  return CrossProduct(std::cos(a), std::sin(a), std::cos(b), std::sin(b));
}

// --- texts ---

std::string Utils::CounterToMinutesSecondsMilisecondsString(int32_t ticks) {
  // 1845 ticks are 61 seconds and 15 ticks: 15 ticks make 50 hundredths, and the text is
  // "1:01:50".
  int32_t remainder = ticks % 30;
  int32_t hundredths = (100 * remainder) / 30;
  int32_t s = ticks / 30;
  int32_t minutes = s / 60;
  int32_t seconds = s % 60;
  // The parts stay readable in the static strings until the next call overwrites them.
  secondsString = TwoDigits(seconds);
  minutesString = std::to_string(minutes);
  miliString = TwoDigits(hundredths);
  return minutesString + ":" + secondsString + ":" + miliString;
}

std::string Utils::CounterToMinutesSecondsString(int32_t ticks) {
  int32_t s = ticks / 30;
  return std::to_string(s / 60) + ":" + std::to_string(s % 60);
}

std::string Utils::CounterToSecondsString(int32_t ticks) {
  int32_t s = ticks / 30;
  // 37 ticks leave 7 after one second, 23.3 hundredths, so the text is "1:23".
  int32_t f = static_cast<int32_t>(std::floor((100.0 / 30.0) * (ticks % 30)));
  return std::to_string(s) + ":" + std::to_string(f);
}

std::string Utils::AddLeadingZeroes(int32_t value, int32_t width) { return TwoDigits(value); }

std::string Utils::GetPlacePostfixString(int32_t place) {
  if (place < 0) place = 0;
  if (place > 39) place = 39;
  // place counts from 0, so units 0 means first, or 21st for place 20. Places 10 to 19 are 11th to
  // 20th and take "th".
  int32_t units = place % 10;
  bool teen = place >= 10 && place < 20;
  if (!teen && units == 0) return "st";
  if (!teen && units == 1) return "nd";
  if (!teen && units == 2) return "rd";
  return "th";
}

std::string Utils::GetCardinalString(int32_t place) {
  // Widened before the + 1, which would overflow for the largest int32_t.
  return std::to_string(static_cast<int64_t>(place) + 1) + GetPlacePostfixString(place);
}

// --- text parsers ---

std::vector<std::string_view> Utils::SplitAt(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t p = text.find(sep, start);
    if (p == std::string_view::npos) {
      // The last piece is added even when empty, so there is at least one piece and GetParams can
      // read parts[0] unchecked.
      out.push_back(text.substr(start));
      break;
    }
    out.push_back(text.substr(start, p - start));
    start = p + 1;
  }
  return out;
}

std::vector<plat::Point> Utils::PointArrayFromString(std::string_view text) {
  std::vector<plat::Point> out;
  auto pieces = SplitAt(text, ',');
  // Coordinates must pair up: "1,2,3" gives no points at all. A piece that isn't a number gives a
  // NaN coordinate.
  if (pieces.size() < 2 || pieces.size() % 2 != 0) return out;
  for (size_t k = 0; k + 1 < pieces.size(); k += 2) {
    out.push_back({TextToNumber(pieces[k]), TextToNumber(pieces[k + 1])});
  }
  return out;
}

std::vector<int32_t> Utils::HexArrayFromString(std::string_view text) {
  std::vector<int32_t> out;
  out.reserve(text.size());
  for (char c : text) out.push_back(IsDigit(c) ? c - '0' : 0);
  return out;
}

uint32_t Utils::rgbStringToUint(std::string_view text) {
  auto pieces = SplitAt(text, ',');
  // Missing pieces count as 0. Pieces are not masked, so each must be 0 to 255 or it spills into
  // its neighbour: "255,128,0" gives 16744448.
  auto piece = [&](size_t i) { return i < pieces.size() ? NumberToUint(TextToNumber(pieces[i])) : 0u; };
  return (piece(0) << 16) | (piece(1) << 8) | piece(2);
}

std::string Utils::rgbToHex(uint32_t colour) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06X", colour);
  std::string s = buf;
  // Eight digits appear when the top byte is set; keeping the last six drops it, so 0xFF00FF80
  // gives "00FF80".
  return s.substr(s.size() - 6);
}

std::string Utils::RemoveWhiteSpace(std::string_view text) {
  std::string s(text);
  if (auto p = s.find(' '); p != std::string::npos) s.erase(p, 1);
  return s;
}

// --- parameter text ---

void Utils::GetParams(std::optional<std::string_view> text) {
  // Fresh lists: a list another module installed keeps its entries.
  paramNames = std::vector<std::string>();
  paramValues = std::vector<std::optional<std::string>>();
  if (!text || text->empty()) return;
  // Each piece adds one entry to both lists, with nullopt where "=" is absent, to keep their
  // indexes in step. There is no escape, so a value can hold neither "," nor "=".
  for (std::string_view piece : SplitAt(*text, ',')) {
    auto parts = SplitAt(piece, '=');
    paramNames.emplace_back(parts[0]);
    if (parts.size() > 1) {
      paramValues.emplace_back(std::string(parts[1]));
    } else {
      paramValues.emplace_back(std::nullopt);
    }
  }
}

// The first match wins, so with "a=1,a=2" both reads and ChangeParam use the first entry.
int Utils::FindParam(std::string_view name) {
  for (size_t i = 0; i < paramNames.size(); ++i) {
    if (paramNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

bool Utils::GetParamExists(std::string_view name) { return FindParam(name) >= 0; }

std::optional<std::string> Utils::GetParamString(std::string_view name, std::optional<std::string> def) {
  int i = FindParam(name);
  if (i < 0) return def;
  // def is for unlisted names only. The lists are public and may differ in length, so the index is
  // checked before use.
  return i < static_cast<int>(paramValues.size()) ? paramValues[i] : std::nullopt;
}

double Utils::GetParamNumber(std::string_view name, double def) {
  int i = FindParam(name);
  if (i < 0) return def;
  // A listed name without a value gives NaN, not def.
  return TextToNumber(i < static_cast<int>(paramValues.size()) ? paramValues[i] : std::nullopt);
}

int32_t Utils::GetParamInt(std::string_view name, double def) {
  int i = FindParam(name);
  if (i < 0) return NumberToInt(def);
  // Here a listed name without a value gives 0, as NaN converts to 0.
  return NumberToInt(TextToNumber(i < static_cast<int>(paramValues.size()) ? paramValues[i] : std::nullopt));
}

bool Utils::GetParamBool(std::string_view name, bool def) {
  int i = FindParam(name);
  if (i < 0) return def;
  // The match is exact, so "True", "1" and a missing value are false.
  return i < static_cast<int>(paramValues.size()) && paramValues[i] && *paramValues[i] == "true";
}

std::string_view Utils::GetParamView(std::string_view name) {
  int i = FindParam(name);
  if (i < 0 || i >= static_cast<int>(paramValues.size()) || !paramValues[i]) return {};
  // The view points into paramValues, so it must not outlive a GetParams or a ChangeParam of that
  // name.
  return *paramValues[i];
}

void Utils::ChangeParam(std::string_view name, std::string value) {
  int i = FindParam(name);
  // Can give a value to a name that had none, but never adds a name.
  if (i >= 0 && i < static_cast<int>(paramValues.size())) paramValues[i] = std::move(value);
}

std::string Utils::MakeParamString() {
  std::string out;
  for (size_t i = 0; i < paramNames.size(); ++i) {
    if (i) out += ",";
    // "=" is written even without a value, so "a,b=1" becomes "a=,b=1" and a later GetParams reads
    // empty text for a.
    out += paramNames[i] + "=";
    if (i < paramValues.size() && paramValues[i]) out += *paramValues[i];
  }
  return out;
}

void Utils::PrintParams() {
  for (size_t i = 0; i < paramNames.size(); ++i) {
    trace(paramNames[i] + " " + (i < paramValues.size() && paramValues[i] ? *paramValues[i] : std::string()));
  }
}

// --- debug drawing and sorting ---

void Utils::RenderDotLine(plat::Bitmap& bd, double x0, double y0, double x1, double y1, int32_t steps,
                          uint32_t colour) {
  double x = x0, y = y0;
  // Guards the division: steps of 0 plots just the start point. Otherwise steps + 1 dots are
  // plotted, both ends included.
  double dx = steps > 0 ? (x1 - x0) / steps : 0, dy = steps > 0 ? (y1 - y0) / steps : 0;
  for (int32_t i = 0; i <= steps; ++i) {
    bd.setPixel32(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)), colour);
    x += dx;
    y += dy;
  }
}

void Utils::RenderRectangle(plat::Bitmap& bd, const plat::Rect& r, uint32_t colour) {
  // Each side gets 101 dots, so sides much longer than 100 pixels look dotted.
  RenderDotLine(bd, r.x, r.y, r.right(), r.y, 100, colour);
  RenderDotLine(bd, r.x, r.bottom(), r.right(), r.bottom(), 100, colour);
  RenderDotLine(bd, r.x, r.y, r.x, r.bottom(), 100, colour);
  RenderDotLine(bd, r.right(), r.y, r.right(), r.bottom(), 100, colour);
}

void Utils::RenderCircle(plat::Bitmap& bd, double cx, double cy, double radius, uint32_t colour) {
  for (int k = 0; k < 50; ++k) {
    double a = k * 2 * kPi / 50;
    bd.setPixel32(static_cast<int>(std::trunc(cx + std::cos(a) * radius)),
                  static_cast<int>(std::trunc(cy + std::sin(a) * radius)), colour);
  }
}

void Utils::qsort(std::vector<double>& a, int32_t first, int32_t last) {
  if (first < 0 || last >= static_cast<int32_t>(a.size())) return;
  if (last - first <= 4) return;
  int32_t mid = (first + last) / 2;
  if (a[first] > a[mid]) std::swap(a[first], a[mid]);
  if (a[first] > a[last]) std::swap(a[first], a[last]);
  // The pivot is parked next to the end, where it also stops the upward scan, which has no bound
  // check of its own.
  std::swap(a[mid], a[last - 1]);
  double pivot = a[last - 1];
  int32_t i = first, j = last - 1;
  while (true) {
    while (a[++i] < pivot) {
    }
    while (j > first && a[--j] > pivot) {
    }
    if (i >= j) break;
    std::swap(a[i], a[j]);
  }
  std::swap(a[i], a[last - 1]);
  qsort(a, first, j);
  qsort(a, i + 1, last);
}

// --- Ease ---

double Ease::Power_In(double t, double power) {
  double r = t;
  // Repeated multiplication rounds a fractional power up: 2.5 acts as 3. A power of 1 or less
  // gives t.
  for (int i = 0; i < power - 1; ++i) r *= t;
  return r;
}

// Power_In turned about the centre, so it starts fast and ends slowly: 0.25 gives 0.4375 at power
// 2.
double Ease::Power_Out(double t, double power) { return 1 - Power_In(1 - t, power); }

double Ease::Power_InOut(double t, double power) {
  // Each half is a full curve at half size, and they meet at 0.5: at power 2, 0.25 gives 0.125 and
  // 0.75 gives 0.875.
  if (t < 0.5) return 0.5 * Power_In(2 * t, power);
  return 0.5 + 0.5 * Power_Out(2 * (t - 0.5), power);
}

double Ease::Power_OutIn(double t, double power) {
  if (t < 0.5) return 0.5 * Power_Out(2 * t, power);
  return 0.5 + 0.5 * Power_In(2 * (t - 0.5), power);
}

double Ease::Spring_Out(double t, double swings) {
  // The sine starts at -1, so t = 0 gives 0. The factor 1 - t shrinks the swing to nothing, so t =
  // 1 gives 1, with overshoot above 1 on the way.
  return 1 + (1 - t) * std::sin(Utils::ScaleTo(-kPi / 2, 2 * kPi * swings, 0, 1, t));
}

void Ease::Render(plat::Bitmap& bd, double (*curve)(double), int32_t x, int32_t y, int32_t width,
                  double height) {
  bd.fillRect({x, y, width, static_cast<int>(height)}, 4278190080u);
  // The subtraction puts a curve value of 0 at y + height and 1 at y. curve takes t alone, so
  // Power_In and the like need a captureless lambda around them.
  for (double t = 0; t <= 1; t += 0.01) {
    bd.setPixel32(static_cast<int>(std::trunc(x + width * t)),
                  static_cast<int>(std::trunc(y + height - height * curve(t))), 4294967295u);
  }
}

}  // namespace torvane
