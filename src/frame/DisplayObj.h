#pragma once
// A library clip pre-rendered once into one bitmap per frame (see
// DisplayObjFrame), with the clip's frame labels. Frame indexes run from 0 to
// GetNumFrames() - 1; an index outside that range reads as an empty frame
// (0, none, nothing drawn). Bitmap fonts are DisplayObjs too: one frame per
// character code (CreateFont).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/DisplayObjFrame.h"
#include "platform/base/Geometry.h"
#include "platform/display/TextFormat.h"
#include "platform/gfx/Bitmap.h"

namespace plat {
class Clip;
class Graphics;
}  // namespace plat

namespace torvane {

struct DisplayObjLabel {
  std::string labelName;
  int32_t frameIndex = 0;  // 0-based
};

class DisplayObj {
 public:
  // Called with the source clip before each frame is built.
  using FrameCallback = std::function<void(plat::Clip&)>;
  // When a build makes the frames' pictures: all at once, or each only when
  // TakeUpPicture or KeepOnlyPicture asks for it (big frames of which a race
  // draws a few: the skies, the road textures).
  enum class Pictures { Made, OnDemand };

  std::vector<DisplayObjFrame> frames;  // index 0 is the clip's first frame
  int32_t flags = 0;                    // 1: a one-pixel transparent border around every frame
  std::vector<DisplayObjLabel> labels;  // one per labelled frame, in frame order
  std::string name;                     // the clip instance's own name (label messages only)
  std::shared_ptr<plat::Clip> origMC;   // the source clip; none for a font
  plat::Matrix mat;                     // scratch of RenderAtRotScaled_Vector

  // Builds every frame of mc at the given scale (mc none: nothing is built);
  // on demand, each frame's offsets and size without its picture. A
  // registration name containing "steer_color" has its pure black made
  // transparent.
  DisplayObj(std::shared_ptr<plat::Clip> mc, double scale, int32_t flags, FrameCallback frameCallback = {},
             std::string_view registrationName = "", Pictures pictures = Pictures::Made);

  // Where the clip's current frame lands in its frame bitmap at that scale
  // (flags as above): the offset from the registration point and the size
  // in pixels; w and h 0 for a frame that draws nothing or is too big.
  struct FrameArea {
    double left = 0, top = 0, w = 0, h = 0;
  };
  static FrameArea AreaOf(plat::Clip& mc, double scale, int32_t flags);
  // The picture the clip's current frame shares when it is one unscaled
  // drawing (its raster, decoded now unless someone holds it already), as a
  // build of that frame takes it up; none for any other frame.
  static std::shared_ptr<const plat::Bitmap> SharedFramePicture(plat::Clip& mc, double scale, int32_t flags);

  // Every pixel whose red, green and blue are 0, whatever its alpha, becomes
  // fully transparent.
  static void RemoveBlackFromBitmap(plat::Bitmap& bd);

  // Frame i's picture, made from the source clip when the frame has none
  // (as its build made it, less the frame callback); none for a frame that
  // draws nothing or an index outside the frames.
  const plat::Bitmap* TakeUpPicture(int32_t i);
  // A build made on demand gives every frame's picture back (a frame keeps
  // its offsets and size); a build that made its pictures keeps them.
  void GiveBackPictures();
  // Keeps frame i's picture alone: taken up, every other frame's given back.
  // An index outside the frames gives every picture back. Returns frame i's
  // picture, none for a frame that draws nothing.
  const plat::Bitmap* KeepOnlyPicture(int32_t i);

  // --- queries ---
  const plat::Bitmap* GetBitmapData(int32_t i) const;  // none for an empty frame
  int32_t GetWidth(int32_t i) const;                   // 0 for an empty frame
  int32_t GetHeight(int32_t i) const;
  double GetXOffset(int32_t i) const;
  double GetYOffset(int32_t i) const;
  int32_t GetNumFrames() const { return static_cast<int32_t>(frames.size()); }
  // The frame, or null outside 0..GetNumFrames()-1.
  DisplayObjFrame* GetFrame(int32_t i);
  const DisplayObjFrame* GetFrame(int32_t i) const;

  // --- labels ---
  std::string GetLabelAtThisFrame(int32_t i) const;  // "" when the frame has none
  // The first label of that name; 0 (and a trace message) when there is none.
  int32_t GetFrameIndexLabel(std::string_view label) const;
  bool DoesFrameIndexLabelExist(std::string_view label) const;

  // --- draws: frame index first, then the frame's arguments ---
  void RenderAt(int32_t i, plat::Bitmap& bd, double x, double y);
  void RenderAtXFlip(int32_t i, plat::Bitmap& bd, double x, double y);
  void RenderAtRotScaled(int32_t i, plat::Bitmap& bd, double x, double y, double s = 1, double a = 0,
                         const plat::ColorTransform* ct = nullptr, bool smooth = false);
  void RenderAtRotScaled_Xflip(int32_t i, plat::Bitmap& bd, double x, double y, double s = 1, double a = 0,
                               const plat::ColorTransform* ct = nullptr, bool smooth = false);
  void RenderAtRotScaledWithOffset(int32_t i, plat::Bitmap& bd, double x, double y, double s = 1,
                                   double a = 0, const plat::ColorTransform* ct = nullptr,
                                   bool smooth = false, double ox = 0, double oy = 0);
  void RenderAtRotScaledAdditive(int32_t i, plat::Bitmap& bd, double x, double y, double s = 1, double a = 0,
                                 const plat::ColorTransform* ct = nullptr, bool smooth = false);
  void RenderAtRotScaled_Graphics(int32_t i, plat::Graphics& g, double x, double y, double s = 1,
                                  double a = 0, const plat::ColorTransform* ct = nullptr,
                                  bool smooth = false);
  bool HitTestRotScaled(int32_t i, const plat::Bitmap& bd, double x, double y, double s = 1, double a = 0,
                        const plat::ColorTransform* ct = nullptr, bool smooth = false) const;
  // Draws the source clip itself, on its frame i + 1, as vectors; mirrored
  // about the registration point when flip is true; ct is ignored.
  void RenderAtRotScaled_Vector(int32_t i, plat::Bitmap& bd, double x, double y, double s = 1, double a = 0,
                                const plat::ColorTransform* ct = nullptr, bool smooth = false,
                                bool flip = false);

  // --- bitmap fonts ---
  // The 127 glyph texts for the codes 0 to 126.
  static std::vector<std::string> CreateAsciiStringTable();
  // Replaces the frames with the 127 glyphs of the format (font, size, colour).
  void CreateFont(const plat::TextFormat& format);

 private:
  void BuildFrames(plat::Clip& mc, const FrameCallback& frameCallback, Pictures pictures);
  // The picture of mc's current frame over area a.
  plat::BitmapPtr MakePicture(plat::Clip& mc, const FrameArea& a) const;

  double scale_ = 1;    // of the build
  bool steer_ = false;  // the registration name asks for black made transparent
  Pictures pictures_ = Pictures::Made;
};

}  // namespace torvane
