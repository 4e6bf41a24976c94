// "Sound_GameBG": driving electro-rock at 140 beats a minute in A minor,
// 24 bars (41 s): four-on-the-floor drums, an octave-jumping bass, pumping
// pads and a sixteenth-note arpeggio. A: the groove over Am-F-C-G; B: a saw
// lead takes the tune; C: Dm-Am-F-G, Dm-Am-F-E climbs higher and a snare
// roll throws back to the top.
#include "Music.h"
#include "Notes.h"
#include "Recipes.h"

namespace soundgen {
namespace {

using namespace notes;

// The root feeds the bass only. Voicing and arp hold absolute pitches, and arp needs four entries
// because the pattern indexes 0 to 3.
struct Chord {
  int root;
  std::vector<int> voicing;  // pad
  std::vector<int> arp;      // four arpeggio notes, low to high
};

}  // namespace

// Lays the backing over every bar from one chord table, adds the lead from the ninth bar, then the
// drums, and hands the finished Song to RenderSong. The rate passed there must match this recipe's
// entry in AllRecipes, which is what the WAV header is given.
Buffer RaceMusic() {
  const Chord Am{A2, {A3, C4, E4}, {A4, C5, E5, A5}}, F{F2, {A3, C4, F4}, {F4, A4, C5, F5}},
      C{C3, {G3, C4, E4}, {G4, C5, E5, G5}}, G{G2, {G3, B3, D4}, {G4, B4, D5, G5}},
      Dm{D3, {A3, D4, F4}, {F4, A4, D5, F5}}, E{E2, {Gs3, B3, E4}, {Gs4, B4, E5, Gs5}};
  // One chord per bar, so its length, s.bars and the bar loops have to change together. The
  // closing E major, with its G sharp, pulls back to the A minor at the top.
  const Chord* chords[24] = {&Am, &F, &C, &G, &Am, &F,  &C, &G, &Am, &F,  &C, &G,
                             &Am, &F, &C, &G, &Dm, &Am, &F, &G, &Dm, &Am, &F, &E};

  Song s;
  s.bpm = 140;
  s.bars = 24;
  // Three sixteenths, so echoes of the arpeggio fall on its own grid.
  s.echoBeats = 0.75;
  s.echoFeedback = 0.32;
  s.roomSize = 0.55;
  s.duckDepth = 0.35;
  s.drumGain = 0.62;
  s.drumRoomSend = 0.06;

  Track lead = NewTrack(Instrument::SawLead, 0.34, 0.25, 0.2);
  Track pad = NewTrack(Instrument::Pad, 0.24, 0, 0.35, true);
  Track bass = NewTrack(Instrument::DriveBass, 0.5, 0, 0);
  Track arp = NewTrack(Instrument::Pluck, 0.24, 0.3, 0.2, true);

  static const int order[16] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 2, 3, 2, 1};
  for (int bar = 0; bar < 24; ++bar) {
    const Chord& c = *chords[bar];
    const double b = bar * 4;
    // Root 0 because the voicing is already absolute. The pad's release carries it over the short
    // gap into the next chord.
    AddChord(pad, b, 3.95, 0, c.voicing, 0.9);
    for (int k = 0; k < 8; ++k) {
      const bool up = k % 2 == 1;
      // Eighths alternate between the root and a softer octave above; 0.4 of each half beat
      // sounds, which keeps them detached.
      bass.notes.push_back(Note{b + 0.5 * k, 0.4, c.root + (up ? 12 : 0), up ? 0.8 : 1.0});
    }
    const bool leadSection = bar >= 8;
    for (int k = 0; k < 16; ++k) {
      // Accents each beat, and drops by a quarter under the lead: 0.9 becomes 0.675 and 0.6
      // becomes 0.45.
      const double vel = (k % 4 == 0 ? 0.9 : 0.6) * (leadSection ? 0.75 : 1.0);
      arp.notes.push_back(Note{b + 0.25 * k, 0.2, c.arp[static_cast<std::size_t>(order[k])], vel});
    }
  }

