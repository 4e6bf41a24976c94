#pragma once
// The base of every page: the page manager drives a page only through these
// operations. The page owns its display clip from InitScreen until the
// manager forgets it.
#include <functional>
#include <memory>

namespace plat {
class Bitmap;
class Clip;
}  // namespace plat
namespace torvane {

class BasePage;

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
  virtual void RenderForTransition(plat::Bitmap& picture) {}
  virtual void InitScreen() {}
  virtual void ExitScreen() {}
};

}  // namespace torvane
