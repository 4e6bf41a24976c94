#pragma once
// Character formatting of text fields. Every member is optional: an unset
// member leaves what is already there (the field's default format, or the
// format of the characters it is applied to).
#include <cstdint>
#include <optional>
#include <string>

namespace plat {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
  std::optional<std::string> font;  // embedded font name ("Font20")
  std::optional<double> size;       // pixels (em size)
  std::optional<uint32_t> color;    // 0xRRGGBB; the top byte is ignored
  std::optional<TextAlign> align;   // per line
  std::optional<bool> bold;         // the one embedded face is bold already; kept for layouts
  std::optional<double> leading;    // extra pixels between lines

  // The members set in o override ours.
  TextFormat merged(const TextFormat& o) const {
    TextFormat r = *this;
    if (o.font) r.font = o.font;
    if (o.size) r.size = o.size;
    if (o.color) r.color = o.color;
    if (o.align) r.align = o.align;
    if (o.bold) r.bold = o.bold;
    if (o.leading) r.leading = o.leading;
    return r;
  }
  bool operator==(const TextFormat&) const = default;
};

}  // namespace plat
