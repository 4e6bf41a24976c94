#pragma once
// The page manager, a static holder: the table of named pages, the current
// page and every change of page (a wipe between two pictures, or at once),
// and the controls every page shares: the three button families and the
// per-page button list, the mute toggles, the generic strip with its money
// text, stop-propagation, the grey filter, and a few operations the game
// never reaches (yes/no dialog, movies, help pages, two-colour text).
// Pages are made anew each time their name is asked for.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pages/BasePage.h"
#include "pages/BasePageInstance.h"
#include "platform/base/Geometry.h"
#include "platform/display/EventSource.h"

namespace plat {
class Bitmap;
class BitmapNode;
class Clip;
class DisplayObject;
class TextField;
struct Event;
}  // namespace plat

namespace torvane {

class BasePage_Manger {
 public:
  using Callback = std::function<void()>;
  using ButtonCallback = std::function<void(plat::Event&)>;
  using RemoveFn = void (*)(plat::Clip&);

  // The names of the page table, in table order.
  static constexpr std::array<const char*, 11> kPageNames = {
      "title",         "achievements",    "levelselect",
      "levelcomplete", "gamecomplete",    "areyousure_cleardata",
      "levelfailed",   "preparingscreen", "gamescreen",
      "shop",          "statsscreen"};

  // --- pages and changes ---
  static std::vector<BasePage> screenTemplates;
  static std::unique_ptr<BasePageInstance> currentScreen;   // none while a wipe runs
  static std::unique_ptr<BasePageInstance> nextScreen;      // the page a running wipe brings in
  static std::string returnScreenName;                      // written by every change; "" without one
  static bool isInTransition;                               // from an animated change to its wipe's end
  static Callback completionCallback;                       // run only by a change to no page
  static bool useFullTransition;                            // true: StartTransition wipes
  static std::shared_ptr<plat::Clip> transitionMC;          // the running wipe clip "Transition", or none
  static std::shared_ptr<plat::Bitmap> pictureA, pictureB;  // 800 x 480, opaque: old and new page
  static std::shared_ptr<plat::BitmapNode> pictureANode, pictureBNode;
  static std::shared_ptr<plat::Clip> lastCreatedScreen;  // AddScreen / RemoveScreen; read by nothing
  // Every page change asked for since start-up, in order (the name, "" for
  // a change to no page).
  static std::vector<std::string> changeLog;

  // The table of the eleven named pages; no current page, no wipe.
  static void InitOnce();
  // The animated change: the sound, the old page stopped and drawn into
  // picture A, the new page made, started and drawn into picture B, and
  // the wipe clip played; the new page becomes current on its last frame.
  // A change asked for while a wipe runs takes that wipe over.
  static void StartTransition(std::optional<std::string_view> pageName, Callback onComplete = {},
                              std::string_view returnName = "");
  // The immediate change: old page stopped, new page made, current and
  // completed before the call returns. No sound, picture or wipe.
  static void StartTransitionImmediate(std::optional<std::string_view> pageName, Callback onComplete = {},
                                       std::string_view returnName = "");
  static const BasePage* GetBasePageTemplateByName(std::string_view name);
  // A new started page of that name, not shown; none (logged) for a name the
  // table lacks.
  static std::unique_ptr<BasePageInstance> TransitionMakeInstance(std::string_view name);
  // Per frame of the wipe clip: on its last frame the wipe ends.
  static void TransitionEnterFrame();
  // Makes and starts the named page as nextScreen over the other pages,
  // leaving the current page alone; nothing calls it.
  static void StartOverlay(std::string_view pageName);
  static void RemoveOverlay();
  static std::shared_ptr<plat::Clip> AddScreen(std::shared_ptr<plat::Clip> clip);
  static std::shared_ptr<plat::Clip> RemoveScreen(std::shared_ptr<plat::Clip> clip);
  // The current page's name, "" for none.
  static std::string CurrentName();
  // Registers the class made for a page name (tests install stand-ins).
  static void SetPageClass(std::string_view name, std::function<std::unique_ptr<BasePageInstance>()> make);

  // --- button families (BasePage_Manger_Buttons.cpp) ---
  // Animated: child "buttonAnimation" plays "over", "out" and "clicked";
  // a click plays "clicked", the click sound, then the callback. Listed.
  static void AddAnimatedMCButton(const std::shared_ptr<plat::Clip>& clip, ButtonCallback click,
                                  std::string_view helpText = "", bool ignored = false,
                                  ButtonCallback hover = {});
  static void RemoveAnimatedMCButton(plat::Clip& clip);
  // Barebones: over, out and click callbacks; a click plays the click sound
  // first. Listed.
  static void AddBarebonesMCButton(const std::shared_ptr<plat::Clip>& clip, ButtonCallback click,
                                   ButtonCallback over = {}, ButtonCallback out = {},
                                   std::string_view ignored = "");
  static void RemoveBarebonesMCButton(plat::Clip& clip);
  // Three-frame: up, over and down looks on frames 1 to 3; the callback
  // runs on pointer up. Listed.
  static void AddMCButton(const std::shared_ptr<plat::Clip>& clip, ButtonCallback click,
                          std::string_view helpText = "", ButtonCallback hover = {}, ButtonCallback out = {});
  static void RemoveMCButton(plat::Clip& clip);
  // A plain click reaction: no sound, not listed.
  static void AddButton(const std::shared_ptr<plat::DisplayObject>& button, ButtonCallback click);
  static void EnableMCButton(plat::Clip& clip);
  static void DisableMCButton(plat::Clip& clip);

