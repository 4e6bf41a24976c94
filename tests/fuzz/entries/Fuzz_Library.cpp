// The asset library: the input is the library document (its includes are
// the shipped documents, or itself); the first clips are made, stepped
// through their first frames and drawn, as the display-object cache does.
#include <algorithm>
#include <string>

#include "FuzzEntries.h"
#include "platform/base/Embedded.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/Renderer.h"
#include "platform/gfx/Bitmap.h"

namespace torvane::fuzz {

void Library(std::string_view input) {
  plat::Embedded::Override(plat::Library::kDocument, std::string(input));
  plat::Library::Reload();
  const std::vector<std::string> names = plat::Library::ClipNames();
  plat::Bitmap target(48, 48, true, 0);
  for (size_t i = 0; i < std::min<size_t>(names.size(), 12); ++i) {
    std::shared_ptr<plat::Clip> clip = plat::Library::MakeClip(names[i]);
    if (!clip) continue;
    (void)clip->bounds(clip.get());
    const int frames = std::min(clip->totalFrames(), 4);
    for (int f = 1; f <= frames; ++f) {
      clip->gotoAndStop(f);
      plat::Renderer::Draw(target, *clip);
    }
  }
}

void RestoreLibrary() {
  plat::Embedded::ClearOverrides();
  plat::Library::Reload();
}

}  // namespace torvane::fuzz
