#include "platform/store/LocalStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/DebugLog.h"

namespace plat {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxFileBytes = 16u << 20;  // a save is a few KB
constexpr int kMaxDepth = 64;
constexpr std::size_t kChunk = 4096;

std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

std::function<void(LocalStore::WriteStage)>& Hook() {
  static std::function<void(LocalStore::WriteStage)> hook;
  return hook;
}

void Stage(LocalStore::WriteStage s) {
  if (Hook()) Hook()(s);
}

// A message the player should see even without the debug log.
void Report(const std::string& message) {
  DebugLog::Write(message);
  if (!std::getenv("TORVANE_DEBUG")) std::fprintf(stderr, "torvane: %s\n", message.c_str());
}

bool PlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

Json ToJson(const StoreValue& v) {
  switch (v.kind()) {
    case StoreValue::Kind::None:
      return nullptr;
    case StoreValue::Kind::Bool:
      return v.AsBool();
    case StoreValue::Kind::Int:
      return static_cast<int64_t>(v.AsInt());
    case StoreValue::Kind::Real: {
      const double d = v.AsNumber();
      if (!std::isfinite(d)) return nullptr;  // JSON has no NaN or infinity
      return d;
    }
    case StoreValue::Kind::Text:
      return v.AsText();
    case StoreValue::Kind::Array: {
      Json a = Json::array();
      for (const StoreValue& e : *v.AsArray()) a.push_back(ToJson(e));
      return a;
    }
    case StoreValue::Kind::Object: {
      Json o = Json::object();
      for (const StoreValue::Field& f : *v.AsObject()) o[f.name] = ToJson(f.value);
      return o;
    }
  }
  return nullptr;
}

bool FromJson(const Json& j, StoreValue& out, int depth, std::string& where, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why + (where.empty() ? "" : " at " + where);
    return false;
  };
  if (depth > kMaxDepth) return fail("values nested too deeply");
  switch (j.type()) {
    case Json::value_t::null:
      out = StoreValue();
      return true;
    case Json::value_t::boolean:
      out = StoreValue(j.get<bool>());
      return true;
    case Json::value_t::number_integer: {
      const int64_t i = j.get<int64_t>();
      if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        return fail("an integer outside 32 bits");
      out = StoreValue(static_cast<int32_t>(i));
      return true;
    }
    case Json::value_t::number_unsigned: {
      const uint64_t u = j.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return fail("an integer outside 32 bits");
      out = StoreValue(static_cast<int32_t>(u));
      return true;
    }
    case Json::value_t::number_float:
      out = StoreValue(j.get<double>());
      return true;
    case Json::value_t::string:
      out = StoreValue(j.get<std::string>());
      return true;
    case Json::value_t::array: {
      StoreValue::Array a;
      a.reserve(j.size());
      std::size_t k = 0;
      for (const Json& e : j) {
        const std::size_t mark = where.size();
        where += "[" + std::to_string(k++) + "]";
        StoreValue v;
        if (!FromJson(e, v, depth + 1, where, error)) return false;
        where.resize(mark);
        a.push_back(std::move(v));
      }
      out = StoreValue(std::move(a));
      return true;
    }
    case Json::value_t::object: {
      StoreValue o = StoreValue::MakeObject();
      for (auto it = j.begin(); it != j.end(); ++it) {
        const std::size_t mark = where.size();
        where += (where.empty() ? "" : ".") + it.key();
        StoreValue v;
        if (!FromJson(it.value(), v, depth + 1, where, error)) return false;
        where.resize(mark);
        o.Set(it.key(), std::move(v));
      }
      out = std::move(o);
      return true;
    }
    default:
      return fail("a value of an unknown kind");
  }
}

std::string Timestamp() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Moves a bad slot file aside under a name that is not taken yet.
std::optional<std::string> MoveAside(const std::string& path) {
  const std::string base = path + ".bad-" + Timestamp();
  for (int n = 0; n < 1000; ++n) {
    const std::string to = n == 0 ? base : base + "-" + std::to_string(n);
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) continue;
    if (::rename(path.c_str(), to.c_str()) == 0) return to;
    return std::nullopt;
  }
  return std::nullopt;
}

// Temporary files left by a process that died mid-write.
void RemoveStaleTemps(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  const std::string prefix = p.filename().string() + ".tmp-";
  std::error_code ec;
  for (fs::directory_iterator it(p.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) == 0) continue;  // still writing
    std::error_code rm;
    fs::remove(it->path(), rm);
  }
}

}  // namespace

