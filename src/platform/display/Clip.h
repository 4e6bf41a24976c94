#pragma once
// A clip with a timeline: numbered frames (1-based), frame labels, play and
// stop, go to a frame by number or label. Each frame of a library clip shows
// a set of children; a child keeps its identity (and whatever code set on
// it) while the timeline moves, and takes a frame's placement only where the
// placement differs from the frame it comes from. Playing clips on the stage
// advance one frame per displayed frame and loop at the end; frames marked
// "stop" stop the timeline when entered. Frame scripts run on entering
// their frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/ClipSymbol.h"
#include "platform/display/Sprite.h"

namespace plat {

class Clip : public Sprite {
 public:
  using Script = std::function<void(Clip&)>;

  // An empty clip of one frame (code-made containers, the stage root).
  Clip();
  // A clip of a library symbol, shown on its frame 1.
  explicit Clip(std::shared_ptr<const ClipSymbol> symbol, std::vector<std::pair<int, Script>> scripts = {});
  ~Clip() override;

  const std::string& symbolName() const;
  int currentFrame() const { return frame_; }
  int totalFrames() const;
  bool playing() const { return playing_; }

  const std::vector<FrameLabel>& labels() const;
  // The label of exactly the current frame, "" when it has none.
  std::string_view currentFrameLabel() const;
  // The label of the current frame or the nearest labelled frame before it.
  std::string_view currentLabel() const;
  // The frame of a label, or 0 when the clip has none of that name.
  int frameOfLabel(std::string_view label) const;

  void play();
  void stop();
  // Frame numbers are clamped to 1..totalFrames.
  void gotoAndStop(int frame);
  void gotoAndPlay(int frame);
  // False (and nothing changes) when the clip has no such label.
  bool gotoAndStop(std::string_view label);
  bool gotoAndPlay(std::string_view label);
  // Steps one frame forward (backward) now and stops; nothing at the end.
  void nextFrame();
  void prevFrame();

  // Runs fn whenever the clip enters the frame (after its children are
  // placed). Several scripts on one frame run in the order added.
  void addFrameScript(int frame, Script fn);
  // Runs the scripts of the current frame (a new library clip runs its frame
  // 1 scripts once its class code has run).
  void runFrameScripts();

  // One displayed frame: a playing clip moves to its next frame (1 after the
  // last). The stage calls this for the clips on it.
  void advance();
  // The stage frame in which this clip was made (it starts advancing on the next).
  uint64_t bornFrame() const { return born_; }

  // Forgets the decoded bitmap files shared by clips.
  static void ClearArtCache();

 private:
  void enter(int frame);
  void applyKeyframe(int key);
  ObjPtr slotObject(int slot);
  void place(DisplayObject& obj, int slot, const Placement& p);

  std::shared_ptr<const ClipSymbol> sym_;
  std::vector<std::pair<int, Script>> scripts_;
  std::vector<ObjPtr> slotObjs_;                // per slot, made on first use
  std::vector<DisplayObject*> timelineMasked_;  // objects the timeline gave a mask
  std::vector<const Placement*> before_;        // scratch of applyKeyframe, per slot
  std::vector<char> inNew_;                     // scratch of applyKeyframe, per slot
  int frame_ = 1;
  int key_ = -1;
  bool playing_ = false;
  int scriptDepth_ = 0;
  uint64_t born_ = 0;
};

}  // namespace plat
