#pragma once
// A clip of the library as read from its document: the children its frames
// show (slots) and, per keyframe, which slots appear where. Every clip made
// from the symbol shares it. Frame numbers are 1-based on the timeline.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFormat.h"

namespace plat {

struct FrameLabel {
  std::string name;
  int frame = 1;  // timeline frame, 1-based
};

// Where a slot's object stands on one keyframe.
struct Placement {
  double x = 0, y = 0, scaleX = 1, scaleY = 1;
  double rotation = 0;  // radians
  double alpha = 1;
  bool visible = true;
  bool grey = false;  // the greyscale colour-matrix filter
  ColorTransform ct;
  bool operator==(const Placement& o) const {
    return x == o.x && y == o.y && scaleX == o.scaleX && scaleY == o.scaleY && rotation == o.rotation &&
           alpha == o.alpha && visible == o.visible && grey == o.grey && ct.rMul == o.ct.rMul &&
           ct.gMul == o.ct.gMul && ct.bMul == o.ct.bMul && ct.aMul == o.ct.aMul && ct.rOff == o.ct.rOff &&
           ct.gOff == o.ct.gOff && ct.bOff == o.ct.bOff && ct.aOff == o.ct.aOff;
  }
};

// One child object of the clip: what it is, made once per clip instance and
// kept while the timeline moves.
struct Slot {
  enum class Kind : uint8_t { Svg, Bitmap, Rect, Circle, Text, Instance };
  Kind kind = Kind::Svg;
  std::string name;  // instance name ("" for plain art)
  std::string key;   // identity across frames
  std::string src;   // embedded file (Svg, Bitmap) or library clip name (Instance)
  // Svg, Bitmap: optional size to fit the art to (pixels).
  std::optional<double> fitW, fitH;
  // Rect (w x h) and Circle (radius r, centred on the origin).
  double w = 0, h = 0, r = 0;
  std::optional<uint32_t> fill, stroke;  // 0xRRGGBB
  double fillAlpha = 1, strokeAlpha = 1, strokeWidth = 1;
  // Text: format, box, content.
  TextFormat format;
  AutoSize autoSize = AutoSize::None;
  bool multiline = false, wordWrap = false;
  std::string text;
  // Instance: the frame it starts on and whether it plays.
  int startFrame = 1;
  bool playing = true;
};

struct Layer {
  int slot = 0;
  Placement placement;
  int masks = -1;  // slot whose object this layer masks, or -1
};

struct Keyframe {
  int firstFrame = 1;  // timeline frame
  int hold = 1;        // timeline frames shown
  std::string label;
  bool stop = false;          // the timeline stops on entering it
  std::vector<Layer> layers;  // bottom to top
};

struct ClipSymbol {
  // Timeline frames a clip may have (an hour at 30 a second); a document
  // asking for more is cut there.
  static constexpr int kMaxFrames = 108000;

  std::string name;
  std::vector<Slot> slots;
  std::vector<Keyframe> keyframes;
  std::vector<int> keyOfFrame;  // timeline frame - 1 -> keyframe index
  std::vector<FrameLabel> labels;

  int totalFrames() const { return static_cast<int>(keyOfFrame.size()); }
};

}  // namespace plat
