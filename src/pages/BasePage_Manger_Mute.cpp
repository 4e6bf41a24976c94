// BasePage_Manger: the mute toggles (animated and three-frame) and the
// generic strip with its money text.
#include <string>

#include "pages/BasePage_Manger.h"
#include "pages/ButtonReactions.h"
#include "platform/display/Clip.h"
#include "platform/display/Event.h"
#include "platform/display/TextField.h"
#include "race/Game.h"
#include "sound/Audio.h"

namespace torvane {

// The strip found by the latest AddGeneric, kept so UpdateGeneric can refresh the money without
// being given the page again. A page without a strip empties it, while a null page leaves the
// earlier strip in place.
std::shared_ptr<plat::Clip> BasePage_Manger::genericMC;

namespace {

// Each kind of toggle has its own key for each class of sound, because ButtonReactions::Wire first
// removes whatever sits under the key. With a shared key, wiring one toggle on a clip would
// silently take off the other.
constexpr const char* kSfxToggle = "_sfxToggle";
constexpr const char* kMusicToggle = "_musicToggle";
constexpr const char* kSfxKeyToggle = "_sfxToggle3";
constexpr const char* kMusicKeyToggle = "_musicToggle3";

// The icon marks the muted state, so it is visible when the sound is off. A clip without the icon
// is logged and otherwise still works as a toggle.
void ShowIcon(plat::Clip& clip, bool muted) {
  if (auto icon = clip.find("toggleIcon")) {
    icon->visible = muted;
  } else {
    BasePage_Manger::LogOnce("pages: mute toggle \"" + clip.name + "\" has no child \"toggleIcon\"");
  }
}

void Animate(plat::Clip& clip, std::string_view label) {
  if (auto anim = clip.find<plat::Clip>("buttonAnimation")) anim->gotoAndPlay(label);
}

// The animated toggle of one class of sound.
void AddAnimatedToggle(plat::Clip& c, const char* key, std::string_view helpText, void (*toggle)(),
                       void (*refresh)(plat::Clip&)) {
  c.props["helpText"] = std::string(helpText);
  // Sets the icon from the present mute state, so a button added while the sound is already muted
  // starts out right.
  refresh(c);
  c.gotoAndStop(1);
  c.buttonMode = true;
  c.useHandCursor = true;
  // The handlers are registered on this same clip, so they hold a plain pointer to it; a shared
  // one would let the clip keep itself alive.
  plat::Clip* self = &c;
  ButtonReactions::Wire(c, key,
                        {{plat::EventType::RollOver, [self](plat::Event&) { Animate(*self, "over"); }},
                         {plat::EventType::RollOut, [self](plat::Event&) { Animate(*self, "out"); }},
                         {plat::EventType::Click, [self, toggle, refresh](plat::Event&) {
                            Animate(*self, "clicked");
                            // The toggle must come before the refresh, which reads the mute state
                            // back from Audio and would otherwise show the old one.
                            toggle();
                            refresh(*self);
                          }}});
}

// The three-frame toggle of one class of sound.
void AddThreeFrameToggle(plat::Clip& c, const char* key, void (*toggle)(), void (*refresh)(plat::Clip&)) {
  c.gotoAndStop(1);
  c.buttonMode = true;
  c.useHandCursor = true;
  refresh(c);
  plat::Clip* self = &c;
  auto stop = [](plat::Event& e) { e.stopPropagation(); };
  // This kind toggles on the press, not on a click. Frame 3 then stays until the pointer rolls out
  // (frame 1) or over again (frame 2), since the release changes no frame. Press, release and move
  // all stop here, so listeners on the clip's parents do not react to them.
  ButtonReactions::Wire(c, key,
                        {{plat::EventType::RollOver, [self](plat::Event&) { self->gotoAndStop(2); }},
                         {plat::EventType::RollOut, [self](plat::Event&) { self->gotoAndStop(1); }},
                         {plat::EventType::PointerDown,
                          [self, toggle, refresh](plat::Event& e) {
                            self->gotoAndStop(3);
                            toggle();
                            refresh(*self);
                            e.stopPropagation();
                          }},
                         {plat::EventType::PointerUp, stop},
                         {plat::EventType::PointerMove, stop}});
}

}  // namespace

void BasePage_Manger::AddAnimatedSFXMuteButton(const std::shared_ptr<plat::Clip>& clip,
                                               std::string_view helpText) {
  if (clip) AddAnimatedToggle(*clip, kSfxToggle, helpText, Audio::ToggleMuteSFX, SetupAnimatedSFXMuteButton);
}

void BasePage_Manger::AddAnimatedMusicMuteButton(const std::shared_ptr<plat::Clip>& clip,
                                                 std::string_view helpText) {
  if (clip)
    AddAnimatedToggle(*clip, kMusicToggle, helpText, Audio::ToggleMuteMusic, SetupAnimatedMusicMuteButton);
}

void BasePage_Manger::RemoveAnimatedSFXMuteButton(plat::Clip& clip) {
  ButtonReactions::Unwire(clip, kSfxToggle);
}

void BasePage_Manger::RemoveAnimatedMusicMuteButton(plat::Clip& clip) {
  ButtonReactions::Unwire(clip, kMusicToggle);
}

void BasePage_Manger::SetupAnimatedSFXMuteButton(plat::Clip& clip) { ShowIcon(clip, Audio::IsMuteSFX()); }

void BasePage_Manger::SetupAnimatedMusicMuteButton(plat::Clip& clip) { ShowIcon(clip, Audio::IsMuteMusic()); }

void BasePage_Manger::InitSFXMuteButton(const std::shared_ptr<plat::Clip>& clip) {
  if (clip) AddThreeFrameToggle(*clip, kSfxKeyToggle, Audio::ToggleMuteSFX, SetupSFXMuteButton);
}

void BasePage_Manger::InitMusicMuteButton(const std::shared_ptr<plat::Clip>& clip) {
  if (clip) AddThreeFrameToggle(*clip, kMusicKeyToggle, Audio::ToggleMuteMusic, SetupMusicMuteButton);
}

void BasePage_Manger::SetupSFXMuteButton(plat::Clip& clip) { ShowIcon(clip, Audio::IsMuteSFX()); }

void BasePage_Manger::SetupMusicMuteButton(plat::Clip& clip) { ShowIcon(clip, Audio::IsMuteMusic()); }

// Does what a press on the three-frame button does, without an event. The clip is left on frame 3
// until a roll-over or roll-out moves it.
void BasePage_Manger::KeypressSFXMuteButton(plat::Clip& clip) {
  clip.gotoAndStop(3);
  Audio::ToggleMuteSFX();
  SetupSFXMuteButton(clip);
}

void BasePage_Manger::KeypressMusicMuteButton(plat::Clip& clip) {
  clip.gotoAndStop(3);
  Audio::ToggleMuteMusic();
  SetupMusicMuteButton(clip);
}

void BasePage_Manger::AddGeneric(const std::shared_ptr<plat::Clip>& pageClip, int32_t moneyMode) {
  if (!pageClip) return;
  genericMC = pageClip->find<plat::Clip>("generic");
  if (!genericMC) return;
  // Wiring again replaces the toggles' reactions, so a second call changes nothing.
  auto sfx = genericMC->find<plat::Clip>("btn_sfxMute");
  auto music = genericMC->find<plat::Clip>("btn_musicMute");
  if (!sfx) LogOnce("pages: strip \"generic\" has no child \"btn_sfxMute\"");
  if (!music) LogOnce("pages: strip \"generic\" has no child \"btn_musicMute\"");
  // Either toggle may be null here; the add methods skip it, so a strip with one button still gets
  // that one wired.
  AddAnimatedSFXMuteButton(sfx);
  AddAnimatedMusicMuteButton(music);
  UpdateGeneric(moneyMode);
}

// Both money objects are hidden first and shown again only for a mode of 1 or more, so 0 and
// negative modes hide them. The amount is written in either case: with cash at 250 and mode 0 the
// field holds "250" unseen.
void BasePage_Manger::UpdateGeneric(int32_t moneyMode) {
  if (!genericMC) return;
  auto zz = genericMC->find("money_zz");
  auto money = genericMC->find<plat::TextField>("money");
  if (zz) zz->visible = false;
  if (money) {
    money->visible = false;
    money->setText(std::to_string(Game::cash));
  }
  if (moneyMode >= 1) {
    if (zz) zz->visible = true;
    if (money) money->visible = true;
  }
}

}  // namespace torvane
