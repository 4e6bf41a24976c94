/*
 * Keeps named save slots as JSON files in one folder. Opening a slot streams its file into a
 * StoreValue; changes are made in memory and mark the slot dirty; a flush turns the value back
 * into text and replaces the file by way of a temporary one. A file that cannot be parsed is moved
 * aside, and one that cannot be opened or moved leaves an empty slot that refuses to save. The
 * folder override, the held lock and the write hook are shared by the whole process. Open does not
 * take the lock, so ClaimFolder comes first where the folder must be guarded.
 */
#include "platform/store/LocalStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/DebugLog.h"

namespace plat {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMaxFileBytes = 16u << 20;  // a save is a few KB
constexpr std::size_t kMaxDepth = 64;
constexpr std::size_t kMaxKeys = 10000;  // a save holds about 40
// WriteFile writes in pieces of this size so the write hook also runs part way through: 10000
// bytes take at least three writes.
constexpr std::size_t kChunk = 4096;

std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

// The lock file this process holds, and its descriptor (-1 for none).
struct HeldLock {
  std::string path;
  int fd = -1;
};

HeldLock& Held() {
  static HeldLock held;
  return held;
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

// Slot names become file names, so slashes and a leading dot are refused to keep the file inside
// the folder. The 200-byte cap leaves room for .json and the longest aside suffix, 29 bytes
// together, under the usual 255-byte limit on a file name.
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
    // A whole real such as 3.0 is written with its decimal point, so it comes back as a Real and
    // not an Int.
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
      // Field names are unique, so each is appended without a search.
      Json o = Json::object();
      Json::object_t& fields = o.get_ref<Json::object_t&>();
      // ordered_json holds an object as a vector of pairs, which is why these vector calls work
      // and why fields keep their order in the file.
      fields.reserve(v.AsObject()->size());
      for (const StoreValue::Field& f : *v.AsObject()) fields.emplace_back(f.name, ToJson(f.value));
      return o;
    }
  }
  return nullptr;
}

