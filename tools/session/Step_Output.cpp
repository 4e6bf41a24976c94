// Session steps that record: shot, sheet, wav and frames.
#include <cstdio>
#include <string>

#include "platform/audio/SoundDevice.h"
#include "platform/display/Renderer.h"
#include "platform/display/TextField.h"
#include "platform/host/Host.h"
#include "session/Session.h"

namespace session {
namespace {

std::string NoCheck(const Args&) { return {}; }

// The path is fixed before the host is chosen, so both branches write to the same place. An empty
// result means success; other text is the reason for the failure.
std::string Shot(Session& s, const Args& a) {
  const std::filesystem::path path = s.OutPath(a[0]);
  // On the window the picture is the real screen.
  if (s.window) return Session::RunProgram({"import", "-window", "root", path.string()});
  if (!s.host().stage().writePNG(path.string())) return "could not write " + path.string();
  return {};
}

// Every k-th frame since the last sheet, with its tick, in rows of eight.
std::string Sheet(Session& s, const Args& a) {
  // The step's check has held K to 1..100000, so the dereference is valid and the loop below can't
  // stall on a stride of zero. K = 3 over 8 frames picks frames 0, 3 and 6.
  const int64_t k = a.size() > 1 ? *ToInt(a[1]) : 1;
  // These point into s.sheetFrames, which must not change until the last picture has been copied.
  std::vector<const Session::Thumb*> picked;
  for (size_t i = 0; i < s.sheetFrames.size(); i += static_cast<size_t>(k))
    picked.push_back(&s.sheetFrames[i]);
  if (picked.empty()) return "no frames since the last sheet";
  constexpr int kCols = 8, kLabel = 18, kGap = 4;
  const int cellW = Session::kThumbW + kGap, cellH = Session::kThumbH + kLabel + kGap;
  // Rounds up, so a part-filled row still gets its space: 17 pictures give (17 + 7) / 8 = 3 rows.
  const int rows = static_cast<int>((picked.size() + kCols - 1) / kCols);
  // Each cell carries the gap on its right and bottom; the one extra kGap supplies the left and
  // top margins.
  plat::Bitmap sheet(kCols * cellW + kGap, rows * cellH + kGap, false, 0xFF202020);
  plat::TextField label;
  plat::TextFormat f;
  f.font = "Font20";
  f.size = 12;
  f.color = 0xffffff;
  label.setDefaultFormat(f);
  label.setSize(Session::kThumbW, kLabel);
  for (size_t i = 0; i < picked.size(); ++i) {
    // Fills left to right, then down: picture 9 lands in column 1 of row 1.
    const int x = kGap + static_cast<int>(i % kCols) * cellW, y = kGap + static_cast<int>(i / kCols) * cellH;
    sheet.copyPixels(picked[i]->picture, picked[i]->picture.rect(), x, y + kLabel);
    label.setText("tick " + std::to_string(picked[i]->tick));
    plat::Renderer::Draw(sheet, label, plat::Matrix::Translate(x, y));
  }
  // The frames are dropped before the write, so the next sheet starts afresh even when this one
  // can't be written.
  s.sheetFrames.clear();
  const std::filesystem::path path = s.OutPath(a[0]);
  if (!sheet.writePNG(path.string())) return "could not write " + path.string();
  return {};
}

std::string Wav(Session& s, const Args& a) {
  // Skipping returns success, so the same list of steps can run on the window too.
  if (s.window) {
    std::fprintf(stderr, "session: wav is skipped on the window\n");
    return {};
  }
  // An open recording is finished first, whether the argument is a new file or "off", and a failed
  // close ends the step before anything new is opened. "off" with nothing open succeeds.
  if (s.wav.IsOpen() && !s.wav.Close()) return "could not finish " + s.wavPath;
  if (a[0] == "off") return {};
  s.wavPath = s.OutPath(a[0]).string();
  if (!s.wav.Open(s.wavPath, plat::SoundDevice::kRate, 2)) return "could not write " + s.wavPath;
  return {};
}

std::string Frames(Session& s, const Args& a) {
  if (a[0] == "off") {
    s.framesDir.reset();
    return {};
  }
  // OutPath gets a made-up file inside the directory and parent_path takes it off again, which
  // leaves the directory itself.
  const std::filesystem::path dir = s.OutPath(a[0] + "/x").parent_path();
  // With an error code the test doesn't throw; an error reads as "not a directory". framesDir is
  // set only after the test passes, so a failure leaves the earlier setting in place.
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return "could not make " + dir.string();
  s.framesDir = dir;
  return {};
}

}  // namespace

SESSION_STEP(shot, "shot FILE", 1, 1, NoCheck, Shot);
SESSION_STEP(
    sheet, "sheet FILE [K]", 1, 2,
    [](const Args& a) { return a.size() > 1 ? CheckInt("K", a[1], 1, 100000) : std::string(); }, Sheet);
// sheet pause and sheet resume: the ticks between keep no frames for the
// next sheet (its tick labels show the gap).
static const StepRegistration sessionStep_sheet_pause({"sheet pause", "sheet pause", 0, 0, NoCheck,
                                                       [](Session& s, const Args&) {
                                                         // Only the flag changes: frames already kept stay
                                                         // for the next sheet.
                                                         s.sheetPaused = true;
                                                         return std::string();
                                                       }});
static const StepRegistration sessionStep_sheet_resume({"sheet resume", "sheet resume", 0, 0, NoCheck,
                                                        [](Session& s, const Args&) {
                                                          s.sheetPaused = false;
                                                          return std::string();
                                                        }});
SESSION_STEP(wav, "wav FILE|off", 1, 1, NoCheck, Wav);
SESSION_STEP(frames, "frames DIR|off", 1, 1, NoCheck, Frames);

}  // namespace session
