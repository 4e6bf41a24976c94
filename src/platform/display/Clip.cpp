/*
 * Runs a clip's timeline over a shared, read-only symbol. Each move that changes the frame passes
 * through enter, which swaps keyframe content with applyKeyframe, honours a stop mark and then
 * runs the frame's scripts. applyKeyframe compares the old and new layers, so objects present in
 * both keep their identity; slotObject makes them on first use and place gives them their
 * position. The timeline shares the child list with outside code, so it checks an object's parent
 * before removing it or showing it again.
 */
#include "platform/display/Clip.h"

#include <algorithm>
#include <map>

#include "platform/base/DebugLog.h"
#include "platform/base/Embedded.h"
#include "platform/display/BitmapNode.h"
#include "platform/display/Library.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/SvgArt.h"
#include "platform/display/TextField.h"

namespace plat {

namespace {

// One frame without layers, shared by clips made without a symbol, so the constructor can read
// keyOfFrame[0] for them too.
std::shared_ptr<const ClipSymbol> EmptySymbol() {
  static const std::shared_ptr<const ClipSymbol> s = [] {
    auto x = std::make_shared<ClipSymbol>();
    x->keyframes.push_back(Keyframe{});
    x->keyOfFrame.push_back(0);
    return x;
  }();
  return s;
}

std::map<std::string, BitmapPtr, std::less<>>& PngCache() {
  static std::map<std::string, BitmapPtr, std::less<>> cache;
  return cache;
}

BitmapPtr LoadPng(const std::string& name) {
  auto& cache = PngCache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  BitmapPtr bmp;
  if (auto bytes = Embedded::Find(name)) {
    if (auto b = Bitmap::DecodePNG(*bytes))
      bmp = std::make_shared<Bitmap>(std::move(*b));
    else
      DebugLog::Write("library: bitmap file " + name + " does not decode");
  } else {
    DebugLog::Write("library: no bitmap file " + name);
  }
  // A failed load is stored as null too, so a missing or broken file is looked up and logged once
  // until the cache is cleared.
  cache.emplace(name, bmp);
  return bmp;
}

constexpr int kMaxScriptDepth = 16;

}  // namespace

// Nodes already made hold their own pointer and keep showing their bitmap; later loads decode
// afresh.
void Clip::ClearArtCache() { PngCache().clear(); }

Clip::Clip() : Clip(EmptySymbol()) {}

Clip::Clip(std::shared_ptr<const ClipSymbol> symbol, std::vector<std::pair<int, Script>> scripts)
    : sym_(symbol ? std::move(symbol) : EmptySymbol()), scripts_(std::move(scripts)) {
  born_ = Stage::FrameCount();
  // The per-slot vectors must have their full size before applyKeyframe, which indexes them by
  // slot.
  slotObjs_.resize(sym_->slots.size());
  before_.resize(sym_->slots.size());
  inNew_.resize(sym_->slots.size());
  timelineMasked_.reserve(4);
  playing_ = totalFrames() > 1;
  frame_ = 1;
  applyKeyframe(sym_->keyOfFrame[0]);
  // Comes after playing_ is set above, so a stop mark on frame 1 wins. Frame scripts are not run
  // here.
  if (sym_->keyframes[key_].stop) playing_ = false;
}

Clip::~Clip() = default;

const std::string& Clip::symbolName() const { return sym_->name; }

int Clip::totalFrames() const { return sym_->totalFrames(); }

const std::vector<FrameLabel>& Clip::labels() const { return sym_->labels; }

std::string_view Clip::currentFrameLabel() const {
  for (const FrameLabel& l : sym_->labels)
    if (l.frame == frame_) return l.name;
  return {};
}

// With labels at 1, 10 and 20, frame 15 gives the one at 10. Of several labels on the same frame
// the first listed wins.
std::string_view Clip::currentLabel() const {
  std::string_view best;
  int at = 0;
  for (const FrameLabel& l : sym_->labels)
    if (l.frame <= frame_ && l.frame > at) best = l.name, at = l.frame;
  return best;
}

int Clip::frameOfLabel(std::string_view label) const {
  for (const FrameLabel& l : sym_->labels)
    if (l.name == label) return l.frame;
  return 0;
}

void Clip::play() { playing_ = totalFrames() > 1; }
void Clip::stop() { playing_ = false; }

// Going to the current frame only changes the play state: nothing is placed again and no script
// runs.
void Clip::gotoAndStop(int frame) {
  playing_ = false;
  frame = std::clamp(frame, 1, totalFrames());
  if (frame != frame_) enter(frame);
}

void Clip::gotoAndPlay(int frame) {
  // Set before enter, so that a stop mark or a script on the target frame can still halt the clip.
  playing_ = totalFrames() > 1;
  frame = std::clamp(frame, 1, totalFrames());
  if (frame != frame_) enter(frame);
}

bool Clip::gotoAndStop(std::string_view label) {
  const int f = frameOfLabel(label);
  if (f == 0) {
    DebugLog::Write("clip " + sym_->name + " has no label " + std::string(label));
    return false;
  }
  gotoAndStop(f);
  return true;
}

bool Clip::gotoAndPlay(std::string_view label) {
  const int f = frameOfLabel(label);
  if (f == 0) {
    DebugLog::Write("clip " + sym_->name + " has no label " + std::string(label));
    return false;
  }
  gotoAndPlay(f);
  return true;
}

void Clip::nextFrame() {
  playing_ = false;
  if (frame_ < totalFrames()) enter(frame_ + 1);
}

void Clip::prevFrame() {
  playing_ = false;
  if (frame_ > 1) enter(frame_ - 1);
}

void Clip::addFrameScript(int frame, Script fn) { scripts_.emplace_back(frame, std::move(fn)); }

void Clip::advance() {
  if (!playing_ || totalFrames() <= 1) return;
  enter(frame_ >= totalFrames() ? 1 : frame_ + 1);
}

void Clip::enter(int frame) {
  frame_ = std::clamp(frame, 1, totalFrames());
  const int key = sym_->keyOfFrame[frame_ - 1];
  // Frames held by one keyframe share its index, so moving between them leaves the children alone.
  if (key != key_) applyKeyframe(key);
  const Keyframe& k = sym_->keyframes[key];
  // Only the keyframe's first frame stops the clip: with firstFrame 5 and hold 3, a jump to 6
  // plays on. This precedes the scripts, so a script may call play() and override the stop.
  if (k.stop && frame_ == k.firstFrame) playing_ = false;
  runFrameScripts();
}

void Clip::runFrameScripts() {
  // A script that moves the timeline comes back here through enter. Two frames that send the clip
  // to each other would recurse without end; at the limit the frame stays entered but its scripts
  // are skipped.
  if (scriptDepth_ >= kMaxScriptDepth) {
    DebugLog::Write("clip " + sym_->name + ": frame scripts nest too deep");
    return;
  }
  const int frame = frame_;
  ++scriptDepth_;
  // Loops by index and rereads the size, because a script may grow the vector; one added for this
  // same frame still runs in this pass.
  for (size_t i = 0; i < scripts_.size(); ++i) {
    if (scripts_[i].first != frame) continue;
    Script fn = scripts_[i].second;  // a script may add scripts
    if (fn) fn(*this);
    // The nested enter has already run the scripts of the new frame, so the rest of the old
    // frame's are dropped.
    if (frame_ != frame) break;  // the script moved the timeline
  }
  --scriptDepth_;
}

// Returns the slot's object, building it on the first request and keeping it in slotObjs_, even
// while no frame shows it. Placement is left to place.
ObjPtr Clip::slotObject(int index) {
  if (index < 0 || index >= int(slotObjs_.size())) return nullptr;
  if (slotObjs_[index]) return slotObjs_[index];
  const Slot& s = sym_->slots[index];
  ObjPtr obj;
  switch (s.kind) {
    case Slot::Kind::Svg:
      obj = std::make_shared<SvgArt>(SvgDocument::Get("assets/" + s.src));
      break;
    case Slot::Kind::Bitmap:
      obj = std::make_shared<BitmapNode>(LoadPng("assets/" + s.src));
      break;
    case Slot::Kind::Rect:
    case Slot::Kind::Circle: {
      auto shape = std::make_shared<Shape>();
      Graphics& g = shape->graphics;
      if (s.stroke)
        g.lineStyle(s.strokeWidth, *s.stroke, s.strokeAlpha);
      else
        g.noLine();
      if (s.fill) g.beginFill(*s.fill, s.fillAlpha);
      if (s.kind == Slot::Kind::Rect)
        g.drawRect(0, 0, s.w, s.h);
      else
        g.drawCircle(0, 0, s.r);
      if (s.fill) g.endFill();
      obj = shape;
      break;
    }
    case Slot::Kind::Text: {
      auto tf = std::make_shared<TextField>();
      tf->setDefaultFormat(s.format);
      tf->multiline = s.multiline;
      tf->setWordWrap(s.wordWrap);
      tf->setSize(s.w, s.h);
      tf->setText(s.text);
      tf->setAutoSize(s.autoSize);
      obj = tf;
      break;
    }
    case Slot::Kind::Instance: {
      std::shared_ptr<Clip> c = Library::MakeClip(s.src);
      if (!c) {
        DebugLog::Write("library: clip " + sym_->name + " places missing clip " + s.src);
        // An empty clip stands in, so the slot still has an object to name, place and mask.
        c = std::make_shared<Clip>();
      }
      // gotoAndStop clears the play state, so it has to come before the play or stop below.
      if (s.startFrame != 1) c->gotoAndStop(s.startFrame);
      if (s.playing)
        c->play();
      else
        c->stop();
      obj = c;
      break;
    }
  }
  obj->name = s.name;
  slotObjs_[index] = obj;
  return obj;
}

// Writes the whole placement over the object, including values set by code. Fit sizes become
// factors on top of the placement's scale: art 200 wide with fitW 50 gets fx 0.25, and without
// fitH the same 0.25 is used for fy, keeping the proportions. With both given, each axis is fitted
// on its own.
void Clip::place(DisplayObject& obj, int slot, const Placement& p) {
  const Slot& s = sym_->slots[slot];
  double fx = 1, fy = 1;
  if (s.fitW || s.fitH) {
    double w = 0, h = 0;
    if (auto* art = dynamic_cast<SvgArt*>(&obj); art && art->document())
      w = art->document()->width(), h = art->document()->height();
    if (auto* bn = dynamic_cast<BitmapNode*>(&obj); bn && bn->bitmap)
      w = bn->bitmap->width(), h = bn->bitmap->height();
    if (s.fitW && w > 0) fx = *s.fitW / w;
    if (s.fitH && h > 0) fy = *s.fitH / h;
    if (!s.fitH) fy = fx;
    if (!s.fitW) fx = fy;
  }
  obj.x = p.x;
  obj.y = p.y;
  obj.scaleX = p.scaleX * fx;
  obj.scaleY = p.scaleY * fy;
  obj.rotation = p.rotation;
  obj.alpha = p.alpha;
  obj.visible = p.visible;
  obj.colorTransform = p.ct;
  if (p.grey)
    obj.filter = ColorMatrix::Grey();
  else
    obj.filter.reset();
}

void Clip::applyKeyframe(int key) {
  const Keyframe* old = key_ >= 0 ? &sym_->keyframes[key_] : nullptr;
  const Keyframe& nk = sym_->keyframes[key];
  key_ = key;
  // Member scratch: a timeline moving on allocates nothing.
  std::vector<const Placement*>& before = before_;
  std::vector<char>& inNew = inNew_;
  // before holds each slot's placement on the old keyframe, or null if it was absent; inNew marks
  // the slots of the new one.
  std::fill(before.begin(), before.end(), nullptr);
  std::fill(inNew.begin(), inNew.end(), 0);
  if (old)
    for (const Layer& l : old->layers) before[l.slot] = &l.placement;
  for (const Layer& l : nk.layers) inNew[l.slot] = 1;

  // Children of the old frame that this one lacks leave.
  if (old)
    for (const Layer& l : old->layers) {
      const ObjPtr& obj = slotObjs_[l.slot];
      // An object that code has moved to another parent stays there.
      if (!inNew[l.slot] && obj && obj->parent() == this) remove(obj.get());
    }

  DisplayObject* prev = nullptr;
  for (const Layer& l : nk.layers) {
    // Must be read before slotObject, which would create the object and hide that it is new.
    const bool made = slotObjs_[l.slot] != nullptr;
    ObjPtr obj = slotObject(l.slot);
    if (!obj) continue;
    const bool shown = obj->parent() == this;
    if (before[l.slot] && made && !shown) continue;  // code took it off; the timeline leaves it off
    // An unchanged placement is not written again, so a position set by code survives the keyframe
    // change.
    if (!made || !before[l.slot] || !(*before[l.slot] == l.placement)) place(*obj, l.slot, l.placement);
    // Each object belongs somewhere above the previous layer's. One already higher is left alone,
    // so children that code put in between keep their place.
    const int want = prev ? indexOf(prev) + 1 : 0;
    if (!shown) {
      addAt(obj, want);
    } else if (indexOf(obj.get()) < want) {
      // setIndex takes the object out first, which shifts prev down by one. With prev at 3 and the
      // object at 1, want is 4 and the object lands at 3, just above prev, now at 2.
      setIndex(obj.get(), want - 1);
    }
    prev = obj.get();
  }

  // Only masks the timeline set are undone. The raw pointers stay valid because slotObjs_ keeps
  // the objects alive.
  for (DisplayObject* o : timelineMasked_) o->setMask(nullptr);
  timelineMasked_.clear();
  for (const Layer& l : nk.layers) {
    if (l.masks < 0) continue;
    const ObjPtr& target = slotObjs_[l.masks];
    const ObjPtr& m = slotObjs_[l.slot];
    if (!target || !m) continue;
    target->setMask(m);
    timelineMasked_.push_back(target.get());
  }
}

}  // namespace plat
