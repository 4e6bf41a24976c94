#pragma once
// A text field drawn with an embedded font: a box (width x height) with a
// 2-pixel gutter on every side, lines broken at line breaks (and at spaces
// with word wrap), formats (font, size, colour, alignment) per character.
// Laid out again only when its text, formats or box change; drawn from a
// cached raster while they don't.
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/RasterCache.h"
#include "platform/display/TextFormat.h"

namespace plat {

class Font;

enum class AutoSize { None, Left, Center, Right };

class TextField : public DisplayObject {
 public:
  static constexpr double kGutter = 2;  // pixels on each side of the text

  TextField();

  // ---- text ----
  void setText(std::string_view utf8);  // new text takes the default format
  void appendText(std::string_view utf8);
  const std::string& text() const { return text_; }
  int length() const { return static_cast<int>(chars_.size()); }  // characters

  // ---- formats ----
  // Format for text set later (font "Font20", size 12, black, left).
  void setDefaultFormat(const TextFormat& f);
  const TextFormat& defaultFormat() const { return default_; }
  // Applies the set members of f to characters [begin, end) (clamped); the
  // whole text when begin is negative.
  void setFormat(const TextFormat& f, int begin = -1, int end = -1);
  TextFormat formatAt(int index) const;
  // Colour of the whole text (and of text set later); 0xRRGGBB.
  void setTextColor(uint32_t rgb);
  uint32_t textColor() const { return default_.color.value_or(0); }

  // ---- box ----
  void setSize(double w, double h);
  double boxWidth() const { return w_; }
  double boxHeight() const { return h_; }
  // With auto-size (and no word wrap) the box fits the text after every
  // change, keeping its left edge, centre or right edge.
  void setAutoSize(AutoSize a);
  AutoSize autoSize() const { return autoSize_; }
  void setWordWrap(bool on);
  bool wordWrap() const { return wordWrap_; }
  bool multiline = false;   // kept for authored fields; breaks always show
  bool selectable = false;  // no selection is drawn
  bool embedFonts = true;

  // Size of the laid-out text without the gutter, pixels.
  double textWidth() const { return textW_; }
  double textHeight() const { return textH_; }
  int numLines() const { return static_cast<int>(lines_.size()); }

  std::optional<Rect> ownBounds(const Matrix& m) const override;
  void drawOwn(Bitmap& target, const Matrix& m, const ColorTransform& ct, const Rect& clip) override;
  bool hitOwn(Point local) const override;
  bool interactive() const override { return true; }
  void dropCaches() override { cache_.release(); }

  // Paints the text in box coordinates (tests, tools).
  void paint(cairo_t* cr) const;

 private:
  struct Line {
    int begin = 0, end = 0;  // characters [begin, end), no break characters
    double width = 0, ascent = 0, descent = 0, height = 0;
  };
  struct Resolved {  // a format with every member set
    const Font* font;
    double size;
    uint32_t color;
    TextAlign align;
    double leading;
  };

  int internFormat(const TextFormat& full);
  Resolved resolved(int index) const;
  double measure(int begin, int end) const;
  void layout();
  void changed();

  std::string text_;
  std::u32string chars_;
  std::vector<uint16_t> fmt_;        // per character: index into formats_
  std::vector<TextFormat> formats_;  // full formats (every member set)
  TextFormat default_;
  double w_ = 100, h_ = 100;
  AutoSize autoSize_ = AutoSize::None;
  bool wordWrap_ = false;

  std::vector<Line> lines_;
  mutable std::string run_;  // scratch: one run of characters as UTF-8
  double textW_ = 0, textH_ = 0;
  RasterCache cache_;
};

}  // namespace plat
