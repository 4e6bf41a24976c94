// "Sound_MenuBG": relaxed pop at 96 beats a minute in C major, 16 bars
// (40 s): electric piano and pads, a round bass, a soft lead singing the
// tune, light drums with a shaker. Section A states the tune over
// F-G-Em-Am, section B climbs over Dm7-G7-Cmaj7-Am7 and turns back on G.
#include "Music.h"
#include "Notes.h"
#include "Recipes.h"

namespace soundgen {
namespace {

using namespace notes;

struct Chord {
  int root;                  // bass root
  std::vector<int> voicing;  // pad and piano notes
};

}  // namespace

Buffer MenuMusic() {
  const Chord Fmaj7{F2, {F3, A3, C4, E4}}, G{G2, {G3, B3, D4}}, Em7{E2, {G3, B3, D4, E4}},
      Am{A2, {A3, C4, E4}}, Dm7{D2, {F3, A3, C4, D4}}, G7{G2, {G3, B3, D4, F4}}, Cmaj7{C2, {G3, B3, C4, E4}},
      Am7{A2, {G3, A3, C4, E4}}, Gsus{G2, {G3, C4, D4}};
  const Chord* chords[16] = {&Fmaj7, &G,  &Em7,   &Am,  &Fmaj7, &G,   &Em7,   &Am,
                             &Dm7,   &G7, &Cmaj7, &Am7, &Dm7,   &Em7, &Fmaj7, &Gsus};

  Song s;
  s.bpm = 96;
  s.bars = 16;
  s.echoBeats = 0.75;
  s.echoFeedback = 0.3;
  s.roomSize = 0.7;
  s.duckDepth = 0.12;
  s.drumGain = 0.5;
  s.drumRoomSend = 0.12;

  Track lead = NewTrack(Instrument::SoftLead, 0.5, 0.22, 0.25);
  Track piano = NewTrack(Instrument::ElectricPiano, 0.22, 0.1, 0.3);
  Track pad = NewTrack(Instrument::Pad, 0.2, 0, 0.4, true);
  Track bass = NewTrack(Instrument::RoundBass, 0.6, 0, 0.03);
  Track arp = NewTrack(Instrument::Pluck, 0.14, 0.35, 0.3, true);

  for (int bar = 0; bar < 16; ++bar) {
    const Chord& c = *chords[bar];
    const double b = bar * 4;
    // Pad holds the chord; the piano pushes the offbeats.
    AddChord(pad, b, 3.9, 0, c.voicing, 0.8);
    AddChord(piano, b + 0.5, 0.45, 12, c.voicing, bar >= 8 ? 0.7 : 0.5);
    AddChord(piano, b + 2.5, 0.45, 12, c.voicing, bar >= 8 ? 0.6 : 0.45);
    // Bass: root, a push, the fifth, and an octave pickup.
    const int r = c.root;
    bass.notes.push_back(Note{b, 1.25, r, 1});
    bass.notes.push_back(Note{b + 1.5, 0.45, r, 0.7});
    bass.notes.push_back(Note{b + 2, 0.75, r + 7, 0.85});
    bass.notes.push_back(Note{b + 3, 0.45, r, 0.75});
    bass.notes.push_back(Note{b + 3.5, 0.45, r + 12, 0.7});
    // Arpeggio an octave above the pad.
    static const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int k = 0; k < 8; ++k) {
      const std::vector<int>& v = c.voicing;
      const int note = v[static_cast<std::size_t>(order[k]) % v.size()] + 12;
      arp.notes.push_back(Note{b + 0.5 * k, 0.4, note, k % 2 ? 0.55 : 0.8});
    }
  }
  if (chords[15] == &Gsus) {
    // The last bar resolves the suspension half way.
    pad.notes.erase(pad.notes.end() - 3, pad.notes.end());
    AddChord(pad, 60, 1.9, 0, Gsus.voicing, 0.8);
    AddChord(pad, 62, 1.9, 0, G.voicing, 0.8);
  }

