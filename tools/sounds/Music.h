#pragma once
// A tiny sequencer for the two pieces of music: tracks of notes played by
// synthesised instruments, a drum kit, sends to an echo and a room, and a
// master bus. Songs render as a seamless loop: note tails and effect tails
// wrap round from the end into the start.
#include <initializer_list>
#include <vector>

#include "Dsp.h"

namespace soundgen {

enum class Instrument { SoftLead, SawLead, Pluck, Pad, RoundBass, DriveBass, ElectricPiano, Bell };
enum class Drum { Kick, Snare, Clap, ClosedHat, OpenHat, Crash, Shaker, Tom };

struct Note {
  double beat;    // start, in beats from the start of the piece
  double length;  // beats
  int pitch;      // MIDI note number
  double velocity = 1;
};

struct Track {
  Instrument instrument = Instrument::Pluck;
  double gain = 1;
  double echoSend = 0;  // to the tempo echo
  double roomSend = 0;  // to the reverb
  bool duck = false;    // pumps under the kick
  std::vector<Note> notes;
};

// A note inside one 4/4 bar: start and length in beats from the bar's start.
struct BarNote {
  double at, len;
  int pitch;
};

// Adds a bar's notes to a track; bar 0 starts at beat 0.
inline void AddBar(Track& t, int bar, std::initializer_list<BarNote> notes, double vel = 1) {
  for (const BarNote& n : notes) t.notes.push_back(Note{bar * 4 + n.at, n.len, n.pitch, vel});
}

struct Hit {
  double beat;
  Drum drum;
  double velocity = 1;
};

struct Song {
  double bpm = 120;
  int bars = 16;
  int beatsPerBar = 4;
  std::vector<Track> tracks;
  std::vector<Hit> drums;
  double drumGain = 1;
  double drumRoomSend = 0.1;
  double echoBeats = 0.75;  // echo delay
  double echoFeedback = 0.35;
  double roomSize = 0.6;
  double duckDepth = 0.3;
};

// The whole piece as one loop, peak-normalised.
Buffer RenderSong(const Song& song, int rate);

inline Track NewTrack(Instrument in, double gain, double echoSend, double roomSend, bool duck = false) {
  Track t{};
  t.instrument = in;
  t.gain = gain;
  t.echoSend = echoSend;
  t.roomSend = roomSend;
  t.duck = duck;
  return t;
}

// Helpers for writing the pieces: a chord's notes from a root and intervals.
void AddChord(Track& t, double beat, double length, int root, const std::vector<int>& intervals,
              double velocity = 1);

}  // namespace soundgen
