/*
 * Shows earned achievements one at a time: Update puts the head's clip on screen, counts it out
 * and drops it so that the next can follow. Entries hold pointers, so the achievements must
 * outlive the queue.
 */
#include "pages/AchievementDisplayQueue.h"

#include "pages/Achievement.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "race/Game.h"
#include "race/Main.h"

namespace torvane {

namespace {

void ShowName(plat::Clip& clip, const Achievement& a) {
  if (auto text = clip.find<plat::TextField>("inner.achievementName")) text->setText(a.name);
}

void TakeOff(AchievementPopup& p) {
  if (p.clip && p.clip->parent()) p.clip->parent()->remove(p.clip.get());
  p.clip.reset();
}

}  // namespace

void AchievementDisplayQueue::Clear() {
  for (AchievementPopup& p : queue) TakeOff(p);
  queue.clear();
}

bool AchievementDisplayQueue::Update() {
  if (queue.empty()) return false;
  AchievementPopup& head = queue.front();
  if (!head.active) {
    head.clip = plat::Library::MakeClip("AchievementPopupMC");
    if (!head.clip) head.clip = std::make_shared<plat::Clip>();
    ShowName(*head.clip, *head.achievement);
    if (Game::main) Game::main->add(head.clip);
    head.clip->gotoAndPlay("on");
    head.active = true;
    return true;
  }
  ShowName(*head.clip, *head.achievement);
  --head.timer;
  // The call that shows the head does not count, so with a timer of 90 the 91st call starts the
  // exit. The timer then runs on below zero while the exit plays, and the 102nd call removes the
  // head.
  if (head.timer == 0) {
    head.clip->gotoAndPlay("off");
  } else if (head.timer < -10) {
    TakeOff(head);
    queue.pop_front();
  }
  return true;
}

}  // namespace torvane
