// The canvas's span set-up shortcuts against the plain formulas they stand
// for: pixel edges (ceil of e - 0.5, clamped) and positive remainders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "platform/gfx/BitmapPixel.h"

using namespace plat;

namespace {

// Pixel i belongs to the span when its centre, i + 0.5, lies in [e0, e1). ceil(e - 0.5) is the
// first pixel whose centre is at or past edge e: 0.5 gives 0, while 0.5000000001 gives 1. A NaN
// edge or a limit of zero or less gives the empty span 0, 0.
void CentreSpanReference(double e0, double e1, int limit, int& lo, int& hi) {
  if (std::isnan(e0) || std::isnan(e1) || limit <= 0) {
    lo = hi = 0;
    return;
  }
  const double lim = limit;
  // The clamp comes before the cast, because converting 3e9 or an infinity to int is undefined.
  lo = static_cast<int>(std::clamp(std::ceil(e0 - 0.5), 0.0, lim));
  // Reversed edges give an empty span, never a negative one: 2.5 and 0.5 give lo 2, and hi is
  // raised from 0 to 2.
  hi = std::max(lo, static_cast<int>(std::clamp(std::ceil(e1 - 0.5), 0.0, lim)));
}

double WrapReference(double v, double n) {
  // Flooring keeps the remainder positive: -0.5 with n 64 gives -0.5 + 64 = 63.5.
  double r = v - n * std::floor(v / n);
  if (r < 0) r += n;
  // Rounding can land on n itself: -1e-300 with n 64 comes out as 64, which must wrap to 0.
  // Infinite input makes r NaN, which fails r >= 0 and also gives 0.
  return r >= n || !(r >= 0) ? 0 : r;
}

}  // namespace

TEST(CanvasPaths, CentreSpanMatchesCeilRuleOnEdgesAndOddValues) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const double edges[] = {-inf,
                          -1e300,
                          -3.5,
                          -0.5,
                          -0.0,
                          0.0,
                          0.25,
                          0.5,
                          0.5000000001,
                          1.5,
                          2.0,
                          2.5,
                          99.5,
                          100,
                          100.5,
                          100.50001,
                          799.4999,
                          800.5,
                          1e9,
                          3e9,
                          inf,
                          nan,
                          std::nextafter(0.5, 0),
                          std::nextafter(1.5, 2)};
  for (int limit : {0, 1, 100, 800})
    for (double a : edges)
      for (double b : edges) {
        int lo, hi, rlo, rhi;
        pixel::CentreSpan(a, b, limit, lo, hi);
        CentreSpanReference(a, b, limit, rlo, rhi);
        ASSERT_EQ(lo, rlo) << a << " " << b << " limit " << limit;
        ASSERT_EQ(hi, rhi) << a << " " << b << " limit " << limit;
      }
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-50, 900);
  for (int k = 0; k < 20000; ++k) {
    // Two values in three are snapped to quarters so that exact .5 edges, where the rule switches
    // pixel, come up often.
    const double a = k % 3 ? std::round(u(rng) * 4) / 4 : u(rng), b = u(rng);
    int lo, hi, rlo, rhi;
    pixel::CentreSpan(a, b, 800, lo, hi);
    CentreSpanReference(a, b, 800, rlo, rhi);
    ASSERT_EQ(lo, rlo) << a << " " << b;
    ASSERT_EQ(hi, rhi) << a << " " << b;
  }
}

TEST(CanvasPaths, WrapMatchesRemainderRuleInsideAndOutsideRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {
      -inf,      -1e20, -257,   -256, -0.5,  -1e-300, -0.0, 0.0, 1e-300,       0.5,
      63.999999, 64,    199.99, 200,  255.5, 256,     1e20, inf, std::nan(""), std::nextafter(64.0, 0)};
  for (double n : {1.0, 37.0, 64.0, 200.0, 256.0})
    for (double v : values) {
      const double got = pixel::Wrap(v, n), want = WrapReference(v, n);
      ASSERT_TRUE(got == want || (std::isnan(got) && std::isnan(want))) << v << " mod " << n;
      // Checked apart from the reference, so a mistake shared by both formulas would still show.
      EXPECT_TRUE(got >= 0 && got < n) << v << " mod " << n;
    }
}
