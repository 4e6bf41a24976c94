#pragma once
// The base of every page: the page manager drives a page only through these
// operations. The page owns its display clip from InitScreen until the
// manager forgets it.
#include <functional>
#include <memory>
#include <string_view>

namespace plat {
class Bitmap;
class Clip;
}  // namespace plat
namespace torvane {

struct BasePage;

class BasePageInstance {
 public:
  virtual ~BasePageInstance() = default;

  const BasePage* templ = nullptr;  // the template it was made from
  bool active = false;
  std::shared_ptr<plat::Clip> titleMC;  // the page's clip; none once forgotten
  std::function<void()> onTransitionCompleteFunction;

  virtual std::shared_ptr<plat::Clip> GetMC() { return titleMC; }
  // Clears the completion function, then InitScreen.
  virtual void Start() {
    onTransitionCompleteFunction = nullptr;
    InitScreen();
  }
  virtual void Stop() { ExitScreen(); }
  virtual void OnComplete() {
    if (onTransitionCompleteFunction) onTransitionCompleteFunction();
  }
  // Draws titleMC into the picture (nothing without a clip).
  virtual void RenderForTransition(plat::Bitmap& picture);
  // Whether the page leaves on its first frame, before a wipe could show
  // it: the wipe bringing it in draws no picture of it.
  virtual bool LeavesOnItsFirstFrame() const { return false; }
  virtual void InitScreen() {}
  virtual void ExitScreen() {}

 protected:
  // A new library clip of that name; a name the library lacks is logged once
  // and an empty clip stands in, so the page still runs without its art.
  static std::shared_ptr<plat::Clip> MakePageClip(std::string_view libraryName);
  // A child clip of titleMC by dotted path; a missing one is logged once.
  std::shared_ptr<plat::Clip> Child(std::string_view path) const;
  // The child wired as an animated button whose click runs the reaction;
  // a missing child is logged once and skipped.
  void AddAnimatedChild(std::string_view path, std::function<void()> reaction) const;
};

}  // namespace torvane
