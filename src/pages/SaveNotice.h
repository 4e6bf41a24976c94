#pragma once
// The save notice, shown over a page: a dimmed page with a card that says
// in one sentence what became of the career, a line about the file, and OK,
// which takes the notice off and runs what the page does next. The title
// page shows how the slot read at start was set aside; the pages that save
// show a save that wrote nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace plat {
class Clip;
}

namespace torvane {

class SaveNotice {
 public:
  static constexpr const char* kClip = "SaveNotice";
  static constexpr const char* kName = "saveNotice";  // its name on the page
  static constexpr const char* kNotSavedDetail = "The game goes on; the next save tries again.";

  // Puts the notice on top of the page's clip. OK is an animated button of
  // the page's list; it takes the notice off, then runs onClose.
  static void Show(plat::Clip& page, std::string_view sentence, std::string_view detail,
                   std::function<void()> onClose = {});
  // The notice of the slot the last load set aside, once: false when there
  // is none (or it was shown already).
  static bool ShowLoadNotice(plat::Clip& page);
  // The notice of a save that wrote nothing, with the store's reason.
  static void ShowNotSaved(plat::Clip& page, std::string_view reason, std::function<void()> onClose);
  // Saves the career, then runs next; when the save writes nothing, the
  // notice comes first on the page and its OK runs next.
  static void SaveThen(const std::shared_ptr<plat::Clip>& page, std::function<void()> next);
  // "Kept in the save folder as" and the file's name.
  static std::string KeptAs(std::string_view path);
};

}  // namespace torvane
