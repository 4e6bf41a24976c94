// The page art as the page code drives it: for each clip the code looks
// into, its frame count, its labels, and the children it looks up (dotted
// paths) on every frame; the rules every animated button and toggle keeps;
// and page clips kept on the 800 x 480 stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"

namespace {

using plat::Clip;
using plat::Library;

// A label the art must carry, checked by asking the clip which frame the name sits on. In the
// button rows, "over" at 2, "out" at 5 and "clicked" at 7 of 10 frames make the segments 2 to 4, 5
// to 6 and 7 to 10.
struct Label {
  const char* name;
  // Counted from 1, like the frames passed to gotoAndStop, and it must match exactly.
  int frame;
};

// One clip: frames (0: any count), labels at their frames, and the children
// the code reaches, as clips and as text fields, which must be on every frame.
struct ClipCase {
  // The name handed to Library::MakeClip, and the prefix of the row's failure messages.
  const char* clip;
  // An exact count when it is not 0. It does not limit the lookups, which run over as many frames
  // as the made clip really has.
  int frames;
  // Labels listed here must exist at their frames; further labels in the art go unchecked, and an
  // empty list checks none.
  std::vector<Label> labels;
  // Paths start at the row's clip, with a dot for each step down. Listing a parent as well as its
  // child, such as "btn_back" and "btn_back.buttonAnimation", gives each its own failure, so the
  // output shows which level is absent.
  std::vector<const char*> clips;
  // Kept apart from the clips because the lookup is typed: a path here must lead to a TextField,
  // and a clip of the same name does not count.
  std::vector<const char*> texts;
};

// Add a row for every clip the code looks into.
const std::vector<ClipCase>& Cases() {
  // Built once, on the first call, and handed out by reference, so callers can loop over it
  // without a copy. The names are plain pointers, so a row needs strings that live as long as the
  // table, as literals do.
  static const std::vector<ClipCase> cases = {
      // Shared widgets.
      {"ui_btnAnim_wide_yellow", 10, {{"over", 2}, {"out", 5}, {"clicked", 7}}, {}, {}},
      {"ui_btnAnim_wide_blue", 10, {{"over", 2}, {"out", 5}, {"clicked", 7}}, {}, {}},
      {"ui_btnAnim_wide_green", 10, {{"over", 2}, {"out", 5}, {"clicked", 7}}, {}, {}},
      {"ui_btnAnim_mid_yellow", 10, {{"over", 2}, {"out", 5}, {"clicked", 7}}, {}, {}},
      {"ui_btnAnim_mid_blue", 10, {{"over", 2}, {"out", 5}, {"clicked", 7}}, {}, {}},
      {"ui_btnAnim_mid_green", 10, {{"over", 2}, {"out", 5}, {"clicked", 7}}, {}, {}},
      {"ui_btnAnim_round_yellow", 10, {{"over", 2}, {"out", 5}, {"clicked", 7}}, {}, {}},
      {"ui_btnAnim_round_blue", 10, {{"over", 2}, {"out", 5}, {"clicked", 7}}, {}, {}},
      {"ui_btnAnim_round_green", 10, {{"over", 2}, {"out", 5}, {"clicked", 7}}, {}, {}},
      {"ui_btn_start", 1, {}, {"buttonAnimation"}, {}},
      {"ui_btn_achievements", 1, {}, {"buttonAnimation"}, {}},
      {"ui_btn_upgrade", 1, {}, {"buttonAnimation"}, {}},
      {"ui_btn_moregames", 1, {}, {"buttonAnimation"}, {}},
      {"ui_btn_continue", 1, {}, {"buttonAnimation"}, {}},
      {"ui_btn_replay", 1, {}, {"buttonAnimation"}, {}},
      {"ui_btn_quit", 1, {}, {"buttonAnimation"}, {}},
      {"ui_btn_more", 1, {}, {"buttonAnimation"}, {}},
      {"ui_btn_pause", 1, {}, {"buttonAnimation"}, {}},
      {"ui_btn_back", 1, {}, {"buttonAnimation"}, {}},
      {"ui_btn_next", 1, {}, {"buttonAnimation"}, {}},
      {"ui_toggle_sfx", 1, {}, {"buttonAnimation"}, {}},
      {"ui_toggle_music", 1, {}, {"buttonAnimation"}, {}},
      {"ui_generic",
       1,
       {},
       {"btn_sfxMute", "btn_sfxMute.buttonAnimation", "btn_musicMute", "btn_musicMute.buttonAnimation",
        "money_zz"},
       {"money"}},
      // Page wipe, loading page, title page.
      {"Transition", 16, {}, {"screenA", "screenB"}, {}},
      {"PreparingScreen", 1, {}, {"loaderBar", "loaderBar.loadBar"}, {}},
      {"titleScreen",
       30,
       {},
       {"btn_start", "btn_start.buttonAnimation", "btn_achievements", "btn_achievements.buttonAnimation",
        "btn_upgrade", "btn_upgrade.buttonAnimation", "btn_moregames", "generic", "generic.btn_sfxMute",
        "generic.btn_musicMute", "generic.money_zz"},
       {"generic.money"}},
      // In-race HUD and pause overlay.
      {"hud",
       1,
       {},
       {"lights",
        "race",
        "MyRoadBlocks",
        "gates",
        "grudge",
        "overtake",
        "spinwarning",
        "drafting",
        "lapholder",
        "position",
        "turbometer",
        "level_damage",
        "level_damage.powerBar",
        "tyre_bar",
        "tyre_bar.powerBar",
        "rollingStart",
        "ins1",
        "raceOver",
        "lapComplete",
        "bendArrow",
        "btn_pause",
        "btn_pause.buttonAnimation",
        "btn_sfxMute",
        "btn_sfxMute.buttonAnimation",
        "btn_musicMute",
        "btn_musicMute.buttonAnimation",
        "b_left",
        "b_right",
        "b_go",
        "b_stop",
        "b_super",
        "b_up"},
       {"time",
        "time2",
        "time3",
        "speedoA",
        "speedoB",
        "speedoC",
        "speedo1A",
        "speedo1B",
        "race.textInfo1",
        "race.textInfo3",
        "MyRoadBlocks.textInfo1",
        "MyRoadBlocks.textInfo2",
        "MyRoadBlocks.textInfo3",
        "gates.textInfo1",
        "gates.textInfo2",
        "gates.textInfo3",
        "grudge.textInfo1",
        "grudge.textInfo2",
        "grudge.textInfo3",
        "overtake.textInfo1",
        "overtake.textInfo2",
        "overtake.textInfo3",
        "lapholder.lap",
        "position.pos",
        "position.numCarsText"}},
      {"ui_hudLights", 60, {}, {}, {}},
      {"ui_hudTurbo", 101, {}, {}, {}},
      {"ui_hudBendArrow", 6, {}, {}, {}},
      {"ui_touchLeft", 2, {}, {}, {}},
      {"ui_touchRight", 2, {}, {}, {}},
      {"ui_touchGo", 2, {}, {}, {}},
      {"ui_touchStop", 2, {}, {}, {}},
      {"ui_touchSuper", 2, {}, {}, {}},
      {"pauseScreen",
       1,
       {},
       {"btn_continue", "btn_continue.buttonAnimation", "btn_replay", "btn_replay.buttonAnimation",
        "btn_quit", "btn_quit.buttonAnimation", "btnMore", "btnMore.buttonAnimation"},
       {"txt1", "txt2"}},
      // Calendar page, cells and arrows.
      {"LevelScreen",
       1,
       {},
       {"btn_back", "btn_back.buttonAnimation", "btn_achievements", "btn_achievements.buttonAnimation",
        "btn_upgrade", "btn_upgrade.buttonAnimation", "garageBTN", "garageBTN.buttonAnimation", "unlockAll",
        "unlockAll.buttonAnimation", "generic", "generic.btn_sfxMute", "generic.btn_musicMute",
        "generic.money_zz"},
       {"generic.money", "monthTitle"}},
      {"Level_Item", 1, {}, {"tick", "gold", "locked", "newItem"}, {"dateNumber"}},
      {"LevelItem_kind", 5, {}, {}, {}},
      {"arrow_up", 1, {}, {}, {}},
      {"arrow_down", 1, {}, {}, {}},
      // Result page.
      {"Screen_LevelComplete",
       1,
       {},
       {"inner",
        "inner.race",
        "inner.championship",
        "inner.overtaking",
        "inner.gates",
        "inner.grudge",
        "inner.MyRoadBlocks",
        "inner.btn_continue",
        "inner.btn_continue.buttonAnimation",
        "inner.btn_tryagain",
        "inner.btn_tryagain.buttonAnimation",
        "inner.btnMore",
        "inner.btnMore.buttonAnimation",
        "eventPassPopup",
        "eventPassPopup.congrats",
        "eventPassPopup.congrats.button_continue",
        "eventPassPopup.congrats.button_continue.buttonAnimation",
        "eventPassPopup.congrats.btnMore",
        "eventPassPopup.congrats.btnMore.buttonAnimation",
        "sponsorAward",
        "sponsorAward.congrats",
        "sponsorAward.congrats.button_continue",
        "sponsorAward.congrats.button_continue.buttonAnimation",
        "generic",
        "generic.btn_sfxMute",
        "generic.btn_musicMute",
        "generic.money_zz"},
       {"inner.race.racePos1",
        "inner.race.racePos2",
        "inner.race.raceTime",
        "inner.race.prizeMoney",
        "inner.race.hitBonus",
        "inner.championship.racePos1",
        "inner.championship.racePos2",
        "inner.championship.raceTime",
        "inner.championship.prizeMoney",
        "inner.championship.hitBonus",
        "inner.overtaking.overtaken",
        "inner.overtaking.raceTime",
        "inner.overtaking.prizeMoney",
        "inner.overtaking.hitBonus",
        "inner.gates.gates",
        "inner.gates.prizeMoney",
        "inner.grudge.raceTime",
        "inner.grudge.prizeMoney",
        "inner.grudge.hitBonus",
        "inner.MyRoadBlocks.MyRoadBlocks_target",
        "inner.MyRoadBlocks.MyRoadBlocksHit",
        "inner.MyRoadBlocks.prizeMoney",
        "eventPassPopup.congrats.textResult",
        "sponsorAward.congrats.textPrizeMoney",
        "generic.money"}},
      // Achievements page and pop-up.
      {"AchievementPopupMC", 16, {{"on", 1}, {"off", 9}}, {"inner"}, {"inner.achievementName"}},
      {"Screen_StatsAndAchievements",
       1,
       {},
       {"btn_back",
        "btn_back.buttonAnimation",
        "generic",
        "generic.btn_sfxMute",
        "generic.btn_musicMute",
        "generic.money_zz",
        "tab_achievements",
        "tab_achievements.award1",
        "tab_achievements.award1.medal",
        "tab_achievements.award2",
        "tab_achievements.award2.medal",
        "tab_achievements.award3",
        "tab_achievements.award3.medal",
        "tab_achievements.award4",
        "tab_achievements.award4.medal",
        "tab_achievements.award5",
        "tab_achievements.award5.medal",
        "tab_achievements.award6",
        "tab_achievements.award6.medal",
        "tab_achievements.award7",
        "tab_achievements.award7.medal",
        "tab_achievements.award8",
        "tab_achievements.award8.medal",
        "tab_achievements.award9",
        "tab_achievements.award9.medal",
        "tab_achievements.award10",
        "tab_achievements.award10.medal",
        "tab_achievements.award11",
        "tab_achievements.award11.medal",
        "tab_achievements.award12",
        "tab_achievements.award12.medal"},
       {"generic.money",
        "tab_achievements.award1.textTitle",
        "tab_achievements.award1.per",
        "tab_achievements.award2.textTitle",
        "tab_achievements.award2.per",
        "tab_achievements.award3.textTitle",
        "tab_achievements.award3.per",
        "tab_achievements.award4.textTitle",
        "tab_achievements.award4.per",
        "tab_achievements.award5.textTitle",
        "tab_achievements.award5.per",
        "tab_achievements.award6.textTitle",
        "tab_achievements.award6.per",
        "tab_achievements.award7.textTitle",
        "tab_achievements.award7.per",
        "tab_achievements.award8.textTitle",
        "tab_achievements.award8.per",
        "tab_achievements.award9.textTitle",
        "tab_achievements.award9.per",
        "tab_achievements.award10.textTitle",
        "tab_achievements.award10.per",
        "tab_achievements.award11.textTitle",
        "tab_achievements.award11.per",
        "tab_achievements.award12.textTitle",
        "tab_achievements.award12.per"}},
      // Garage.
      {"upgradesScreen",
       1,
       {},
       {"btn_continue",
        "btn_continue.buttonAnimation",
        "btnCheat",
        "btnCheat.buttonAnimation",
        "generic",
        "generic.btn_sfxMute",
        "generic.btn_musicMute",
        "generic.money_zz",
        "colour_palette",
        "carAnim",
        "carAnim.car",
        "carAnim.car.color",
        "colour_palette.color1",
        "colour_palette.color1.buttonAnimation",
        "colour_palette.color1.color",
        "colour_palette.color1.selected",
        "colour_palette.color2",
        "colour_palette.color2.buttonAnimation",
        "colour_palette.color2.color",
        "colour_palette.color2.selected",
        "colour_palette.color3",
        "colour_palette.color3.buttonAnimation",
        "colour_palette.color3.color",
        "colour_palette.color3.selected",
        "colour_palette.color4",
        "colour_palette.color4.buttonAnimation",
        "colour_palette.color4.color",
        "colour_palette.color4.selected",
        "colour_palette.color5",
        "colour_palette.color5.buttonAnimation",
        "colour_palette.color5.color",
        "colour_palette.color5.selected",
        "colour_palette.color6",
        "colour_palette.color6.buttonAnimation",
        "colour_palette.color6.color",
        "colour_palette.color6.selected",
        "colour_palette.color7",
        "colour_palette.color7.buttonAnimation",
        "colour_palette.color7.color",
        "colour_palette.color7.selected",
        "colour_palette.color8",
        "colour_palette.color8.buttonAnimation",
        "colour_palette.color8.color",
        "colour_palette.color8.selected",
        "colour_palette.color9",
        "colour_palette.color9.buttonAnimation",
        "colour_palette.color9.color",
        "colour_palette.color9.selected",
        "colour_palette.color10",
        "colour_palette.color10.buttonAnimation",
        "colour_palette.color10.color",
        "colour_palette.color10.selected",
        "colour_palette.color11",
        "colour_palette.color11.buttonAnimation",
        "colour_palette.color11.color",
        "colour_palette.color11.selected",
        "colour_palette.color12",
        "colour_palette.color12.buttonAnimation",
        "colour_palette.color12.color",
        "colour_palette.color12.selected",
        "colour_palette.color13",
        "colour_palette.color13.buttonAnimation",
        "colour_palette.color13.color",
        "colour_palette.color13.selected",
        "colour_palette.color14",
        "colour_palette.color14.buttonAnimation",
        "colour_palette.color14.color",
        "colour_palette.color14.selected",
        "colour_palette.color15",
        "colour_palette.color15.buttonAnimation",
        "colour_palette.color15.color",
        "colour_palette.color15.selected",
        "carAnim.car.logo1",
        "carAnim.car.logo2",
        "carAnim.car.logo3",
        "carAnim.car.logo4",
        "carAnim.car.logo5",
        "carAnim.car.logo6",
        "upgrade1",
        "upgrade1.buttonUpgrade",
        "upgrade1.buttonUpgrade.buttonAnimation",
        "upgrade1.powerBar",
        "upgrade2",
        "upgrade2.buttonUpgrade",
        "upgrade2.buttonUpgrade.buttonAnimation",
        "upgrade2.powerBar",
        "upgrade3",
        "upgrade3.buttonUpgrade",
        "upgrade3.buttonUpgrade.buttonAnimation",
        "upgrade3.powerBar",
        "upgrade4",
        "upgrade4.buttonUpgrade",
        "upgrade4.buttonUpgrade.buttonAnimation",
        "upgrade4.powerBar",
        "upgrade5",
        "upgrade5.buttonUpgrade",
        "upgrade5.buttonUpgrade.buttonAnimation",
        "upgrade5.powerBar",
        "upgrade6",
        "upgrade6.buttonUpgrade",
        "upgrade6.buttonUpgrade.buttonAnimation",
        "upgrade6.powerBar"},
       {"generic.money", "upgrade1.textCost", "upgrade1.textValue", "upgrade2.textCost", "upgrade2.textValue",
        "upgrade3.textCost", "upgrade3.textValue", "upgrade4.textCost", "upgrade4.textValue",
        "upgrade5.textCost", "upgrade5.textValue", "upgrade6.textCost", "upgrade6.textValue"}},
      // Pages no button reaches, hints, adverts.
      {"Screen_LevelFailed",
       1,
       {},
       {"btn_MainMenu", "btn_MainMenu.buttonAnimation", "btn_Replay", "btn_Replay.buttonAnimation", "btnMore",
        "btnMore.buttonAnimation", "adloader", "mapMarker", "generic", "generic.btn_sfxMute",
        "generic.btn_musicMute", "generic.money_zz"},
       {"generic.money"}},
      {"Screen_Stats",
       1,
       {},
       {"btn_continue", "btn_continue.buttonAnimation"},
       {"statsName", "statsNumbers"}},
      {"Screen_GameComplete", 1, {}, {"buttonContinue"}, {}},
      {"GameComplete_continue", 3, {}, {}, {}},
      {"Screen_ClearSave",
       1,
       {},
       {"btn_yes", "btn_yes.buttonAnimation", "btn_no", "btn_no.buttonAnimation"},
       {}},
      {"HintPopupMC",
       4,
       {{"on", 1}},
       {"inner", "inner.buttonOK", "inner.buttonOK.buttonAnimation", "inner.buttonNoMore",
        "inner.buttonNoMore.buttonAnimation"},
       {"inner.hint_text"}},
      {"SaveNotice",
       4,
       {{"on", 1}},
       {"inner", "inner.btn_ok", "inner.btn_ok.buttonAnimation"},
       {"inner.textMessage", "inner.textFile"}},
      {"adsfs_22", 1, {}, {}, {}},
      {"fsecad_mc", 1, {}, {"lngame", "telbut", "adsm"}, {"telbut.tteller"}},
  };
  return cases;
}

// The clips shown full screen at (0, 0) on the stage: on their last frame
// (where an intro has come to rest) they draw inside it.
const char* const kPageClips[] = {
    "PreparingScreen",     "titleScreen",          "pauseScreen",
    "LevelScreen",         "Screen_LevelComplete", "Screen_StatsAndAchievements",
    "upgradesScreen",      "Screen_LevelFailed",   "Screen_Stats",
    "Screen_GameComplete", "Screen_ClearSave",     "fsecad_mc",
    "SaveNotice"};

// Children the code scales in x from 0 to 1: registered at their left edge.
const char* const kLeftEdgeBars[][2] = {{"PreparingScreen", "loaderBar.loadBar"},
                                        {"hud", "level_damage.powerBar"},
                                        {"hud", "tyre_bar.powerBar"},
                                        {"upgradesScreen", "upgrade1.powerBar"},
                                        {"upgradesScreen", "upgrade2.powerBar"},
                                        {"upgradesScreen", "upgrade3.powerBar"},
                                        {"upgradesScreen", "upgrade4.powerBar"},
                                        {"upgradesScreen", "upgrade5.powerBar"},
                                        {"upgradesScreen", "upgrade6.powerBar"}};

// Every child of a clip, shown, in the clip's space.
plat::Rect ShownBounds(plat::DisplayObject& child, const Clip& space) {
  // Remembered so the call leaves the child as it was; later measurements on the same clip would
  // otherwise see it shown.
  const bool was = child.visible;
  // Raises the child's own flag and no other: something hidden deeper inside the child stays
  // hidden while it is measured.
  child.visible = true;
  // Must be taken while the flag is raised, and in the coordinates of space, so that the results
  // for several children can be compared with one another and with fixed stage areas.
  const plat::Rect b = child.bounds(&space);
  child.visible = was;
  return b;
}

// Builds the start of a failure message, for example "titleScreen frame 12", so that a child lost
// halfway through a timeline can be traced to its frame.
std::string Where(const ClipCase& c, int frame) {
  return std::string(c.clip) + " frame " + std::to_string(frame);
}

// Every display object under a clip, with its dotted path.
void Walk(const plat::DisplayObject& obj, const std::string& path,
          std::vector<std::pair<std::string, const plat::DisplayObject*>>& out) {
  // Null for an object that cannot hold children, which is where the recursion ends.
  const plat::Container* c = obj.asContainer();
  if (!c) return;
  for (const auto& child : c->children()) {
    if (!child) continue;
    // The starting object's own name is left out, so walking a page with an empty path gives
    // "generic", then "generic.btn_sfxMute", with no leading dot.
    const std::string p = path.empty() ? child->name : path + "." + child->name;
    // A parent is listed before its children. The pointers are borrowed, so the caller must keep
    // the walked clip alive for as long as it reads the list.
    out.emplace_back(p, child.get());
    Walk(*child, p, out);
  }
}

// Drives the whole table: each row makes a fresh clip, compares its count and labels, then steps
// through its frames and repeats every lookup on each one. Rows are independent of each other, so
// a new clip needs no more than a new row.
TEST(PageArt, EveryClipHasItsFramesLabelsAndChildrenOnEveryFrame) {
  for (const ClipCase& c : Cases()) {
    const std::shared_ptr<Clip> clip = Library::MakeClip(c.clip);
    // An assertion, not an expectation, because everything below dereferences the clip. It ends
    // the whole test, so the rows after a missing clip are not examined in that run.
    ASSERT_TRUE(clip) << c.clip << " is missing";
    if (c.frames) {
      EXPECT_EQ(clip->totalFrames(), c.frames) << c.clip;
    }
    for (const Label& l : c.labels)
      EXPECT_EQ(clip->frameOfLabel(l.name), l.frame) << c.clip << " \"" << l.name << "\"";
    // Uses the clip's real length, both ends included, so a row whose count is wrong or 0 still
    // has all its frames searched.
    for (int f = 1; f <= clip->totalFrames(); ++f) {
      // The lookups see the children of the current frame, so the clip must be moved before they
      // run. "Transition" has 16 frames and two paths, which makes 32 lookups.
      clip->gotoAndStop(f);
      for (const char* path : c.clips)
        EXPECT_TRUE(clip->template find<Clip>(path)) << Where(c, f) << " lacks the clip " << path;
      for (const char* path : c.texts)
        EXPECT_TRUE(clip->template find<plat::TextField>(path)) << Where(c, f) << " lacks the text " << path;
    }
  }
  // Read after the table has been worked through, when the clips in it have been made; each entry
  // the library lists becomes a failure of its own.
  for (const std::string& p : Library::Problems()) ADD_FAILURE() << p;
}

// The wipe shows picture A whole on its first frame and picture B whole on
// its last: screenB's mask uncovers nothing, then the whole stage.
TEST(PageArt, TheWipeStartsOnPictureAAndEndsOnPictureB) {
  // One clip serves both checks: it is moved to the first frame, measured, then moved to the last
  // and measured again.
  const std::shared_ptr<Clip> wipe = Library::MakeClip("Transition");
  ASSERT_TRUE(wipe);
  const std::shared_ptr<plat::DisplayObject> b = wipe->find("screenB");
  ASSERT_TRUE(b);
  // Reads the mask afresh on each call, because the answer depends on the frame the wipe stands
  // on; call it after gotoAndStop.
  auto shownOfB = [&] {
    // With no mask nothing is held back, so screenB counts as uncovered over the whole stage. That
    // would fail the check on frame 1 and satisfy the one on the last frame.
    const plat::Rect m = b->mask() ? b->mask()->bounds(wipe.get()) : plat::Rect{0, 0, 800, 480};
    // Just the part on the stage counts. A mask waiting at x 800 uncovers nothing, and one 900
    // wide from x 0 counts as 800.
    return m.intersected({0, 0, 800, 480});
  };
  wipe->gotoAndStop(1);
  EXPECT_TRUE(shownOfB().empty());
  wipe->gotoAndStop(wipe->totalFrames());
  const plat::Rect last = shownOfB();
  // The rectangle was already cut to the stage, so it can have the full 384000 only by being the
  // whole stage; position needs no separate check.
  EXPECT_DOUBLE_EQ(last.w * last.h, 800.0 * 480.0);
}

// The HUD keeps the minimap's corner and the player's car free and its thumb
// buttons within reach of the bottom corners; the boost meter runs from
// empty to full.
TEST(PageArt, HudLeavesTheMinimapAndTheCarFreeAndPutsTheThumbButtonsInTheCorners) {
  const std::shared_ptr<Clip> hud = Library::MakeClip("hud");
  ASSERT_TRUE(hud);
  // Spans x 540 to 790 and y 30 to 230.
  const plat::Rect minimap{540, 30, 250, 200};
  // Spans x 320 to 480 and y 350 to 480, so its middle is x 400, half the stage width, and its
  // foot is the stage's lower edge.
  const plat::Rect playersCar{320, 350, 160, 130};  // the car stands centred at the bottom
  // Looks at the HUD's direct children, whatever their names, so a child added to the art is held
  // to these limits without any change here.
  for (const auto& child : hud->children()) {
    // Measured as if visible, so a message or button that starts hidden must also keep clear of
    // both areas.
    const plat::Rect b = ShownBounds(*child, *hud);
    EXPECT_TRUE(b.intersected(minimap).empty()) << "hud." << child->name << " covers the minimap";
    EXPECT_TRUE(b.intersected(playersCar).empty()) << "hud." << child->name << " covers the player's car";
    // A child that draws nothing has no place to judge and passes. The others must lie within the
    // stage exactly, with no tolerance.
    EXPECT_TRUE(b.empty() || (b.x >= 0 && b.y >= 0 && b.right() <= 800 && b.bottom() <= 480))
        << "hud." << child->name << " leaves the stage";
  }
  struct Thumb {
    const char* name;
    // Chooses the side checked below: true for the left corner, false for the right.
    bool left;
  } thumbs[] = {{"b_left", true}, {"b_right", true}, {"b_go", false}, {"b_stop", false}, {"b_super", false}};
  for (const Thumb& t : thumbs) {
    const auto button = hud->find<Clip>(t.name);
    ASSERT_TRUE(button) << t.name;
    const plat::Rect b = ShownBounds(*button, *hud);
    // The shorter side decides: 96 by 140 passes, 90 by 200 does not.
    EXPECT_GE(std::min(b.w, b.h), 96) << t.name << " is too small for a thumb";
    // y grows downwards and the lower edge alone is tested, so a button from y 250 to 370 passes.
    EXPECT_GT(b.bottom(), 300) << t.name;
    // The limits mirror each other, since 800 - 280 = 520. Between them lies a strip 240 wide that
    // holds the car's area, x 320 to 480.
    EXPECT_TRUE(t.left ? b.right() < 280 : b.x > 520) << t.name << " is not in its corner";
  }
  const auto meter = hud->find<Clip>("turbometer");
  ASSERT_TRUE(meter);
  const auto fill = meter->find("fill");
  // Both are needed before the lambda below runs, as it dereferences the fill and its mask without
  // checking.
  ASSERT_TRUE(fill && fill->mask());
  // The fill rises from the bottom: the part of it its mask uncovers.
  auto shown = [&](int frame) {
    // Moves the meter and leaves it there, so each call also sets the frame that any later
    // measurement sees.
    meter->gotoAndStop(frame);
    // Both rectangles are taken in the meter's space; their overlap is the uncovered part, and its
    // height is the reading.
    return fill->mask()->bounds(meter.get()).intersected(fill->bounds(meter.get())).h;
  };
  // The fill's whole height without regard to its mask, the measure for the three readings that
  // follow.
  const double full = fill->bounds(meter.get()).h;
  // At most zero, not equal to it, so the check holds whether a missing overlap comes back with a
  // zero or a negative height.
  EXPECT_LE(shown(1), 0.0);
  // With 101 frames, frame 1 stands for 0 percent and each further frame adds one, so frame 51 is
  // 50 percent. For a fill 120 high, 58 to 62 is accepted.
  EXPECT_NEAR(shown(51), full / 2, 2.0);
  EXPECT_NEAR(shown(101), full, 0.5);
  // Needed because the last reading left the meter on frame 101.
  meter->gotoAndStop(51);
  // Half the height could also be uncovered from the top, so the mask's position is tested too.
  // For a fill at y 300 and 120 high, the mask's top must be near 360; a mask working from the top
  // would have it near 300.
  EXPECT_NEAR(fill->mask()->bounds(meter.get()).y, fill->bounds(meter.get()).y + full / 2, 2.0)
      << "the boost meter does not fill from the bottom";
}

// Anywhere in the library: a buttonAnimation has the three labels, frame 1
// and each labelled segment end in a stop, and a toggle's icon sits beside it.
TEST(PageArt, EveryButtonAnimationStopsAtTheEndOfEachSegment) {
  // Counts the animations examined, so the test cannot pass merely because its loops found none.
  int seen = 0;
  // Goes by the library's own names, not the table above, so buttons inside clips that have no row
  // are covered as well.
  for (const std::string& name : Library::ClipNames()) {
    const std::shared_ptr<Clip> clip = Library::MakeClip(name);
    if (!clip) continue;
    // Points into the clip made just above, so it is rebuilt for each name and must not outlive
    // that clip.
    std::vector<std::pair<std::string, const plat::DisplayObject*>> all;
    Walk(*clip, "", all);
    for (const auto& [path, obj] : all) {
      if (obj->name != "buttonAnimation") continue;
      // The walk yields base pointers, while the symbol name and the label lookup belong to Clip.
      // The cast gives null if something other than a clip carries this name.
      const auto* anim = dynamic_cast<const Clip*>(obj);
      ASSERT_TRUE(anim) << name << "." << path << " is not a clip";
      ++seen;
      // The stops are read from the symbol's timeline data, so nothing has to be played and the
      // clip's current frame does not matter.
      const auto symbol = Library::Symbol(anim->symbolName());
      ASSERT_TRUE(symbol);
      // Frames count from 1 but keyOfFrame is indexed from 0, hence the - 1. The entry leads to a
      // keyframe, and the stop is stored there, so frames that share a keyframe give the same
      // answer. The frame must be 1 or more.
      auto stopsAt = [&](int frame) { return symbol->keyframes[symbol->keyOfFrame[frame - 1]].stop; };
      // Without a stop here an idle button that is playing would run on into its first labelled
      // segment.
      EXPECT_TRUE(stopsAt(1)) << anim->symbolName() << " does not stop on frame 1";
      std::vector<int> starts;
      for (const char* label : {"over", "out", "clicked"}) {
        const int f = anim->frameOfLabel(label);
        EXPECT_GT(f, 1) << anim->symbolName() << " lacks \"" << label << "\" after its idle frame";
        // A label that is missing or sits on the idle frame has already been reported; leaving it
        // out keeps an invalid frame from reaching stopsAt.
        if (f > 1) starts.push_back(f);
      }
      // Each segment ends where the next begins, so the starts must be in timeline order, which
      // need not be the order the labels are asked for.
      std::sort(starts.begin(), starts.end());
      for (size_t i = 0; i < starts.size(); ++i) {
        // One frame before the next start, or the symbol's last frame for the final segment.
        // Starts 2, 5 and 7 of 10 frames give ends 4, 6 and 10. If two labels share a frame, the
        // first gets an empty range, finds no stop and fails.
        const int end = i + 1 < starts.size() ? starts[i + 1] - 1 : symbol->totalFrames();
        bool stops = false;
        // One stop anywhere in the segment is enough, since playback halts there before reaching
        // the next label.
        for (int f = starts[i]; f <= end; ++f) stops = stops || stopsAt(f);
        EXPECT_TRUE(stops) << anim->symbolName() << " runs from frame " << starts[i]
                           << " into the next segment";
      }
    }
  }
  EXPECT_GT(seen, 0);
}

// The icon is looked up from the toggle itself, next to its buttonAnimation and not within it, and
// may be any kind of display object.
TEST(PageArt, MuteTogglesCarryTheirIcon) {
  for (const char* name : {"ui_toggle_sfx", "ui_toggle_music"}) {
    const std::shared_ptr<Clip> clip = Library::MakeClip(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_TRUE(clip->find("toggleIcon")) << name;
  }
}

TEST(PageArt, PageClipsStayOnTheStage) {
  for (const char* name : kPageClips) {
    if (!*name) continue;
    const std::shared_ptr<Clip> clip = Library::MakeClip(name);
    ASSERT_TRUE(clip) << name;
    // Matters for pages with a timeline: titleScreen is judged on frame 30, while a page with a
    // single frame stays where it is.
    clip->gotoAndStop(clip->totalFrames());
    // Measured in the clip's own space, which equals stage coordinates because these clips are
    // placed at (0, 0).
    const plat::Rect b = clip->bounds(clip.get());
    // Here and below, art may overhang an edge by half a unit: -0.4 passes and -0.6 fails.
    EXPECT_GE(b.x, -0.5) << name;
    EXPECT_GE(b.y, -0.5) << name;
    EXPECT_LE(b.right(), 800.5) << name;
    EXPECT_LE(b.bottom(), 480.5) << name;
    // Half the stage is 192000, so 700 by 300 passes and 600 by 300 does not. It also keeps an
    // empty page from passing, which the edge checks alone could let through.
    EXPECT_GT(b.w * b.h, 800 * 480 * 0.5) << name << " does not cover the stage";
  }
}

// Scales each bar the way the page code does and compares its rectangle before and after, which
// reveals where the bar is registered without looking at the registration point itself.
TEST(PageArt, BarsGrowFromTheirLeftEdge) {
  for (const auto& [clipName, path] : kLeftEdgeBars) {
    const std::shared_ptr<Clip> clip = Library::MakeClip(clipName);
    ASSERT_TRUE(clip) << clipName;
    const auto bar = clip->find(path);
    ASSERT_TRUE(bar) << clipName << "." << path;
    // Must come before the scale is changed. The quarter below is set outright, not multiplied in,
    // so the comparison relies on the art placing the bar at a scaleX of 1.
    const plat::Rect full = bar->bounds(clip.get());
    bar->scaleX = 0.25;
    const plat::Rect quarter = bar->bounds(clip.get());
    // A bar 200 wide at x 100 must still start at 100 when it shrinks to 50. If it were registered
    // at its centre, it would start at 175.
    EXPECT_NEAR(quarter.x, full.x, 0.5) << clipName << "." << path << " does not stay at its left edge";
    EXPECT_NEAR(quarter.w, full.w / 4, 1.0) << clipName << "." << path;
    // The full width in the clip's space must exceed 40, which also rejects a bar that draws
    // nothing; zero widths would satisfy the comparison of widths above.
    EXPECT_GT(full.w, 40) << clipName << "." << path << " is too short to read";
  }
}

}  // namespace
