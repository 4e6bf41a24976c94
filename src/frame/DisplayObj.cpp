/*
 * Renders the frames of a clip into bitmaps and passes later queries and draws to the frame asked
 * for. The constructor walks the clip, measures with AreaOf, and either rasterises through
 * MakePicture or leaves that to TakeUpPicture. The source clip's current frame is shared state, so
 * the clip must be moved to the wanted frame before it is measured or drawn. Fonts take another
 * path: CreateFont fills the frames from text, with no source clip behind them.
 */
#include "frame/DisplayObj.h"

#include <cmath>

#include "frame/Utils.h"
#include "platform/display/Clip.h"
#include "platform/display/Renderer.h"
#include "platform/display/TextField.h"

namespace torvane {

namespace {

// A frame bitmap larger than this is broken art; the frame is left empty.
constexpr double kMaxFramePixels = 8192.0 * 8192.0;

const DisplayObjFrame kEmptyFrame;

}  // namespace

// Without a clip it stops before the build and leaves no frames, which is how a font starts. The
// initialiser list sets scale_, flags and steer_ because BuildFrames already needs them.
DisplayObj::DisplayObj(std::shared_ptr<plat::Clip> mc, double scale, int32_t flags_,
                       FrameCallback frameCallback, std::string_view registrationName, Pictures pictures)
    : flags(flags_),
      scale_(scale),
      steer_(registrationName.find("steer_color") != std::string_view::npos),
      pictures_(pictures) {
  if (!mc) return;
  BuildFrames(*mc, frameCallback, pictures);
  name = mc->name;
  origMC = std::move(mc);
}

// The origin is rounded down and the size up. Bounds starting at -10.4 and 20.2 wide give, at
// scale 1, left -11 and width 21, or -12 and 23 with the border.
DisplayObj::FrameArea DisplayObj::AreaOf(plat::Clip& mc, double scale, int32_t flags) {
  const plat::Rect b = mc.bounds(&mc);
  FrameArea a;
  a.left = std::floor(b.x * scale);
  a.top = std::floor(b.y * scale);
  double w = std::ceil(b.w * scale), h = std::ceil(b.h * scale);
  if (flags == 1) {
    a.left -= 1;
    a.top -= 1;
    w += 2;
    h += 2;
  }
  // Tests the unrounded bounds too, because the border alone would give an empty frame a width of
  // 2. The limit is on the area, so 16384 by 4096 still passes.
  if (b.w != 0 && b.h != 0 && w > 0 && h > 0 && w * h <= kMaxFramePixels) {
    a.w = w;
    a.h = h;
  }
  return a;
}

std::shared_ptr<const plat::Bitmap> DisplayObj::SharedFramePicture(plat::Clip& mc, double scale,
                                                                   int32_t flags) {
  const FrameArea a = AreaOf(mc, scale, flags);
  if (a.w <= 0) return nullptr;
  const plat::Matrix m = plat::Matrix::Scale(scale, scale).then(plat::Matrix::Translate(-a.left, -a.top));
  return plat::Renderer::SharedPicture(mc, m, int(a.w), int(a.h));
}

void DisplayObj::BuildFrames(plat::Clip& mc, const FrameCallback& frameCallback, Pictures pictures) {
  frames.clear();
  // Clip frames count from 1, while i, the labels and the frames vector count from 0.
  mc.gotoAndStop(1);
  const int n = mc.totalFrames();
  frames.reserve(n);
  for (int i = 0; i < n; ++i) {
    // Runs before the label and bounds are read, so what it changes in the clip counts for this
    // frame.
    if (frameCallback) frameCallback(mc);
    const std::string_view label = mc.currentFrameLabel();
    if (!label.empty()) labels.push_back({std::string(label), i});
    const FrameArea a = AreaOf(mc, scale_, flags);
    DisplayObjFrame f;
    f.xoffset = a.left;
    f.yoffset = a.top;
    if (a.w > 0) {
      if (pictures == Pictures::Made) f.bitmapData = MakePicture(mc, a);
      // Set on demand too: until the picture is taken up, width() and height() give 0 and only
      // this holds the size.
      f.sourceRect = {0, 0, a.w, a.h};
    } else {
      f.sourceRect = {0, 0, 1, 1};
    }
    f.point = {0, 0};
    frames.push_back(std::move(f));
    mc.nextFrame();
  }
  // The vectors' rasterisations are not needed once the frames exist.
  plat::Renderer::DropCaches(mc);
}

// A shared picture may have other holders, so its pixels must not be written, even though the cast
// drops the const. That is why a steer_ build draws its own bitmap, which RemoveBlackFromBitmap
// can change in place.
plat::BitmapPtr DisplayObj::MakePicture(plat::Clip& mc, const FrameArea& a) const {
  // A frame that is one unscaled drawing shares that drawing's picture.
  if (std::shared_ptr<const plat::Bitmap> shared = steer_ ? nullptr : SharedFramePicture(mc, scale_, flags))
    return std::const_pointer_cast<plat::Bitmap>(shared);
  const plat::Matrix m = plat::Matrix::Scale(scale_, scale_).then(plat::Matrix::Translate(-a.left, -a.top));
  auto bmp = std::make_shared<plat::Bitmap>(int(a.w), int(a.h), true, 0);
  plat::Renderer::Draw(*bmp, mc, m);
  if (steer_) RemoveBlackFromBitmap(*bmp);
  return bmp;
}

// The picture is stored in the frame, so a second call returns it without drawing. The pointer is
// borrowed and can dangle once GiveBackPictures or KeepOnlyPicture drops the frame's reference.
const plat::Bitmap* DisplayObj::TakeUpPicture(int32_t i) {
  DisplayObjFrame* f = GetFrame(i);
  if (!f) return nullptr;
  if (!f->bitmapData && origMC) {
    origMC->gotoAndStop(i + 1);
    const FrameArea a = AreaOf(*origMC, scale_, flags);
    if (a.w > 0) f->bitmapData = MakePicture(*origMC, a);
    plat::Renderer::DropCaches(*origMC);
  }
  return f->bitmapData.get();
}

void DisplayObj::GiveBackPictures() {
  if (pictures_ != Pictures::OnDemand) return;
  for (DisplayObjFrame& f : frames) f.bitmapData.reset();
}

// The other pictures go first, so they need not stay in memory while the new one is made. Glyphs
// dropped from a font cannot be made again, as it has no source clip.
const plat::Bitmap* DisplayObj::KeepOnlyPicture(int32_t i) {
  for (int32_t k = 0; k < GetNumFrames(); ++k)
    if (k != i) frames[k].bitmapData.reset();
  return TakeUpPicture(i);
}

void DisplayObj::RemoveBlackFromBitmap(plat::Bitmap& bd) {
  // Clears every pixel whose stored (premultiplied) red, green and blue are 0:
  // the black ones, and at alpha 1 or 2 also dark colours that premultiply
  // to 0; such faint pixels cannot be seen either way.
  uint32_t* p = bd.data();
  const size_t n = size_t(bd.width()) * bd.height();
  for (size_t k = 0; k < n; ++k)
    if ((p[k] & 0xFFFFFFu) == 0) p[k] = 0;
}

DisplayObjFrame* DisplayObj::GetFrame(int32_t i) {
  return i >= 0 && i < GetNumFrames() ? &frames[i] : nullptr;
}

const DisplayObjFrame* DisplayObj::GetFrame(int32_t i) const {
  return i >= 0 && i < GetNumFrames() ? &frames[i] : nullptr;
}

const plat::Bitmap* DisplayObj::GetBitmapData(int32_t i) const {
  const DisplayObjFrame* f = GetFrame(i);
  return f ? f->bitmapData.get() : nullptr;
}

int32_t DisplayObj::GetWidth(int32_t i) const {
  const DisplayObjFrame* f = GetFrame(i);
  return f ? f->width() : 0;
}

int32_t DisplayObj::GetHeight(int32_t i) const {
  const DisplayObjFrame* f = GetFrame(i);
  return f ? f->height() : 0;
}

double DisplayObj::GetXOffset(int32_t i) const {
  const DisplayObjFrame* f = GetFrame(i);
  return f ? f->xoffset : 0;
}

double DisplayObj::GetYOffset(int32_t i) const {
  const DisplayObjFrame* f = GetFrame(i);
  return f ? f->yoffset : 0;
}

std::string DisplayObj::GetLabelAtThisFrame(int32_t i) const {
  for (const DisplayObjLabel& l : labels)
    if (l.frameIndex == i) return l.labelName;
  return "";
}

// A result of 0 is also the index of the first frame, so a caller that must tell the two apart
// asks DoesFrameIndexLabelExist.
int32_t DisplayObj::GetFrameIndexLabel(std::string_view label) const {
  for (const DisplayObjLabel& l : labels)
    if (l.labelName == label) return l.frameIndex;
  Utils::trace("Error finding label " + std::string(label) + " in dobj " + name);
  return 0;
}

bool DisplayObj::DoesFrameIndexLabelExist(std::string_view label) const {
  for (const DisplayObjLabel& l : labels)
    if (l.labelName == label) return true;
  return false;
}

// Like the other bitmap draws below, it does not make a missing picture: a frame built on demand
// draws nothing until TakeUpPicture or KeepOnlyPicture has run for it.
void DisplayObj::RenderAt(int32_t i, plat::Bitmap& bd, double x, double y) {
  if (DisplayObjFrame* f = GetFrame(i)) f->RenderAt(bd, x, y);
}

void DisplayObj::RenderAtXFlip(int32_t i, plat::Bitmap& bd, double x, double y) {
  if (DisplayObjFrame* f = GetFrame(i)) f->RenderAtXFlip(bd, x, y);
}

void DisplayObj::RenderAtRotScaled(int32_t i, plat::Bitmap& bd, double x, double y, double s, double a,
                                   const plat::ColorTransform* ct, bool smooth) {
  if (DisplayObjFrame* f = GetFrame(i)) f->RenderAtRotScaled(bd, x, y, s, a, ct, smooth);
}

void DisplayObj::RenderAtRotScaled_Xflip(int32_t i, plat::Bitmap& bd, double x, double y, double s, double a,
                                         const plat::ColorTransform* ct, bool smooth) {
  if (DisplayObjFrame* f = GetFrame(i)) f->RenderAtRotScaled_Xflip(bd, x, y, s, a, ct, smooth);
}

void DisplayObj::RenderAtRotScaledWithOffset(int32_t i, plat::Bitmap& bd, double x, double y, double s,
                                             double a, const plat::ColorTransform* ct, bool smooth, double ox,
                                             double oy) {
  if (DisplayObjFrame* f = GetFrame(i)) f->RenderAtRotScaledWithOffset(bd, x, y, s, a, ct, smooth, ox, oy);
}

void DisplayObj::RenderAtRotScaledAdditive(int32_t i, plat::Bitmap& bd, double x, double y, double s,
                                           double a, const plat::ColorTransform* ct, bool smooth) {
  if (DisplayObjFrame* f = GetFrame(i)) f->RenderAtRotScaledAdditive(bd, x, y, s, a, ct, smooth);
}

void DisplayObj::RenderAtRotScaled_Graphics(int32_t i, plat::Graphics& g, double x, double y, double s,
                                            double a, const plat::ColorTransform* ct, bool smooth) {
  if (DisplayObjFrame* f = GetFrame(i)) f->RenderAtRotScaled_Graphics(g, x, y, s, a, ct, smooth);
}

bool DisplayObj::HitTestRotScaled(int32_t i, const plat::Bitmap& bd, double x, double y, double s, double a,
                                  const plat::ColorTransform* ct, bool smooth) const {
  const DisplayObjFrame* f = GetFrame(i);
  return f && f->HitTestRotScaled(bd, x, y, s, a, ct, smooth);
}

void DisplayObj::RenderAtRotScaled_Vector(int32_t i, plat::Bitmap& bd, double x, double y, double s, double a,
                                          const plat::ColorTransform* ct, bool smooth, bool flip) {
  if (!origMC) return;
  origMC->gotoAndStop(i + 1);
  // Mirroring and scaling act about the registration point, so they come before the turn and the
  // move. With flip, s 2, a 0 and a target of (100, 50), clip point (10, 0) goes to (-20, 0) and
  // lands at (80, 50).
  mat = plat::Matrix::Scale(flip ? -s : s, s);
  if (a != 0) mat = mat.then(plat::Matrix::Rotate(a));
  mat = mat.then(plat::Matrix::Translate(x, y));
  plat::Renderer::Draw(bd, *origMC, mat);
}

std::vector<std::string> DisplayObj::CreateAsciiStringTable() {
  // Sized so that an entry's position is its character code; codes below 32 keep empty strings.
  std::vector<std::string> t(127);
  // The double quote and the grave accent draw an apostrophe.
  for (int c = 32; c <= 126; ++c) t[c] = std::string(1, c == 34 || c == 96 ? '\'' : char(c));
  return t;
}

void DisplayObj::CreateFont(const plat::TextFormat& format) {
  frames.clear();
  for (const std::string& text : CreateAsciiStringTable()) {
    plat::TextField box;
    box.selectable = false;
    box.embedFonts = true;
    box.setAutoSize(plat::AutoSize::Left);
    box.setTextColor(0xFFFFFF);
    box.setText(text);
    box.setFormat(format);
    const plat::Rect b = box.bounds(&box);
    const int w = int(b.w), h = int(b.h);
    DisplayObjFrame f;
    if (w > 0 && h > 0) {
      auto bmp = std::make_shared<plat::Bitmap>(w, h, true, 0);
      // Shifts the text's corner to pixel (0, 0). The frame's offsets stay 0, so a glyph's
      // top-left lands on the point it is drawn at.
      plat::Renderer::Draw(*bmp, box, plat::Matrix::Translate(-b.x, -b.y));
      f.sourceRect = {0, 0, double(w), double(h)};
      f.bitmapData = std::move(bmp);
    }
    // Pushed even without a bitmap, or later glyphs would no longer sit at their character codes.
    frames.push_back(std::move(f));
  }
}

}  // namespace torvane
