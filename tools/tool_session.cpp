// session: drives the game through a script of steps, one a line, and
// records what it shows and plays.
//
//   session SCRIPT|-e 'STEP; STEP ...' [--data DIR] [--out DIR] [--window]
//
//   SCRIPT       a file of steps (tools/sessions/); '#' starts a comment
//   -e STEPS     the steps on the command line, separated by ';'
//   --data DIR   the save slot's folder (default: a new empty one, removed after)
//   --out DIR    where outputs with relative names go (default: .)
//   --window     on the window host: clicks are real pointer events (xdotool)
//                and shots are screenshots of the screen (import); no wav
//
// The game starts as the game's main starts it. Every step is checked before
// the first tick: an unknown step or a bad argument stops with exit 2,
// naming file, line and reason; a step that fails stops with exit 1, naming
// its line. Run `session --steps` for the list of steps and `set` names.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "career/SaveData.h"
#include "frame/EmbeddedDocument.h"
#include "platform/audio/SoundDevice.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/WindowHost.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/LocalStore.h"
#include "race/Main.h"
#include "session/Session.h"

using namespace session;

namespace {

struct Line {
  std::string file;
  int number = 0;
  Args words;  // the step's name, then its arguments
};

struct Options {
  std::string script, inline_, data, out = ".";
  bool window = false, listSteps = false;
};

void Usage() {
  std::fprintf(stderr,
               "usage: session SCRIPT|-e 'STEP; ...' [--data DIR] [--out DIR] [--window]\n"
               "       session --steps\n");
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    if (a == "-e") {
      if (!value(o.inline_)) return false;
    } else if (a == "--data") {
      if (!value(o.data)) return false;
    } else if (a == "--out") {
      if (!value(o.out)) return false;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--steps") {
      o.listSteps = true;
    } else if (!a.empty() && a[0] != '-' && o.script.empty()) {
      o.script = a;
    } else {
      return false;
    }
  }
  return o.listSteps || (o.script.empty() != o.inline_.empty());
}

// The words of a line: blanks part them, double quotes hold a word with
// blanks ("Total Laps Completed"), '#' outside quotes starts a comment.
// None for a quote left open.
std::optional<Args> Words(const std::string& text) {
  Args w;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : text) {
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"') {
      quoted = inWord = true;
    } else if (c == '#') {
      break;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      if (inWord) w.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) return std::nullopt;
  if (inWord) w.push_back(std::move(word));
  return w;
}

// The steps of the script, or a message naming file, line and reason.
bool ReadSteps(const Options& o, std::vector<Line>& lines, std::string& error) {
  std::vector<std::pair<int, std::string>> raw;
  std::string file = o.script;
  if (!o.inline_.empty()) {
    file = "-e";
    std::istringstream in(o.inline_);
    int n = 0;
    for (std::string part; std::getline(in, part, ';');) raw.emplace_back(++n, part);
  } else {
    std::ifstream in(o.script);
    if (!in) {
      error = o.script + ": cannot read the script";
      return false;
    }
    int n = 0;
    for (std::string text; std::getline(in, text);) raw.emplace_back(++n, text);
  }
  for (auto& [number, text] : raw) {
    const std::string where = file + ":" + std::to_string(number) + ": ";
    std::optional<Args> split = Words(text);
    if (!split) {
      error = where + "a quote is left open";
      return false;
    }
    Args words = std::move(*split);
    if (words.empty()) continue;
    // A two-word step ("drive off") goes before its first word's step.
    if (words.size() > 1 && StepTable::Find(words[0] + " " + words[1])) {
      words[0] += " " + words[1];
      words.erase(words.begin() + 1);
    }
    const StepDef* def = StepTable::Find(words[0]);
    if (!def) {
      error = where + "unknown step \"" + words[0] + "\" (session --steps lists them)";
      return false;
    }
    const Args args(words.begin() + 1, words.end());
    if (args.size() < def->minArgs || args.size() > def->maxArgs) {
      error = where + "usage: " + def->usage;
      return false;
    }
    if (std::string why = def->check(args); !why.empty()) {
      error = where + words[0] + ": " + why;
      return false;
    }
    lines.push_back({file, number, std::move(words)});
  }
  return true;
}

void ListSteps() {
  std::printf("steps:\n");
  for (const StepDef& d : StepTable::All()) std::printf("  %s\n", d.usage.c_str());
  std::printf("names of set:\n");
  for (const Setting& s : SettingTable::All()) std::printf("  %-12s %s\n", s.name.c_str(), s.meaning.c_str());
}

int Run(const Options& o, const std::vector<Line>& lines) {
  Session s;
  s.window = o.window;
  s.out = o.out;
  for (const Line& line : lines) s.recordSheet = s.recordSheet || line.words[0] == "sheet";
  std::error_code ec;
  std::filesystem::create_directories(s.out, ec);

  std::string tempData;
  if (!o.data.empty()) {
    plat::LocalStore::SetFolder(o.data);
  } else {
    std::string tmpl = (std::filesystem::temp_directory_path() / "torvane-session-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
      std::fprintf(stderr, "session: no temporary folder for the save slot\n");
      return 1;
    }
    tempData = tmpl;
    plat::LocalStore::SetFolder(tempData);
  }
  if (!torvane::SaveData::ClaimFolder().empty()) return 1;  // another game holds the folder

  if (o.window) {
    std::string error;
    s.windowHost = plat::WindowHost::Create("torvane", &error);
    if (!s.windowHost) {
      std::fprintf(stderr, "session: no window: %s\n", error.c_str());
      return 1;
    }
    plat::SoundDevice::OpenDefault();
  } else {
    s.headless = std::make_unique<plat::HeadlessHost>();
    plat::UrlOpener::SetLogOnly(true);
    plat::SoundDevice::OpenOffline([&s](const float* frames, int n) {
      if (s.wav.IsOpen()) s.wav.Write(frames, static_cast<size_t>(n));
    });
  }

  int rc = 0;
  try {
    s.game = torvane::Main::Launch(s.host());
    for (const Line& line : lines) {
      const StepDef* def = StepTable::Find(line.words[0]);
      const Args args(line.words.begin() + 1, line.words.end());
      const std::string why = def->run(s, args);
      if (!why.empty()) {
        std::fprintf(stderr, "%s:%d: %s: %s\n", line.file.c_str(), line.number, line.words[0].c_str(),
                     why.c_str());
        rc = 1;
        break;
      }
      if (s.host().quitRequested()) break;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "session: stopped: %s\n", e.what());
    rc = 1;
  }
  if (s.wav.IsOpen() && !s.wav.Close()) {
    std::fprintf(stderr, "session: could not finish %s\n", s.wavPath.c_str());
    rc = 1;
  }
  std::printf("session: %llu ticks\n", static_cast<unsigned long long>(s.Ticks()));
  s.game.reset();
  plat::SoundDevice::Close();
  plat::UrlOpener::SetLogOnly(false);
  s.headless.reset();
  s.windowHost.reset();
  if (!tempData.empty()) std::filesystem::remove_all(tempData, ec);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    Usage();
    return 2;
  }
  if (o.listSteps) {
    ListSteps();
    return 0;
  }
  std::vector<Line> lines;
  std::string error;
  if (!ReadSteps(o, lines, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  return Run(o, lines);
}
