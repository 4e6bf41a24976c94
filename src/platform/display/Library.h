#pragma once
// The asset library: clips by library name, read from the embedded document
// "assets/library.xml" and the documents it includes (format: assets/
// README.md). Read lazily on the first look-up. A name the library lacks is
// absent (none, false), never fatal; a broken document or element is left
// out with a debug-log line and the rest still loads.
//
// Library names that carry code (clip classes) are bound by registration:
// the hook runs on every new clip of that name, after its first frame is
// built; frame scripts run whenever such a clip enters their frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/ClipSymbol.h"

namespace plat {

class Clip;

class Library {
 public:
  using Hook = std::function<void(Clip&)>;

  static constexpr const char* kDocument = "assets/library.xml";

  // Whether the library has a clip (or a registered clip class) of that name.
  static bool HasClip(std::string_view name);
  // A new, independent clip on its frame 1, or none when absent.
  static std::shared_ptr<Clip> MakeClip(std::string_view name);
  // The parsed clip, or none.
  static std::shared_ptr<const ClipSymbol> Symbol(std::string_view name);
  // Every clip name, in document order.
  static std::vector<std::string> ClipNames();

  static void RegisterClass(std::string_view name, Hook onMake);
  static void RegisterFrameScript(std::string_view name, int frame, Hook fn);
  static void ClearRegistrations();

  // Forgets the documents and parsed clips (and cached art files); the next
  // look-up reads them again. Registrations stay.
  static void Reload();
  // The messages of the documents read so far.
  static const std::vector<std::string>& Problems();

  // Parses one clip element (tests, tools); problems are appended.
  static std::shared_ptr<const ClipSymbol> ParseClipText(std::string_view xml,
                                                         std::vector<std::string>* problems = nullptr);
};

}  // namespace plat