// Bytes outside printable ASCII as \xNN, so a bad file cannot put raw or
// control bytes on the terminal.
std::string Printable(std::string_view s) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7f) {
      out.push_back(ch);
    } else {
      out += "\\x";
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

// Builds a StoreValue straight from the parser's events: every value is
// appended once, so a document loads in time linear in its size. Duplicate
// keys keep the first key's place and the last value, as a map would.
class SlotReader {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  bool null() { return Put(StoreValue()); }
  bool boolean(bool b) { return Put(StoreValue(b)); }
  bool number_integer(number_integer_t i) {
    // The parser sends numbers without a minus sign to number_unsigned, so this sees the negative
    // ones: -2147483648 passes, one less is refused.
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
      return Fail("an integer outside 32 bits");
    return Put(StoreValue(static_cast<int32_t>(i)));
  }
  bool number_unsigned(number_unsigned_t u) {
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      return Fail("an integer outside 32 bits");
    return Put(StoreValue(static_cast<int32_t>(u)));
  }
  bool number_float(number_float_t d, const string_t&) {
    if (!std::isfinite(d)) return Fail("a number out of range");
    return Put(StoreValue(static_cast<double>(d)));
  }
  bool string(string_t& s) { return Put(StoreValue(std::move(s))); }
  bool binary(binary_t&) { return Fail("a value of an unknown kind"); }
  bool start_object(std::size_t) { return Open(StoreValue::MakeObject()); }
  bool key(string_t& k) {
    stack_.back().key = std::move(k);
    if (++keys_ > kMaxKeys) return Fail("more than " + std::to_string(kMaxKeys) + " keys");
    return true;
  }
  bool end_object() {
    RemoveDuplicateKeys(*stack_.back().value.AsObject());
    return Close();
  }
  bool start_array(std::size_t) { return Open(StoreValue::MakeArray()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    if (e.id == 406) return Fail("a number beyond the range of a real");  // 1e400
    error_ = std::string("not valid JSON (") + e.what() + ")";
    return false;
  }

  // The document, or none with the reason in error().
  std::optional<StoreValue>& result() { return root_; }
  const std::string& error() const { return error_; }

 private:
  struct Level {
    StoreValue value;
    std::string key;  // the key of the value being read, in an object
  };

  bool Open(StoreValue container) {
    if (stack_.empty() && !container.IsObject()) return Fail("the document is not an object of keys");
    // The root and 64 levels inside it pass; the next one is refused. The bound also limits how
    // deep ToJson recurses on data that was loaded.
    if (stack_.size() > kMaxDepth) return Fail("values nested too deeply");
    stack_.push_back(Level{std::move(container), {}});
    return true;
  }
  bool Close() {
    // Taken off the stack before Put, so the finished container is stored in its parent, or
    // becomes the root when no level is left.
    StoreValue done = std::move(stack_.back().value);
    stack_.pop_back();
    return Put(std::move(done));
  }
  bool Put(StoreValue v) {
    if (stack_.empty()) {
      if (!v.IsObject()) return Fail("the document is not an object of keys");
      root_ = std::move(v);
      return true;
    }
    Level& top = stack_.back();
    if (StoreValue::Object* o = top.value.AsObject()) {
      o->push_back(StoreValue::Field{std::move(top.key), std::move(v)});
    } else {
      top.value.AsArray()->push_back(std::move(v));
    }
    return true;
  }
  bool Fail(const std::string& why) {
    error_ = why;
    std::string where;
    // Spells the path from the open levels. For {"a": [1, 5000000000]} the root gives a and the
    // array, with one element stored, gives [1], so the error ends in "at a[1]".
    for (const Level& l : stack_) {
      if (l.value.IsObject()) {
        if (!where.empty()) where += '.';
        where += l.key;
      } else {
        where += '[';
        where += std::to_string(l.value.AsArray()->size());
        where += ']';
      }
    }
    if (!where.empty()) {
      error_ += " at ";
      error_ += where;
    }
    return false;
  }
  static void RemoveDuplicateKeys(StoreValue::Object& o) {
    if (o.size() < 2) return;
    // The views point into the names in o, so while this map is in use only values may be moved,
    // not names.
    std::unordered_map<std::string_view, std::size_t> first;  // name -> its first field
    first.reserve(o.size());
    std::vector<char> keep(o.size());
    bool duplicates = false;
    for (std::size_t i = 0; i < o.size(); ++i) {
      keep[i] = first.try_emplace(o[i].name, i).second;
      duplicates = duplicates || !keep[i];
    }
    if (!duplicates) return;
    for (std::size_t i = 0; i < o.size(); ++i) {
      // Runs forwards, so the last value wins: a:1, b:2, a:3 becomes a:3, b:2.
      if (!keep[i]) o[first[o[i].name]].value = std::move(o[i].value);  // names stay put
    }
    StoreValue::Object kept;
    kept.reserve(first.size());
    for (std::size_t i = 0; i < o.size(); ++i) {
      if (keep[i]) kept.push_back(std::move(o[i]));
    }
    o = std::move(kept);
  }

  std::vector<Level> stack_;
  std::optional<StoreValue> root_;
  std::size_t keys_ = 0;
  std::string error_;
};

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
    // lstat does not follow links, so a dangling link also counts as a taken name; rename would
    // silently replace it. A second file moved aside in the same second gets -1 added.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) continue;
    if (::rename(path.c_str(), to.c_str()) == 0) return to;
    return std::nullopt;
  }
  return std::nullopt;
}

// The file's bytes; none with the reason when a read fails or the file holds
// more than limit bytes (it may grow after its size was checked).
std::optional<std::string> ReadAtMost(int fd, std::size_t limit, std::string* error) {
  std::string text;
  char buf[65536];
  while (text.size() <= limit) {
    // Asks for up to one byte past the limit, which tells a file of exactly limit bytes from a
    // longer one. With a limit of 10, a 12-byte file stops at 11 and is refused.
    const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit + 1 - text.size()));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = std::string("a read failed: ") + std::strerror(errno);
      return std::nullopt;
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  if (text.size() > limit) {
    *error = "the file is too large";
    return std::nullopt;
  }
  return text;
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
    // Signal 0 only tests whether the process exists. A file with our own pid is taken as left by
    // an earlier process that had the same number, and a name with no number reads as 0; both are
    // removed.
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) == 0) continue;  // still writing
    std::error_code rm;
    fs::remove(it->path(), rm);
  }
}

}  // namespace