  // The tune. A: bars 1-8.
  AddBar(lead, 0, {{0, 0.5, A4}, {0.5, 0.5, C5}, {1, 1, E5}, {2, 0.5, D5}, {2.5, 0.5, C5}, {3, 1, A4}});
  AddBar(lead, 1, {{0, 0.5, B4}, {0.5, 0.5, D5}, {1, 1.5, G5}, {2.5, 0.5, E5}, {3, 1, D5}});
  AddBar(lead, 2, {{0, 1, G5}, {1, 0.5, E5}, {1.5, 0.5, D5}, {2, 1, B4}, {3, 0.5, D5}, {3.5, 0.5, E5}});
  AddBar(lead, 3, {{0, 1.5, C5}, {1.5, 0.5, B4}, {2, 2, A4}});
  AddBar(lead, 4, {{0, 0.5, A4}, {0.5, 0.5, C5}, {1, 1, E5}, {2, 0.5, D5}, {2.5, 0.5, C5}, {3, 1, A4}});
  AddBar(
      lead, 5,
      {{0, 0.5, B4}, {0.5, 0.5, D5}, {1, 1, G5}, {2, 0.5, A5}, {2.5, 0.5, G5}, {3, 0.5, F5}, {3.5, 0.5, E5}});
  AddBar(lead, 6, {{0, 1, E5}, {1, 0.5, D5}, {1.5, 0.5, E5}, {2, 1, G5}, {3, 0.5, E5}, {3.5, 0.5, D5}});
  AddBar(lead, 7, {{0, 1, C5}, {1, 0.5, B4}, {1.5, 0.5, C5}, {2, 2, A4}});
  // B: bars 9-16, higher and longer.
  AddBar(lead, 8, {{0, 1.5, F5}, {1.5, 0.5, E5}, {2, 1, D5}, {3, 0.5, C5}, {3.5, 0.5, D5}});
  AddBar(lead, 9, {{0, 1, B4}, {1, 0.5, D5}, {1.5, 1.5, G5}, {3, 1, F5}});
  AddBar(lead, 10, {{0, 1.5, E5}, {1.5, 0.5, G5}, {2, 1, B5}, {3, 0.5, A5}, {3.5, 0.5, G5}});
  AddBar(lead, 11, {{0, 2, A5}, {2, 1, E5}, {3, 1, G5}});
  AddBar(lead, 12, {{0, 1, F5}, {1, 1, A5}, {2, 1, C6}, {3, 0.5, A5}, {3.5, 0.5, F5}});
  AddBar(lead, 13, {{0, 1, G5}, {1, 0.5, E5}, {1.5, 0.5, G5}, {2, 1, B5}, {3, 1, G5}});
  AddBar(lead, 14, {{0, 1.5, A5}, {1.5, 0.5, G5}, {2, 0.5, F5}, {2.5, 0.5, E5}, {3, 1, C5}});
  AddBar(lead, 15, {{0, 2, D5}, {3, 0.5, G4}, {3.5, 0.5, B4}});

  // Drums.
  for (int bar = 0; bar < 16; ++bar) {
    const double b = bar * 4;
    s.drums.push_back(Hit{b, Drum::Kick, 0.9});
    s.drums.push_back(Hit{b + 2.5, Drum::Kick, 0.7});
    if (bar % 4 == 3) s.drums.push_back(Hit{b + 3.75, Drum::Kick, 0.5});
    for (double beat : {1.0, 3.0}) {
      s.drums.push_back(Hit{b + beat, Drum::Snare, 0.55});
      s.drums.push_back(Hit{b + beat, Drum::Clap, 0.35});
    }
    for (int k = 0; k < 8; ++k) {
      if (k == 7 && bar % 2 == 1) {
        s.drums.push_back(Hit{b + 3.5, Drum::OpenHat, 0.35});
      } else {
        s.drums.push_back(Hit{b + 0.5 * k, Drum::ClosedHat, k % 2 ? 0.3 : 0.5});
      }
    }
    for (int k = 0; k < 16; ++k) {
      if (k % 2) s.drums.push_back(Hit{b + 0.25 * k, Drum::Shaker, 0.22});
    }
  }
  s.drums.push_back(Hit{0, Drum::Crash, 0.45});
  s.drums.push_back(Hit{32, Drum::Crash, 0.45});
  // Fill into the top of the loop.
  s.drums.push_back(Hit{62, Drum::Tom, 0.6});
  s.drums.push_back(Hit{62.5, Drum::Tom, 0.55});
  for (int k = 0; k < 4; ++k) s.drums.push_back(Hit{63 + 0.25 * k, Drum::Snare, 0.35 + 0.12 * k});

  s.tracks = {lead, piano, pad, bass, arp};
  return RenderSong(s, 22050);
}

}  // namespace soundgen
