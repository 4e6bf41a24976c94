/*
 * Resolves a sound name to a playable Sound, parsing each embedded WAV once for a given content.
 * Find builds the path, gets the bytes from Embedded and parses them only if the cached entry no
 * longer matches; Has goes through Find, so it too may parse and log. The cache is one map shared
 * by all callers with no lock around it, so calls must not overlap between threads.
 */
#include "platform/audio/SoundLibrary.h"

#include <cstdint>
#include <map>

#include "platform/audio/WavReader.h"
#include "platform/base/DebugLog.h"
#include "platform/base/Embedded.h"

namespace plat {
namespace {

constexpr std::string_view kPrefix = "assets/sounds/";
constexpr std::string_view kSuffix = ".wav";

// A read file, remembered with the bytes it came from so that a test's
// override of the file is read afresh.
struct Entry {
  const char* bytes = nullptr;
  std::size_t size = 0;
  uint64_t hash = 0;
  std::shared_ptr<const SoundSamples> samples;  // none: the file is broken
};

std::map<std::string, Entry, std::less<>>& Cache() {
  static std::map<std::string, Entry, std::less<>> cache;
  return cache;
}

uint64_t Hash(std::string_view bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace

std::string SoundLibrary::PathOf(std::string_view name) {
  return std::string(kPrefix) + std::string(name) + std::string(kSuffix);
}

std::shared_ptr<Sound> SoundLibrary::Find(std::string_view name) {
  const std::optional<std::string_view> bytes = Embedded::Find(PathOf(name));
  if (!bytes) return nullptr;
  auto& cache = Cache();
  auto it = cache.find(name);
  // The hash catches a replacement of equal length at the same address. It covers the whole file,
  // so even a cache hit reads every byte.
  if (it == cache.end() || it->second.bytes != bytes->data() || it->second.size != bytes->size() ||
      it->second.hash != Hash(*bytes)) {
    // A file that fails to parse is cached as well, with null samples, so its error is logged once
    // for that content and not at each lookup.
    Entry e{bytes->data(), bytes->size(), Hash(*bytes), nullptr};
    std::string error;
    if (auto samples = WavReader::Read(*bytes, error)) {
      e.samples = std::make_shared<const SoundSamples>(std::move(*samples));
    } else {
      DebugLog::Write("sound library: " + PathOf(name) + ": " + error);
    }
    it = cache.insert_or_assign(std::string(name), std::move(e)).first;
  }
  if (!it->second.samples) return nullptr;
  return std::make_shared<Sound>(it->second.samples);
}

bool SoundLibrary::Has(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string> SoundLibrary::Names() {
  std::vector<std::string> names;
  for (std::string_view path : Embedded::List(kPrefix)) {
    // Strictly longer, so a bare "assets/sounds/.wav" yields no empty name.
    // "assets/sounds/hit.wav" has 21 characters; less 14 and 4, three remain: "hit".
    if (path.size() > kPrefix.size() + kSuffix.size() && path.ends_with(kSuffix)) {
      names.emplace_back(path.substr(kPrefix.size(), path.size() - kPrefix.size() - kSuffix.size()));
    }
  }
  return names;
}

}  // namespace plat