// The number of bytes Flush would write, found by serialising everything, so a call costs as much
// as a save without the disk. An empty slot counts as 0 although its file would not be empty.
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

// A clean slot succeeds without touching the disk. dirty_ is cleared only after the file is in
// place, so a failed save is tried again by the next Flush.
bool StoreSlot::Flush() {
  failure_ = 0;
  if (!dirty_) return true;
  if (path_.empty()) {
    Report("Save slot \"" + name_ +
           "\" is not written: its file could not be opened or read at start and is left as it is.");
    failure_ = unwritable_;
    return false;
  }
  failure_ = LocalStore::WriteFile(path_, LocalStore::Serialise(data_));
  if (failure_ != 0) return false;
  dirty_ = false;
  return true;
}

std::string StoreSlot::LastFailure() const {
  switch (failure_) {
    case 0:
      return {};
    case ENOSPC:
    // EFBIG can arrive as an error only because ClaimFolder ignores SIGXFSZ; by default that
    // signal ends the process.
    case EFBIG:
    case EDQUOT:
      return "the disk is full";
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
      return "the save folder cannot be written";
    default:
      return "the save file could not be written";
  }
}

void LocalStore::SetFolder(std::string folder) { FolderOverride() = std::move(folder); }

std::string LocalStore::Folder() {
  if (!FolderOverride().empty()) return FolderOverride();
  // Asked of SDL once and kept, even when it fails: the empty string then makes Open and
  // ClaimFolder refuse. Trailing slashes go because callers add their own.
  static const std::string pref = [] {
    char* p = SDL_GetPrefPath("", "torvane");
    std::string s = p ? p : "";
    SDL_free(p);
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  }();
  return pref;
}

LocalStore::Claim LocalStore::ClaimFolder(std::string_view slotName, std::string* why) {
  ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then gives EFBIG
  auto refuse = [&](Claim c, std::string reason) {
    if (why) *why = std::move(reason);
    return c;
  };
  const std::string folder = Folder();
  if (folder.empty() || !PlainFileName(slotName)) return refuse(Claim::Unusable, "no save folder");
  const std::string path = folder + "/" + std::string(slotName) + ".lock";
  HeldLock& held = Held();
  if (held.fd >= 0 && held.path == path) return Claim::Held;
  // Closing the old descriptor releases its lock, so a claim on another folder gives up the first
  // even if the new claim then fails.
  if (held.fd >= 0) ::close(held.fd);
  held = {};
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return refuse(Claim::Unusable, made ? made.message() : std::strerror(errno));
  // A lock file left from before may open even in a folder that takes no new files, yet a save has
  // to create a temporary file there.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    const int err = errno;
    ::close(fd);
    return refuse(Claim::Unusable, std::strerror(err));
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      ::close(fd);
      return refuse(Claim::Busy, "in use by another process");
    }
    // A file system without locks: the folder is used unguarded.
    DebugLog::Write("local store: no lock on " + path + ": " + std::strerror(err));
  }
  // The descriptor stays open because the lock lives with it; the lock file itself remains on disk
  // and means nothing without the lock.
  held = {path, fd};
  return Claim::Held;
}

void LocalStore::SetWriteHook(std::function<void(WriteStage)> hook) { Hook() = std::move(hook); }

std::string LocalStore::Serialise(const StoreValue& data) {
  // Invalid UTF-8 is written as the replacement character; the library's default is to throw,
  // which would stop the save.
  return ToJson(data).dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<StoreValue> LocalStore::Deserialise(std::string_view text, std::string* error) {
  SlotReader reader;
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &reader);
  } catch (const std::exception& e) {  // any failure to read counts as unreadable
    if (error) *error = std::string("not readable (") + e.what() + ")";
    return std::nullopt;
  }
  if (!ok || !reader.result()) {
    if (error) *error = reader.error().empty() ? "not readable" : reader.error();
    return std::nullopt;
  }
  return std::move(reader.result());
}

// Qualified, since a plain Report here would name this same method and recurse for ever.
void LocalStore::Report(const std::string& message) { ::plat::Report(message); }