  // --- the button list ---
  struct ListedButton {
    std::weak_ptr<plat::Clip> clip;
    RemoveFn remove;
  };
  static std::optional<std::vector<ListedButton>> addButtonList;  // none: closed
  // Opens a new, empty list (an earlier one is dropped without removals).
  static void StartAddButtons();
  // Appends when a list is open; a button added while none is stays wired.
  static void AddToButtonList(const std::shared_ptr<plat::Clip>& clip, RemoveFn remove);
  // Every listed button's removal, in list order; then the list is closed.
  static void RemoveAllButtons();
  // With a list open, brings the clip to the top of its parent.
  static void ReorderButtonList(plat::Clip& clip);

  // --- stop-propagation and the grey filter ---
  static void StopPropagation(plat::Event& e);
  // Pointer down, up and move stop at the clip.
  static void SetNonPropagateMouse(plat::Clip& clip);
  static const plat::ColorMatrix greyFilter;

  // --- mute toggles and the generic strip (BasePage_Manger_Mute.cpp) ---
  static void AddAnimatedSFXMuteButton(const std::shared_ptr<plat::Clip>& clip,
                                       std::string_view helpText = "");
  static void AddAnimatedMusicMuteButton(const std::shared_ptr<plat::Clip>& clip,
                                         std::string_view helpText = "");
  static void RemoveAnimatedSFXMuteButton(plat::Clip& clip);
  static void RemoveAnimatedMusicMuteButton(plat::Clip& clip);
  // toggleIcon shown exactly while that class of sound is muted.
  static void SetupAnimatedSFXMuteButton(plat::Clip& clip);
  static void SetupAnimatedMusicMuteButton(plat::Clip& clip);
  // Three-frame toggles and their key form; nothing calls them.
  static void InitSFXMuteButton(const std::shared_ptr<plat::Clip>& clip);
  static void InitMusicMuteButton(const std::shared_ptr<plat::Clip>& clip);
  static void SetupSFXMuteButton(plat::Clip& clip);
  static void SetupMusicMuteButton(plat::Clip& clip);
  static void KeypressSFXMuteButton(plat::Clip& clip);
  static void KeypressMusicMuteButton(plat::Clip& clip);

  static std::shared_ptr<plat::Clip> genericMC;  // the current page's strip, or none
  // Wires the page clip's child "generic": its two toggles and the money
  // text (mode 0 hides it, 1 or more shows Game::cash).
  static void AddGeneric(const std::shared_ptr<plat::Clip>& pageClip, int32_t moneyMode = 0);
  static void UpdateGeneric(int32_t moneyMode = 0);
  static void RemoveGeneric() { genericMC.reset(); }
  static void Generic_OptionsClicked() {}

  // --- reached by no path (BasePage_Manger_Extras.cpp) ---
  // A yes/no dialog over the parent's children; either button removes it
  // and calls back with true (yes) or false (no).
  static std::shared_ptr<plat::Clip> areYouSureMC;
  static void AddAreYouSureDialog(const std::shared_ptr<plat::Clip>& parent, std::string_view question,
                                  std::function<void(bool)> callback);
  static void RemoveAreYouSureDialog();
  static constexpr bool debugSkipMovies = false;
  static std::shared_ptr<plat::Clip> movieMC;
  static Callback movieComplete;  // run when the movie closes
  // Plays a library clip (or the given clip) over the root container until
  // StopMovie (or, with skipOnClick, a click on it); then the callback.
  static void PlayMovie(std::string_view className, Callback onComplete, bool skipOnClick = false,
                        bool loop = false);
  static void PlayMovie(std::shared_ptr<plat::Clip> clip, Callback onComplete, bool skipOnClick = false,
                        bool loop = false);
  static void StopMovie();
  // Help pages: the overlay, its page index and count.
  static std::shared_ptr<plat::Clip> helpMC;
  static int32_t helpPage, numHelpPages;
  static void InitHelp(plat::Clip& clip) {}
  static void HelpCancel();
  static void HelpNext();
  static void HelpPrevious();
  // Two-colour text: lines alternate grey 192 and grey 224.
  struct ColorLine {
    int begin, end, slot;
  };
  static std::string colorLinesText;
  static std::vector<ColorLine> colorLines;
  static void StartColorLines();
  static void AddLine(std::string_view text, bool newLine = true);
  static void SetColorLines(plat::TextField& field);

  // A debug-log line, written only the first time it is asked for.
  static void LogOnce(std::string_view line);

 private:
  // Shows the incoming page (or runs the callback of a change to no page),
  // completes it and ends the change.
  static void EndTransition();
  static void TakeOverRunningWipe();
  // Stops the page, draws it into the picture when one is given, takes its
  // clip off the root container and forgets it.
  static void Leave(std::unique_ptr<BasePageInstance>& page, plat::Bitmap* picture);

  // Pages left while their own code may still run (a button's callback, a
  // per-frame step, a completion that changes page at once) live on until
  // the next wipe ends.
  static std::vector<std::unique_ptr<BasePageInstance>> leftPages;
  // Bumped by every change: the end of a wipe tells whether the new page's
  // completion asked for another one.
  static uint64_t changeCount;
  static plat::ListenerId transitionListener;
  static std::set<std::string, std::less<>> loggedOnce;
};

}  // namespace torvane