  // B: bars 9-16.
  // The tune's first two bars, played at bars 9 and 13.
  auto themeOpening = [&lead](int bar) {
    AddBar(lead, bar,
           {{0, 0.5, A4},
            {0.5, 0.5, C5},
            {1, 0.5, E5},
            {1.5, 1, A5},
            {2.5, 0.5, G5},
            {3, 0.5, E5},
            {3.5, 0.5, C5}});
    AddBar(lead, bar + 1,
           {{0, 0.5, C5}, {0.5, 0.5, F5}, {1, 1, A5}, {2, 0.5, G5}, {2.5, 0.5, F5}, {3, 1, E5}});
  };
  // Bar arguments count from 0, so 8 is the ninth bar.
  themeOpening(8);
  AddBar(
      lead, 10,
      {{0, 0.5, E5}, {0.5, 0.5, G5}, {1, 1, C6}, {2, 0.5, B5}, {2.5, 0.5, G5}, {3, 0.5, E5}, {3.5, 0.5, G5}});
  AddBar(lead, 11, {{0, 1.5, D5}, {1.5, 0.5, B4}, {2, 0.5, D5}, {2.5, 1.5, G5}});
  themeOpening(12);
  AddBar(
      lead, 14,
      {{0, 0.5, E5}, {0.5, 0.5, G5}, {1, 0.5, C6}, {1.5, 0.5, D6}, {2, 1, E6}, {3, 0.5, D6}, {3.5, 0.5, C6}});
  AddBar(lead, 15, {{0, 1.5, B5}, {1.5, 0.5, A5}, {2, 1, G5}, {3, 1, D5}});
  // C: bars 17-24.
  AddBar(lead, 16, {{0, 1, F5}, {1, 0.5, E5}, {1.5, 0.5, D5}, {2, 2, A5}});
  AddBar(lead, 17, {{0, 1, C6}, {1, 0.5, B5}, {1.5, 0.5, A5}, {2, 2, E5}});
  AddBar(lead, 18, {{0, 0.5, F5}, {0.5, 0.5, A5}, {1, 1, C6}, {2, 0.5, A5}, {2.5, 0.5, F5}, {3, 1, C5}});
  AddBar(lead, 19, {{0, 0.5, D5}, {0.5, 0.5, G5}, {1, 1, B5}, {2, 2, D6}});
  AddBar(lead, 20, {{0, 1, D6}, {1, 0.5, C6}, {1.5, 0.5, A5}, {2, 1, F5}, {3, 1, A5}});
  AddBar(lead, 21, {{0, 1.5, E6}, {1.5, 0.5, D6}, {2, 1, C6}, {3, 1, A5}});
  AddBar(lead, 22, {{0, 0.5, A5}, {0.5, 0.5, C6}, {1, 1, F6}, {2, 0.5, E6}, {2.5, 0.5, C6}, {3, 1, A5}});
  AddBar(lead, 23, {{0, 1, Gs5}, {1, 1, B5}, {2, 1, E6}, {3, 0.5, D6}, {3.5, 0.5, B5}});

  for (int bar = 0; bar < 24; ++bar) {
    const double b = bar * 4;
    for (int beat = 0; beat < 4; ++beat) s.drums.push_back(Hit{b + beat, Drum::Kick, 1.0});
    for (double beat : {1.0, 3.0}) {
      s.drums.push_back(Hit{b + beat, Drum::Snare, 0.8});
      s.drums.push_back(Hit{b + beat, Drum::Clap, 0.5});
    }
    for (int k = 0; k < 16; ++k) {
      // The open hat takes the offbeat eighth in place of a closed one.
      if (k % 4 == 2) {
        s.drums.push_back(Hit{b + 0.25 * k, Drum::OpenHat, 0.4});
      } else {
        s.drums.push_back(Hit{b + 0.25 * k, Drum::ClosedHat, k % 2 ? 0.28 : 0.45});
      }
    }
    // Last bars of A and B: four rising snares on the final beat lead into the crashes at beats 32
    // and 64.
    if (bar == 7 || bar == 15) {
      for (int k = 0; k < 4; ++k) s.drums.push_back(Hit{b + 3 + 0.25 * k, Drum::Snare, 0.45 + 0.1 * k});
    }
  }
  for (double at : {0.0, 32.0, 64.0}) s.drums.push_back(Hit{at, Drum::Crash, 0.55});
  // The roll back to the top.
  for (int k = 0; k < 8; ++k) s.drums.push_back(Hit{92 + 2 + 0.25 * k, Drum::Snare, 0.35 + 0.07 * k});
  s.drums.push_back(Hit{92 + 2, Drum::Tom, 0.7});
  s.drums.push_back(Hit{92 + 3, Drum::Tom, 0.7});

  // The tracks are copied here, so notes have to be added before this line.
  s.tracks = {lead, pad, bass, arp};
  return RenderSong(s, 22050);
}

}  // namespace soundgen