std::optional<std::string> LocalStore::CopyAside(const StoreSlot& slot) {
  namespace fs = std::filesystem;
  if (slot.path_.empty()) return std::nullopt;
  const std::string base = slot.path_ + ".bad-" + Timestamp();
  for (int n = 0; n < 1000; ++n) {
    const std::string to = n == 0 ? base : base + "-" + std::to_string(n);
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) continue;
    std::error_code ec;
    // The original stays in place. With no options the copy fails rather than overwrite a name
    // taken since the lstat, and it holds the file as it is on disk, not changes still in memory.
    if (!fs::copy_file(slot.path_, to, fs::copy_options::none, ec)) return std::nullopt;
    return to;
  }
  return std::nullopt;
}

// Gives none only for a refused name or when there is no folder. Other troubles still give a slot
// that reads as empty, so the caller can go on without the save.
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

  // Opened without blocking, so a FIFO in the slot's place cannot stall
  // start-up; only a regular file is read, and only when its size is sane.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return slot;  // a first run: no file there
  struct stat st {};
  int err = 0;
  std::string unopened;
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    err = errno;
    unopened = std::strerror(err);
  } else if (!S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    unopened = "not a regular file";
  }
  if (err != 0) {
    if (fd >= 0) ::close(fd);
    Report("Save slot \"" + slot.name_ + "\" could not be opened (" + path + ": " + unopened +
           "); it reads as empty and will not be overwritten.");
    // An empty path_ is what makes Flush refuse, so the file there is not replaced by this slot's
    // empty data.
    slot.path_.clear();
    slot.unwritable_ = err;
    return slot;
  }
  std::string why;
  std::optional<StoreValue> data;
  if (static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
    why = "the file is too large, " + std::to_string(st.st_size) + " bytes";
  } else if (std::optional<std::string> text = ReadAtMost(fd, kMaxFileBytes, &why)) {
    data = LocalStore::Deserialise(*text, &why);
  }
  ::close(fd);
  why = Printable(why);
  if (data) {
    slot.data_ = std::move(*data);
    return slot;
  }
  if (std::optional<std::string> to = MoveAside(path)) {
    // path_ stays set, so the next Flush of changed data writes a new file under the old name.
    slot.movedAside_ = *to;
    Report("Save slot \"" + slot.name_ + "\" could not be read (" + why + "); the file was moved aside to " +
           *to + " and the slot starts empty.");
  } else {
    const int moveErr = errno != 0 ? errno : EIO;
    Report("Save slot \"" + slot.name_ + "\" could not be read (" + why +
           ") nor moved aside; it reads as empty and will not be overwritten.");
    slot.path_.clear();
    slot.unwritable_ = moveErr;
  }
  return slot;
}

int LocalStore::WriteFile(const std::string& path, const std::string& text) {
  // In the same folder as the target, because rename works only within one file system. The pid
  // lets RemoveStaleTemps tell a live writer from a dead one.
  const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
  auto fail = [&](const char* what, int fd) {
    // Saved first, as close, unlink and lstat below may each overwrite it.
    const int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    struct stat st {};
    const bool previous = ::lstat(path.c_str(), &st) == 0;
    Report("Save to " + path + " failed (" + what + ": " + std::strerror(err) + "); " +
           (previous ? "the previous save is kept." : "there is no previous save to keep."));
    return err != 0 ? err : EIO;
  };
  Stage(WriteStage::Begin);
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
  // The data must be on disk before the rename. Otherwise a power cut could leave the slot's name
  // on an empty or partial file with the old save gone.
  if (::fsync(fd) != 0) return fail("fsync", fd);
  Stage(WriteStage::Synced);
  // Passes -1 because a descriptor whose close failed must not be closed again: its number may
  // already belong to another file.
  if (::close(fd) != 0) return fail("close", -1);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", -1);
  Stage(WriteStage::Renamed);
  const std::string dir = std::filesystem::path(path).parent_path().string();
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure from here on is not reported: the new save already has its name.
  if (dfd >= 0) {
    ::fsync(dfd);  // makes the rename itself durable
    ::close(dfd);
  }
  Stage(WriteStage::Done);
  return 0;
}

}  // namespace plat
