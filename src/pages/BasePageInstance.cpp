/*
 * Connects a page to its display clip: MakePageClip creates the clip, Child finds parts inside it
 * and AddAnimatedChild turns such a part into a button, each tolerating missing art.
 */
#include "pages/BasePageInstance.h"

#include <string>

#include "pages/BasePage_Manger.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/Renderer.h"

namespace torvane {

void BasePageInstance::RenderForTransition(plat::Bitmap& picture) {
  if (titleMC) plat::Renderer::Draw(picture, *titleMC);
}

std::shared_ptr<plat::Clip> BasePageInstance::MakePageClip(std::string_view libraryName) {
  if (std::shared_ptr<plat::Clip> clip = plat::Library::MakeClip(libraryName)) return clip;
  BasePage_Manger::LogOnce("pages: the library has no clip \"" + std::string(libraryName) + "\"");
  return std::make_shared<plat::Clip>();
}

std::shared_ptr<plat::Clip> BasePageInstance::Child(std::string_view path) const {
  // Without a titleMC the result is null and nothing is logged; only a search that failed inside
  // an existing clip is reported.
  std::shared_ptr<plat::Clip> child = titleMC ? titleMC->find<plat::Clip>(path) : nullptr;
  if (!child && titleMC) {
    BasePage_Manger::LogOnce("pages: clip \"" + titleMC->symbolName() + "\" has no child \"" +
                             std::string(path) + "\"");
  }
  return child;
}

void BasePageInstance::AddAnimatedChild(std::string_view path, std::function<void()> reaction) const {
  if (std::shared_ptr<plat::Clip> clip = Child(path)) {
    // The reaction moves into the click handler, so whatever it captures must stay valid as long
    // as the clip can be clicked.
    BasePage_Manger::AddAnimatedMCButton(clip,
                                         [reaction = std::move(reaction)](plat::Event&) { reaction(); });
  }
}

}  // namespace torvane
