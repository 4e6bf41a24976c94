/*
 * Breaks formatted text into lines, fits the box to them when auto-size is on, and paints them
 * with cairo. Characters carry an index into a table of full formats, and equal neighbours form
 * runs that measure() and paint() handle as one string. Most setters end in changed(), which lays
 * the text out first and then invalidates the cached raster; drawOwn() later repaints through that
 * cache from the stored lines.
 */
#include "platform/display/TextField.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Utf8.h"
#include "platform/display/BoundsMath.h"
#include "platform/display/Font.h"

namespace plat {

namespace {

// Every member is set, and merging onto a full format gives a full one, which keeps formats_ full.
TextFormat BaseFormat() {
  TextFormat f;
  f.font = "Font20";
  f.size = 12;
  f.color = 0;
  f.align = TextAlign::Left;
  f.bold = false;
  f.leading = 0;
  return f;
}

bool IsBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

}  // namespace

TextField::TextField() {
  default_ = BaseFormat();
  formats_.push_back(default_);
  layout();
}

// Equal formats share one index, so runs can be found by comparing indices alone.
int TextField::internFormat(const TextFormat& full) {
  for (size_t i = 0; i < formats_.size(); ++i)
    if (formats_[i] == full) return int(i);
  formats_.push_back(full);
  return int(formats_.size() - 1);
}

// An index outside the text, such as -1 for an empty field, falls back to the default format.
TextField::Resolved TextField::resolved(int index) const {
  const TextFormat& f = index >= 0 && index < int(fmt_.size()) ? formats_[fmt_[index]] : default_;
  Resolved r;
  r.font = Font::ByNameOrDefault(f.font.value_or("Font20"));
  r.size = std::max(0.0, f.size.value_or(12));
  r.color = f.color.value_or(0) & 0xFFFFFF;
  r.align = f.align.value_or(TextAlign::Left);
  r.leading = f.leading.value_or(0);
  return r;
}

void TextField::setText(std::string_view utf8) {
  // Setting the same text again leaves the formats of its characters as they are.
  if (utf8 == text_) return;
  text_.assign(utf8);
  utf8::DecodeInto(utf8, chars_);
  const int f = internFormat(default_);
  fmt_.assign(chars_.size(), uint16_t(f));
  changed();
}

void TextField::appendText(std::string_view utf8) {
  if (utf8.empty()) return;
  // Added text continues the last character's format; only an empty field takes the default.
  const int f = chars_.empty() ? internFormat(default_) : fmt_.back();
  const std::u32string add = utf8::Decode(utf8);
  chars_ += add;
  text_ += std::string(utf8);
  fmt_.resize(chars_.size(), uint16_t(f));
  changed();
}

void TextField::setDefaultFormat(const TextFormat& f) { default_ = default_.merged(f); }

void TextField::setFormat(const TextFormat& f, int begin, int end) {
  const int n = length();
  if (begin < 0) {
    begin = 0;
    end = n;
  }
  begin = std::clamp(begin, 0, n);
  end = std::clamp(end, begin, n);
  if (begin == end) return;  // an empty range (or text) keeps its look
  for (int i = begin; i < end; ++i) {
    // Indices are 16 bits wide and each pass may add a format; the stop keeps them below the wrap
    // at 65536.
    if (formats_.size() >= 60000) break;
    fmt_[i] = uint16_t(internFormat(formats_[fmt_[i]].merged(f)));
  }
  changed();
}

TextFormat TextField::formatAt(int index) const {
  if (index < 0 || index >= length()) return default_;
  return formats_[fmt_[index]];
}

void TextField::setTextColor(uint32_t rgb) {
  TextFormat f;
  f.color = rgb & 0xFFFFFF;
  default_.color = f.color;
  if (length() > 0)
    setFormat(f);
  else
    changed();
}

void TextField::setSize(double w, double h) {
  w_ = std::isfinite(w) ? std::max(0.0, w) : 0;
  h_ = std::isfinite(h) ? std::max(0.0, h) : 0;
  changed();
}

void TextField::setAutoSize(AutoSize a) {
  autoSize_ = a;
  changed();
}

void TextField::setWordWrap(bool on) {
  wordWrap_ = on;
  changed();
}

void TextField::changed() {
  layout();
  cache_.invalidate();
}

double TextField::measure(int begin, int end) const {
  double w = 0;
  std::string& run = run_;
  for (int i = begin; i < end;) {
    int j = i;
    while (j < end && fmt_[j] == fmt_[i]) ++j;
    run.clear();
    for (int k = i; k < j; ++k) utf8::Append(run, chars_[k]);
    const Resolved r = resolved(i);
    if (r.font) w += r.font->advance(run, r.size);
    i = j;
  }
  return w;
}

// Word wrap reads the current box width; without it the width plays no part in breaking, so
// auto-size can change w_ afterwards without a second pass.
void TextField::layout() {
  lines_.clear();
  const int n = length();
  const double limit = std::max(0.0, w_ - 2 * kGutter);
  auto addLine = [&](int b, int e) {
    Line l;
    l.begin = b;
    l.end = e;
    l.width = measure(b, e);
    const int probe = b < n ? b : b - 1;  // an empty last line takes its break's format
    double leading = 0;
    bool first = true;
    for (int i = (b < e ? b : probe); i < (b < e ? e : probe + 1); ++i) {
      const Resolved r = resolved(i);
      if (!r.font) continue;
      const Font::Metrics fm = r.font->metrics(r.size);
      l.ascent = std::max(l.ascent, fm.ascent);
      l.descent = std::max(l.descent, fm.descent);
      if (first) leading = r.leading;
      first = false;
    }
    l.height = l.ascent + l.descent + leading;
    lines_.push_back(l);
  };
  int i = 0;
  while (true) {
    // What follows the last break makes a line even when empty: one letter and a break give two
    // lines, an empty field gives one.
    int p = i;
    while (p < n && !IsBreak(chars_[p])) ++p;
    if (wordWrap_ && p > i) {
      int s = i;
      while (s < p) {
        int e = s;  // end of the words that fit
        while (e < p) {
          int next = e;
          while (next < p && chars_[next] == U' ') ++next;
          while (next < p && chars_[next] != U' ') ++next;
          if (measure(s, next) > limit) break;
          e = next;
        }
        // Taking at least one character keeps the loop moving even when the box is narrower than a
        // glyph.
        if (e == s) {
          // A word wider than the box breaks between characters.
          e = s + 1;
          while (e < p && chars_[e] != U' ' && measure(s, e + 1) <= limit) ++e;
        }
        addLine(s, e);
        s = e;
        while (s < p && chars_[s] == U' ') ++s;  // the break eats the spaces
      }
    } else {
      addLine(i, p);
    }
    if (p >= n) break;
    i = p + 1;
    // A carriage return with its line feed counts as one break.
    if (chars_[p] == U'\r' && i < n && chars_[i] == U'\n') ++i;
  }
  textW_ = 0;
  textH_ = 0;
  for (const Line& l : lines_) {
    textW_ = std::max(textW_, l.width);
    textH_ += l.height;
  }
  if (autoSize_ != AutoSize::None) {
    const double nh = textH_ + 2 * kGutter;
    if (!wordWrap_) {
      const double nw = textW_ + 2 * kGutter;
      // A box shrinking from 100 to 60 moves right by 20 for Center and by 40 for Right, which
      // holds its centre or right edge in place.
      if (autoSize_ == AutoSize::Center) x += (w_ - nw) / 2;
      if (autoSize_ == AutoSize::Right) x += w_ - nw;
      w_ = nw;
    }
    h_ = nh;
  }
}

void TextField::paint(cairo_t* cr) const {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w_, h_);
  cairo_clip(cr);
  double y = kGutter;
  std::string& run = run_;
  for (const Line& l : lines_) {
    const double baseline = y + l.ascent;
    double x0 = kGutter;
    const TextAlign align = resolved(l.begin < l.end ? l.begin : l.begin - 1).align;
    // Negative when the line is wider than the room: centred text then spreads out on both sides,
    // right-aligned text to the left, and the clip cuts it at the box.
    const double room = w_ - 2 * kGutter - l.width;
    if (align == TextAlign::Center) x0 += room / 2;
    if (align == TextAlign::Right) x0 += room;
    double px = x0;
    for (int i = l.begin; i < l.end;) {
      int j = i;
      while (j < l.end && fmt_[j] == fmt_[i]) ++j;
      run.clear();
      for (int k = i; k < j; ++k) utf8::Append(run, chars_[k]);
      const Resolved r = resolved(i);
      if (r.font) {
        r.font->select(cr, r.size);
        cairo_set_source_rgb(cr, ((r.color >> 16) & 255) / 255.0, ((r.color >> 8) & 255) / 255.0,
                             (r.color & 255) / 255.0);
        cairo_move_to(cr, px, baseline);
        cairo_show_text(cr, run.c_str());
        // Same runs and advances as in measure(), so the drawn line ends where its measured width
        // says.
        px += r.font->advance(run, r.size);
      }
      i = j;
    }
    y += l.height;
  }
  cairo_restore(cr);
}

std::optional<Rect> TextField::ownBounds(const Matrix& m) const {
  if (w_ <= 0 && h_ <= 0) return std::nullopt;
  return TransformRect({0, 0, w_, h_}, m);
}

void TextField::drawOwn(Bitmap& target, const Matrix& m, const ColorTransform& ct, const Rect& clip) {
  if (chars_.empty()) return;
  cache_.draw(target, m, ct, clip, {0, 0, w_, h_}, [this](cairo_t* cr) { paint(cr); });
}

bool TextField::hitOwn(Point local) const {
  // The whole box takes hits, glyph or not; the right and bottom edges are outside.
  return local.x >= 0 && local.y >= 0 && local.x < w_ && local.y < h_;
}

}  // namespace plat
