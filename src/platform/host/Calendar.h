#pragma once
// Calendar dates in the proleptic Gregorian calendar.

namespace plat {

class Calendar {
 public:
  // 0 Sunday .. 6 Saturday. Month counts from 0; months and days out of
  // range roll over into the next or previous month and year (month 12 is
  // January of the next year, day 0 the last day of the previous month).
  static int Weekday(int year, int month0, int day);
  // Days since 1970-01-01 (same roll-over rules).
  static long long DaysFromCivil(int year, int month0, int day);
};

}  // namespace plat
