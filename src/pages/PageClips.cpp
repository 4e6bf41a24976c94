/*
 * Builds simple page parts in code: a labelled button and a filled backdrop with a title, both
 * using the Text helper for centred white text. The clips are handed back unattached, so the
 * caller has to place them in a page and add any press handler.
 */
#include "pages/PageClips.h"

#include <string>

#include "frame/Defs.h"
#include "pages/BasePage_Manger.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"

namespace torvane {

namespace {

std::shared_ptr<plat::TextField> Text(std::string_view text, double x, double y, double w, double h,
                                      double size) {
  auto t = std::make_shared<plat::TextField>();
  plat::TextFormat f;
  f.font = "Font20";
  f.size = size;
  f.color = 0xffffff;
  f.align = plat::TextAlign::Center;
  t->setDefaultFormat(f);
  t->setSize(w, h);
  t->x = x;
  t->y = y;
  // Lets a press on the label reach the button beneath instead of stopping at the text.
  t->mouseEnabled = false;
  t->setText(text);
  return t;
}

}  // namespace

std::shared_ptr<plat::Clip> PageClips::MakeLabelButton(std::string_view name, std::string_view label,
                                                       double x, double y, std::string_view animation) {
  auto button = std::make_shared<plat::Clip>();
  button->name = name;
  button->x = x;
  button->y = y;
  if (auto anim = plat::Library::MakeClip(animation)) {
    anim->name = "buttonAnimation";
    button->add(anim);
  } else {
    BasePage_Manger::LogOnce("pages: the library has no clip \"" + std::string(animation) + "\"");
    // Stands in for the missing animation: 236 x 54 centred on the button's origin, from -118 to
    // 118 and -27 to 27.
    button->graphics.beginFill(0x3aaa3c);
    button->graphics.drawRect(-118, -27, 236, 54);
    button->graphics.endFill();
  }
  // Added last so that the label lies above the animation.
  button->add(Text(label, -118, -20, 236, 38, 24));
  return button;
}

std::shared_ptr<plat::Clip> PageClips::MakeBackdrop(std::string_view title, uint32_t colour) {
  auto page = std::make_shared<plat::Clip>();
  page->graphics.beginFill(colour);
  page->graphics.drawRect(0, 0, Defs::displayarea_w, Defs::displayarea_h);
  page->graphics.endFill();
  auto t = Text(title, 0, 40, Defs::displayarea_w, 60, 40);
  t->name = "title";
  page->add(t);
  return page;
}

}  // namespace torvane
