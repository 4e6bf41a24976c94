#pragma once
// An embedded TrueType font ("Font20" is "assets/fonts/Font20.ttf"), loaded
// from memory with FreeType once and drawn with cairo. Layout uses unhinted
// metrics, so a text measures the same at every scale.
#include <memory>
#include <string>
#include <string_view>

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;
typedef struct _cairo cairo_t;

namespace plat {

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The font of that name, or null when it is not embedded or not a font.
  static const Font* ByName(std::string_view name);
  // "Font20", or null when even that is missing.
  static const Font* Default();
  // The font of that name, else the default font.
  static const Font* ByNameOrDefault(std::string_view name);

  const std::string& name() const { return name_; }
  cairo_font_face_t* face() const { return face_; }

  struct Metrics {
    double ascent = 0, descent = 0, lineHeight = 0;  // pixels at the size
  };
  Metrics metrics(double size) const;
  // Horizontal advance of a UTF-8 text at the size, pixels.
  double advance(std::string_view utf8, double size) const;
  // Sets the font, size and the layout options on a cairo context.
  void select(cairo_t* cr, double size) const;

 private:
  Font() = default;
  cairo_scaled_font_t* scaled(double size) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string name_;
  cairo_font_face_t* face_ = nullptr;
  mutable std::string scratch_;  // NUL-terminated copy for cairo
};

}  // namespace plat
