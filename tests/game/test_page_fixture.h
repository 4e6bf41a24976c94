/*
 * Supplies page tests with clips of known shape, colour and frame count, so that pixels and tick
 * counts can be checked exactly. Install splices an include of the clip document into the built-in
 * library document, overrides both documents by path and reloads the library; Remove clears the
 * overrides and reloads again. The overrides are state shared by the whole process, so the two
 * calls belong in pairs around a suite. The constants repeat values written in the XML and have to
 * change together with it.
 */
#pragma once
// A small page library put in front of the built-in one (its clips win over
// those of the same name): a 4-frame wipe, a loading page with its bar, a
// title page with its buttons and strip, and a three-frame button. Install
// before the game starts; Remove afterwards.
#include <string>

#include "platform/base/Embedded.h"
#include "platform/display/Library.h"

namespace page_fixture {

// Has to equal the number of frames in the Transition clip below, because the tests count ticks
// from it.
inline constexpr int kWipeFrames = 4;
// The fill #c01010 as a pixel reads back, with the opaque alpha FF in front.
inline constexpr uint32_t kTitleRed = 0xFFC01010;  // the title's backdrop
inline constexpr uint32_t kBarGreen = 0xFF10C010;  // the loading bar

// The tests depend on the labels over, out and clicked and on the instance names. The bar starts
// at x 100 and is 600 wide, so at full scale it covers x 100 to 700 and y 400 to 420 of the page.
inline const char* const kLibrary = R"(<library>
  <clip name="fx_empty"/>
  <clip name="fx_btnAnim">
    <frame stop="1"><rect x="-50" y="-20" w="100" h="40" fill="#2060cc"/></frame>
    <frame label="over" stop="1"><rect x="-50" y="-20" w="100" h="40" fill="#62b0ff"/></frame>
    <frame label="out" stop="1"><rect x="-50" y="-20" w="100" h="40" fill="#2060cc"/></frame>
    <frame label="clicked" stop="1"><rect x="-50" y="-20" w="100" h="40" fill="#1d2333"/></frame>
  </clip>
  <clip name="fx_button"><frame><instance clip="fx_btnAnim" name="buttonAnimation" play="0"/></frame></clip>
  <clip name="fx_toggle"><frame><instance clip="fx_btnAnim" name="buttonAnimation" play="0"/><rect name="toggleIcon" x="-10" y="-10" w="20" h="20" fill="#ff0000"/></frame></clip>
  <clip name="fx_threeFrame">
    <frame><rect w="40" h="40" fill="#111111"/></frame>
    <frame><rect w="40" h="40" fill="#222222"/></frame>
    <frame><rect w="40" h="40" fill="#333333"/></frame>
  </clip>
  <clip name="fx_generic"><frame>
    <rect name="money_zz" x="0" y="4" w="176" h="52" fill="#1c2444"/>
    <text name="money" font="Font20" size="22" color="#ffffff" x="42" y="15" w="130" h="30">0</text>
    <instance clip="fx_toggle" name="btn_sfxMute" x="214" y="32"/>
    <instance clip="fx_toggle" name="btn_musicMute" x="282" y="32"/>
  </frame></clip>
  <clip name="Transition">
    <frame><instance clip="fx_empty" name="screenA"/><instance clip="fx_empty" name="screenB"/></frame>
    <frame><instance clip="fx_empty" name="screenA"/><instance clip="fx_empty" name="screenB"/></frame>
    <frame><instance clip="fx_empty" name="screenA"/><instance clip="fx_empty" name="screenB"/></frame>
    <frame><instance clip="fx_empty" name="screenA"/><instance clip="fx_empty" name="screenB"/></frame>
  </clip>
  <clip name="fx_loader"><frame><rect name="loadBar" x="0" y="0" w="600" h="20" fill="#10c010"/></frame></clip>
  <clip name="PreparingScreen"><frame>
    <rect x="0" y="0" w="800" h="480" fill="#303030"/>
    <instance clip="fx_loader" name="loaderBar" x="100" y="400"/>
  </frame></clip>
  <clip name="fx_titleFrame"><frame><rect x="0" y="0" w="800" h="480" fill="#c01010"/></frame></clip>
  <clip name="titleScreen">
    <frame><instance clip="fx_titleFrame"/><instance clip="fx_button" name="btn_start" x="400" y="300"/><instance clip="fx_button" name="btn_achievements" x="400" y="380"/><instance clip="fx_button" name="btn_upgrade" x="150" y="420"/><instance clip="fx_button" name="btn_moregames" x="650" y="420"/><instance clip="fx_generic" name="generic" x="478" y="6"/></frame>
    <frame><instance clip="fx_titleFrame"/><instance clip="fx_button" name="btn_start" x="400" y="300"/><instance clip="fx_button" name="btn_achievements" x="400" y="380"/><instance clip="fx_button" name="btn_upgrade" x="150" y="420"/><instance clip="fx_button" name="btn_moregames" x="650" y="420"/><instance clip="fx_generic" name="generic" x="478" y="6"/></frame>
    <frame stop="1"><instance clip="fx_titleFrame"/><instance clip="fx_button" name="btn_start" x="400" y="300"/><instance clip="fx_button" name="btn_achievements" x="400" y="380"/><instance clip="fx_button" name="btn_upgrade" x="150" y="420"/><instance clip="fx_button" name="btn_moregames" x="650" y="420"/><instance clip="fx_generic" name="generic" x="478" y="6"/></frame>
  </clip>
</library>)";

// The built-in library document with the fixture included first.
inline void Install() {
  // Works on a copy, since the text is changed below. The fallback still holds the tag searched
  // for next, so the include goes in even without a built-in document.
  std::string doc(plat::Embedded::Find(plat::Library::kDocument).value_or("<library></library>"));
  // The 9 is the length of the tag, which puts the include right behind it and ahead of the
  // existing clips. A document without this exact tag is left unchanged.
  const size_t open = doc.find("<library>");
  if (open != std::string::npos) doc.insert(open + 9, "<include src=\"test_fixture/pages.xml\"/>");
  // Both documents have to be replaced before the reload, as the changed library refers to the
  // fixture by this path.
  plat::Embedded::Override("assets/test_fixture/pages.xml", std::string(kLibrary));
  plat::Embedded::Override(plat::Library::kDocument, doc);
  plat::Library::Reload();
}

inline void Remove() {
  // Clearing takes no path, so it is not limited to the two documents set by Install. The reload
  // has to follow it, or the library would still be built from the fixture.
  plat::Embedded::ClearOverrides();
  plat::Library::Reload();
}

}  // namespace page_fixture
