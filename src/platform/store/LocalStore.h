#pragma once
// The local key-value store: named plain values kept under a slot name
// across runs. Each slot is one JSON file, "<slot>.json", in the user's data
// folder. A write goes to a temporary file that is flushed to disk and then
// renamed over the old file, so an interrupted write leaves the previous slot
// intact. A file that does not parse, or holds a value the store cannot keep
// (an integer outside 32 bits, a document that is not an object), is moved
// aside under a new name (never deleted), a message says so, and the slot
// reads as empty. A process claims its folder at start with a lock file
// beside the slots, so that one folder serves one process at a time.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/StoreValue.h"

namespace plat {

class StoreSlot {
 public:
  // Bytes of the stored form of the keys; 0 for an empty slot.
  std::size_t Size() const;
  bool Has(std::string_view key) const { return data_.Get(key) != nullptr; }
  // The key's value; none when absent.
  const StoreValue* Get(std::string_view key) const { return data_.Get(key); }
  void Set(std::string_view key, StoreValue value);
  // Removes every key.
  void Clear();
  // Writes the slot to disk now when it changed; false when the write failed
  // (the message is logged and the file on disk is the previous one).
  bool Flush();
  // Flush, then the slot is done with. Data reaches the disk here.
  bool Close() { return Flush(); }
  // Why the last flush failed, in a few words for the player ("the disk is
  // full", "the save folder cannot be written"); "" after a flush that
  // wrote or had nothing to write.
  std::string LastFailure() const;

  // Where Open moved the slot's unreadable file; "" when it read the file
  // (or there was none).
  const std::string& MovedAsideTo() const { return movedAside_; }

  const std::string& Name() const { return name_; }
  const std::string& FilePath() const { return path_; }
  // Every key and value, keys in the order they were first set.
  const StoreValue& Data() const { return data_; }

 private:
  friend class LocalStore;
  StoreSlot(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
  std::string name_;
  std::string path_;
  std::string movedAside_;
  StoreValue data_ = StoreValue::MakeObject();
  bool dirty_ = false;
  int failure_ = 0;     // errno of the last failed flush, 0 after one that wrote
  int unwritable_ = 0;  // errno of the open that left the slot unwritable (path_ empty)
};

class LocalStore {
 public:
  // Opens the slot, reading it from disk when a file exists, or makes an
  // empty one. None when the store is unavailable (no data folder, or a
  // slot name that is not a plain file name).
  static std::optional<StoreSlot> Open(std::string_view slotName);

  // The folder that holds the slot files. By default the user's data folder
  // of the platform (SDL_GetPrefPath); tests and tools point it elsewhere.
  // An empty path goes back to the default.
  static void SetFolder(std::string folder);
  static std::string Folder();

  // How a claim on the folder ended.
  enum class Claim {
    Held,      // this process holds the folder
    Busy,      // another process holds it
    Unusable,  // the folder cannot be made or written to
  };
  // Takes the folder for this process, once at start: makes it when
  // missing, checks that it can be written to, and holds an advisory lock
  // (flock) on "<slot>.lock" beside the slot's file until the process ends
  // (the kernel lets go of a dead process's lock). Claiming another folder
  // lets go of the first. Busy and Unusable give the reason in *why. From
  // here on a write past a file-size limit fails (EFBIG) as on a full disk,
  // instead of ending the process.
  static Claim ClaimFolder(std::string_view slotName, std::string* why);

  // Stages of a write, reported to the write hook (tests stop a process at
  // each one to show that the previous slot survives): Begin before the
  // temporary file exists, TempOpened once it does, PartWritten after each
  // chunk, Synced after its flush, Renamed once it replaced the slot file,
  // Done after the folder's flush.
  enum class WriteStage { Begin, TempOpened, PartWritten, Synced, Renamed, Done };
  static void SetWriteHook(std::function<void(WriteStage)> hook);

  // Copies the slot's file aside under the name a bad file is moved to,
  // leaving the file in place; the copy's path, or none when there is no
  // file or the copy failed.
  static std::optional<std::string> CopyAside(const StoreSlot& slot);
  // A message of the store: to the debug log, and to standard error unless
  // the debug log already goes there.
  static void Report(const std::string& message);

  // The stored form of a slot's data, and the reading back of it; a reading
  // that fails says why in *error.
  static std::string Serialise(const StoreValue& data);
  static std::optional<StoreValue> Deserialise(std::string_view text, std::string* error);

 private:
  friend class StoreSlot;
  // 0 when the file was replaced, else the errno of the step that failed.
  static int WriteFile(const std::string& path, const std::string& text);
};

}  // namespace plat
