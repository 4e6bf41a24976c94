// BasePage_Manger: operations the game reaches by no path: the yes/no
// dialog, movies, help pages and two-colour text.
#include <algorithm>
#include <string>

#include "pages/BasePage_Manger.h"
#include "pages/PageClips.h"
#include "platform/display/Clip.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "race/Game.h"
#include "race/Main.h"

namespace torvane {

// Holds four independent features, each with its own static state. The dialog and the movie put a
// clip over the game and take it away again before they call back. The help functions step an
// index and show the matching frame. Coloured text is built in order: StartColorLines, AddLine for
// each piece, then SetColorLines.
std::shared_ptr<plat::Clip> BasePage_Manger::areYouSureMC;
std::shared_ptr<plat::Clip> BasePage_Manger::movieMC;
BasePage_Manger::Callback BasePage_Manger::movieComplete;
std::shared_ptr<plat::Clip> BasePage_Manger::helpMC;
int32_t BasePage_Manger::helpPage = 0;
int32_t BasePage_Manger::numHelpPages = 0;
std::string BasePage_Manger::colorLinesText;
std::vector<BasePage_Manger::ColorLine> BasePage_Manger::colorLines;

void BasePage_Manger::AddAreYouSureDialog(const std::shared_ptr<plat::Clip>& parent,
                                          std::string_view question, std::function<void(bool)> callback) {
  if (!parent) return;
  // Keeps at most one dialog open; the earlier one disappears without its callback being run.
  RemoveAreYouSureDialog();
  // The dialog is made from the shared widgets: a dimmed page, the question
  // and the two buttons.
  auto dialog = PageClips::MakeBackdrop("", 0x000000);
  auto question_ = std::make_shared<plat::TextField>();
  question_->name = "textQuestion";
  plat::TextFormat f;
  f.font = "Font20";
  f.size = 28;
  f.color = 0xffffff;
  f.align = plat::TextAlign::Center;
  question_->setDefaultFormat(f);
  question_->setSize(700, 120);
  question_->setWordWrap(true);
  // With a width of 700 this leaves 50 on either side of an 800-wide page.
  question_->x = 50;
  question_->y = 140;
  question_->setText(question);
  dialog->add(question_);
  dialog->add(PageClips::MakeLabelButton("btn_yes", "YES", 260, 340));
  dialog->add(PageClips::MakeLabelButton("btn_no", "NO", 540, 340, "ui_btnAnim_wide_blue"));
  parent->add(dialog);
  areYouSureMC = dialog;
  for (bool yes : {true, false}) {
    AddAnimatedMCButton(dialog->find<plat::Clip>(yes ? "btn_yes" : "btn_no"), [callback, yes](plat::Event&) {
      // The dialog goes first, so the callback may open another without losing it. Dropping the
      // button here does not destroy the captured callback, because the button's click reaction
      // runs a copy.
      RemoveAreYouSureDialog();
      if (callback) callback(yes);
    });
  }
}

void BasePage_Manger::RemoveAreYouSureDialog() {
  if (!areYouSureMC) return;
  if (areYouSureMC->parent()) areYouSureMC->parent()->remove(areYouSureMC.get());
  areYouSureMC.reset();
}

void BasePage_Manger::PlayMovie(std::string_view className, Callback onComplete, bool skipOnClick,
                                bool loop) {
  PlayMovie(plat::Library::MakeClip(className), std::move(onComplete), skipOnClick, loop);
}

void BasePage_Manger::PlayMovie(std::shared_ptr<plat::Clip> clip, Callback onComplete, bool skipOnClick,
                                bool loop) {
  // Without a clip the callback runs before the call returns, so the caller's flow goes on as if
  // the movie had ended.
  if (debugSkipMovies || !clip) {
    if (onComplete) onComplete();
    return;
  }
  movieMC = std::move(clip);
  movieComplete = std::move(onComplete);
  if (Game::main) Game::main->add(movieMC);
  movieMC->gotoAndPlay(1);
  if (skipOnClick) movieMC->on(plat::EventType::Click, [](plat::Event&) { StopMovie(); });
}

void BasePage_Manger::StopMovie() {
  if (!movieMC) return;
  // Taking the clip and the callback into locals empties the slot first, so the callback can start
  // another movie. It also keeps the clip alive while its own click listener is running this.
  std::shared_ptr<plat::Clip> movie = std::move(movieMC);
  movie->stop();
  if (movie->parent()) movie->parent()->remove(movie.get());
  Callback done = std::move(movieComplete);
  if (done) done();
}

void BasePage_Manger::HelpCancel() {
  if (helpMC && helpMC->parent()) helpMC->parent()->remove(helpMC.get());
  helpMC.reset();
  Game::pause = false;
}

void BasePage_Manger::HelpNext() {
  // The index counts from 0 and frames from 1. With 3 pages, index 2 stays 2 and shows frame 3;
  // with 0 pages the outer max turns -1 into 0.
  helpPage = std::max(0, std::min(numHelpPages - 1, helpPage + 1));
  if (helpMC) helpMC->gotoAndStop(helpPage + 1);
}

void BasePage_Manger::HelpPrevious() {
  helpPage = std::max(0, std::min(numHelpPages - 1, helpPage - 1));
  if (helpMC) helpMC->gotoAndStop(helpPage + 1);
}

void BasePage_Manger::StartColorLines() {
  colorLinesText.clear();
  colorLines.clear();
}

// Positions are measured with a TextField, the type whose setFormat later takes them. "Lives" and
// then "Cash" give 0 to 5 in slot 0 and 6 to 10 in slot 1, the line break lying outside both. The
// slot changes with each call, even when newLine is false.
void BasePage_Manger::AddLine(std::string_view text, bool newLine) {
  plat::TextField measure;
  measure.setText(colorLinesText);
  const int begin = measure.length();
  measure.appendText(text);
  const int end = measure.length();
  colorLines.push_back({begin, end, static_cast<int>(colorLines.size() % 2)});
  colorLinesText += text;
  if (newLine) colorLinesText += '\n';
}

void BasePage_Manger::SetColorLines(plat::TextField& field) {
  field.setText(colorLinesText);
  for (const ColorLine& l : colorLines) {
    plat::TextFormat f;
    f.color = l.slot == 0 ? 0xc0c0c0 : 0xe0e0e0;
    field.setFormat(f, l.begin, l.end);
  }
}

}  // namespace torvane
