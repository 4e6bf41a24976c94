#include "platform/host/Calendar.h"

namespace plat {
namespace {

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

long long Calendar::DaysFromCivil(int year, int month0, int day) {
  // Month roll-over first, then the day counts on from the 1st.
  long long y = year + FloorDiv(month0, 12);
  const long long m = month0 - FloorDiv(month0, 12) * 12 + 1;  // 1..12
  y -= m <= 2;
  const long long era = FloorDiv(y, 400);
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;  // day of year from March 1st
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + (static_cast<long long>(day) - 1);
}

int Calendar::Weekday(int year, int month0, int day) {
  // 1970-01-01 was a Thursday (4).
  const long long d = DaysFromCivil(year, month0, day);
  return static_cast<int>(((d % 7) + 7 + 4) % 7);
}

}  // namespace plat
