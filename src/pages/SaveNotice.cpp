/*
 * Shows a card with one sentence over a page and runs the page's next step when OK is pressed.
 * ShowLoadNotice and ShowNotSaved choose the words and both go through Show. SaveThen ties a save
 * to what follows it: at once after a good save, behind the notice after a failed one.
 */
#include "pages/SaveNotice.h"

#include <filesystem>
#include <utility>

#include "career/SaveData.h"
#include "pages/BasePage_Manger.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"

namespace torvane {

void SaveNotice::Show(plat::Clip& page, std::string_view sentence, std::string_view detail,
                      std::function<void()> onClose) {
  std::shared_ptr<plat::Clip> notice = plat::Library::MakeClip(kClip);
  if (!notice) {
    // Without its art the page goes on as if OK were pressed.
    BasePage_Manger::LogOnce("pages: the library has no clip \"" + std::string(kClip) + "\"");
    // Callers leave their next step to onClose, so returning without it would leave the page
    // stuck.
    if (onClose) onClose();
    return;
  }
  notice->name = kName;
  if (auto text = notice->find<plat::TextField>("inner.textMessage")) text->setText(sentence);
  if (auto text = notice->find<plat::TextField>("inner.textFile")) text->setText(detail);
  page.add(notice);
  notice->gotoAndPlay(1);
  // The handler hangs on a button inside the notice, so a shared pointer captured there could keep
  // the clip alive through itself.
  std::weak_ptr<plat::Clip> shown = notice;
  BasePage_Manger::AddAnimatedMCButton(notice->find<plat::Clip>("inner.btn_ok"),
                                       [shown, onClose = std::move(onClose)](plat::Event&) {
                                         if (std::shared_ptr<plat::Clip> n = shown.lock()) {
                                           if (n->parent()) n->parent()->remove(n.get());
                                         }
                                         // Stands outside the check above, so the next step runs
                                         // even if the notice has already gone.
                                         if (onClose) onClose();
                                       });
}

bool SaveNotice::ShowLoadNotice(plat::Clip& page) {
  if (SaveData::loadNotice.empty()) return false;
  // Both strings are emptied as they are read, so further calls return false until loadNotice is
  // filled again.
  const std::string sentence = std::exchange(SaveData::loadNotice, {});
  const std::string file = std::exchange(SaveData::loadNoticeFile, {});
  Show(page, sentence, file.empty() ? "The old save could not be copied aside." : KeptAs(file));
  return true;
}

void SaveNotice::ShowNotSaved(plat::Clip& page, std::string_view reason, std::function<void()> onClose) {
  Show(page, SaveData::NotSavedSentence(reason), kNotSavedDetail, std::move(onClose));
}

void SaveNotice::SaveThen(const std::shared_ptr<plat::Clip>& page, std::function<void()> next) {
  // With no page to carry the notice, a failed save goes straight on to next.
  if (!SaveData::Save() && page) {
    ShowNotSaved(*page, SaveData::lastFailure, std::move(next));
    return;
  }
  if (next) next();
}

std::string SaveNotice::KeptAs(std::string_view path) {
  // Drops the folders: "saves/old/slot1.bak" is shown as "slot1.bak".
  return "Kept in the save folder as\n" + std::filesystem::path(path).filename().string();
}

}  // namespace torvane