std::size_t StoreSlot::Size() const {
  const StoreValue::Object* o = data_.AsObject();
  if (!o || o->empty()) return 0;
  return LocalStore::Serialise(data_).size();
}

void StoreSlot::Set(std::string_view key, StoreValue value) {
  data_.Set(key, std::move(value));
  dirty_ = true;
}

void StoreSlot::Clear() {
  data_ = StoreValue::MakeObject();
  dirty_ = true;
}

bool StoreSlot::Flush() {
  if (!dirty_) return true;
  if (path_.empty()) {
    Report("Save slot \"" + name_ + "\" is not written: its file could not be read and is left as it is.");
    return false;
  }
  if (!LocalStore::WriteFile(path_, LocalStore::Serialise(data_))) return false;
  dirty_ = false;
  return true;
}

void LocalStore::SetFolder(std::string folder) { FolderOverride() = std::move(folder); }

std::string LocalStore::Folder() {
  if (!FolderOverride().empty()) return FolderOverride();
  static const std::string pref = [] {
    char* p = SDL_GetPrefPath("", "torvane");
    std::string s = p ? p : "";
    SDL_free(p);
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  }();
  return pref;
}

void LocalStore::SetWriteHook(std::function<void(WriteStage)> hook) { Hook() = std::move(hook); }

std::string LocalStore::Serialise(const StoreValue& data) {
  return ToJson(data).dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<StoreValue> LocalStore::Deserialise(std::string_view text, std::string* error) {
  Json j;
  try {
    j = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    if (error) *error = std::string("not valid JSON (") + e.what() + ")";
    return std::nullopt;
  }
  if (!j.is_object()) {
    if (error) *error = "the document is not an object of keys";
    return std::nullopt;
  }
  StoreValue out;
  std::string where;
  if (!FromJson(j, out, 0, where, error)) return std::nullopt;
  return out;
}

std::optional<StoreSlot> LocalStore::Open(std::string_view slotName) {
  if (!PlainFileName(slotName)) {
    DebugLog::Write("local store: refused slot name \"" + std::string(slotName) + "\"");
    return std::nullopt;
  }
  const std::string folder = Folder();
  if (folder.empty()) {
    DebugLog::Write("local store: no data folder");
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string path = folder + "/" + std::string(slotName) + ".json";
  StoreSlot slot{std::string(slotName), path};
  RemoveStaleTemps(path);

  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return slot;  // a first run
  std::ifstream in(path, std::ios::binary);
  if (!in || !S_ISREG(st.st_mode)) {
    Report("Save slot \"" + slot.name_ + "\" could not be opened (" + path +
           "); it reads as empty and will not be overwritten.");
    slot.path_.clear();
    return slot;
  }
  std::string text;
  std::string why;
  std::ostringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  std::optional<StoreValue> data;
  if (text.size() > kMaxFileBytes) {
    why = "the file is too large";
  } else {
    data = Deserialise(text, &why);
  }
  if (data) {
    slot.data_ = std::move(*data);
    return slot;
  }
  if (std::optional<std::string> to = MoveAside(path)) {
    Report("Save slot \"" + slot.name_ + "\" could not be read (" + why + "); the file was moved aside to " +
           *to + " and the slot starts empty.");
  } else {
    Report("Save slot \"" + slot.name_ + "\" could not be read (" + why +
           ") nor moved aside; it reads as empty and will not be overwritten.");
    slot.path_.clear();
  }
  return slot;
}

bool LocalStore::WriteFile(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
  auto fail = [&](const char* what, int fd) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    Report("Save to " + path + " failed (" + what + ": " + std::strerror(err) +
           "); the previous save is kept.");
    return false;
  };
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("open", -1);
  Stage(WriteStage::TempOpened);
  std::size_t done = 0;
  while (done < text.size()) {
    const std::size_t n = std::min(kChunk, text.size() - done);
    const ssize_t w = ::write(fd, text.data() + done, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return fail("write", fd);
    }
    done += static_cast<std::size_t>(w);
    Stage(WriteStage::PartWritten);
  }
  if (::fsync(fd) != 0) return fail("fsync", fd);
  Stage(WriteStage::Synced);
  if (::close(fd) != 0) return fail("close", -1);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", -1);
  Stage(WriteStage::Renamed);
  const std::string dir = std::filesystem::path(path).parent_path().string();
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);  // makes the rename itself durable
    ::close(dfd);
  }
  Stage(WriteStage::Done);
  return true;
}

}  // namespace plat
