/*
 * Compile-time pitch constants, one per semitone from 24 to 107, which note tables such as the
 * menu tune use as plain ints, so intervals are simple addition.
 */
#pragma once
// MIDI note numbers by name (C4 = 60, Cs4 = C sharp 4).

namespace soundgen::notes {

// A value is 12 * (octave + 1) plus semitones above C: A1 is 24 + 9 = 33.
constexpr int C1 = 24, Cs1 = 25, D1 = 26, Ds1 = 27, E1 = 28, F1 = 29, Fs1 = 30, G1 = 31, Gs1 = 32, A1 = 33,
              As1 = 34, B1 = 35;
// The menu bass adds 7 for a fifth: A2 gives 45 + 7 = 52, E3.
constexpr int C2 = 36, Cs2 = 37, D2 = 38, Ds2 = 39, E2 = 40, F2 = 41, Fs2 = 42, G2 = 43, Gs2 = 44, A2 = 45,
              As2 = 46, B2 = 47;
// Only sharps are named, so B flat 3 is written As3, 58.
constexpr int C3 = 48, Cs3 = 49, D3 = 50, Ds3 = 51, E3 = 52, F3 = 53, Fs3 = 54, G3 = 55, Gs3 = 56, A3 = 57,
              As3 = 58, B3 = 59;
constexpr int C4 = 60, Cs4 = 61, D4 = 62, Ds4 = 63, E4 = 64, F4 = 65, Fs4 = 66, G4 = 67, Gs4 = 68, A4 = 69,
              As4 = 70, B4 = 71;
constexpr int C5 = 72, Cs5 = 73, D5 = 74, Ds5 = 75, E5 = 76, F5 = 77, Fs5 = 78, G5 = 79, Gs5 = 80, A5 = 81,
              As5 = 82, B5 = 83;
constexpr int C6 = 84, Cs6 = 85, D6 = 86, Ds6 = 87, E6 = 88, F6 = 89, Fs6 = 90, G6 = 91, Gs6 = 92, A6 = 93,
              As6 = 94, B6 = 95;
constexpr int C7 = 96, Cs7 = 97, D7 = 98, Ds7 = 99, E7 = 100, F7 = 101, Fs7 = 102, G7 = 103, Gs7 = 104,
              A7 = 105, As7 = 106, B7 = 107;

}  // namespace soundgen::notes
