/*
 * Finds embedded font files by name, opens them with FreeType and wraps them as cairo font faces
 * that are kept in a map for later calls. Measuring goes through scaled fonts cached by size,
 * drawing through select, and both use the same unhinted options so that drawn text fits its
 * layout. The caches are filled from const methods without a lock, so calls must not overlap
 * between threads.
 */
#include "platform/display/Font.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <optional>
#include <string>

#include "platform/base/DebugLog.h"
#include "platform/base/Embedded.h"

namespace plat {

struct Font::Impl {
  // Not released by the destructor directly: the cairo face owns it through its user data.
  FT_Face ft = nullptr;
  cairo_font_options_t* options = nullptr;
  mutable std::map<double, cairo_scaled_font_t*> sizes;
};

namespace {

// Initialised once. A failure stays null, and ByName then finds no font.
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

std::map<std::string, std::unique_ptr<Font>, std::less<>>& Fonts() {
  static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
  return fonts;
}

// Cairo tells user data apart by the key's address, so the content does not matter.
const cairo_user_data_key_t kFaceKey{};

}  // namespace

Font::~Font() {
  if (impl_) {
    // Each scaled font holds a reference to the face, so these go first.
    for (auto& [s, f] : impl_->sizes) cairo_scaled_font_destroy(f);
    if (impl_->options) cairo_font_options_destroy(impl_->options);
  }
  // The FreeType face goes when cairo lets go of the font face.
  if (face_) cairo_font_face_destroy(face_);
}

const Font* Font::ByName(std::string_view name) {
  auto& fonts = Fonts();
  if (auto it = fonts.find(name); it != fonts.end()) return it->second.get();
  std::unique_ptr<Font> font;
  const std::string base = "assets/fonts/" + std::string(name);
  std::optional<std::string_view> bytes = Embedded::Find(base + ".ttf");
  if (!bytes) bytes = Embedded::Find(base + ".otf");
  FT_Library lib = Library();
  if (bytes && lib) {
    FT_Face ft = nullptr;
    // FreeType reads from this memory without copying it, so the embedded bytes must outlive the
    // face.
    if (FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(bytes->data()), FT_Long(bytes->size()), 0,
                           &ft) == 0) {
      font.reset(new Font());
      font->impl_ = std::make_unique<Impl>();
      font->impl_->ft = ft;
      font->name_ = std::string(name);
      font->face_ = cairo_ft_font_face_create_for_ft_face(ft, 0);
      // Ties the FreeType face to the cairo face's lifetime, since cairo may still hold references
      // after the Font is gone.
      cairo_font_face_set_user_data(font->face_, &kFaceKey, ft, [](void* p) { FT_Done_Face(FT_Face(p)); });
      cairo_font_options_t* o = cairo_font_options_create();
      cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
      cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
      cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
      font->impl_->options = o;
    } else {
      DebugLog::Write("font: " + std::string(name) + " is not a font file");
    }
  }
  const Font* result = font.get();
  // A failed lookup is stored as null too, so a missing font is searched for and logged once.
  // Results stay valid as the map grows because it holds pointers.
  fonts.emplace(std::string(name), std::move(font));
  return result;
}

const Font* Font::Default() { return ByName("Font20"); }

const Font* Font::ByNameOrDefault(std::string_view name) {
  const Font* f = name.empty() ? nullptr : ByName(name);
  return f ? f : Default();
}

// The size goes into the font matrix and the transform stays identity, so extents come out in
// pixels at that size. The key is the exact double: 12 and 12.5 make two entries, kept until the
// font is destroyed.
cairo_scaled_font_t* Font::scaled(double size) const {
  auto& sizes = impl_->sizes;
  if (auto it = sizes.find(size); it != sizes.end()) return it->second;
  cairo_matrix_t fm, ctm;
  cairo_matrix_init_scale(&fm, size, size);
  cairo_matrix_init_identity(&ctm);
  cairo_scaled_font_t* f = cairo_scaled_font_create(face_, &fm, &ctm, impl_->options);
  sizes.emplace(size, f);
  return f;
}

Font::Metrics Font::metrics(double size) const {
  cairo_font_extents_t e;
  cairo_scaled_font_extents(scaled(size), &e);
  // Line height leaves out the font's own line gap: ascent 15 and descent 5 give 20.
  return {e.ascent, e.descent, e.ascent + e.descent};
}

double Font::advance(std::string_view utf8, double size) const {
  if (utf8.empty()) return 0;
  // The view need not end in a NUL, which cairo requires; the member string reuses its buffer
  // between calls.
  scratch_.assign(utf8);
  cairo_text_extents_t e;
  cairo_scaled_font_text_extents(scaled(size), scratch_.c_str(), &e);
  return e.x_advance;
}

void Font::select(cairo_t* cr, double size) const {
  cairo_set_font_face(cr, face_);
  cairo_set_font_size(cr, size);
  cairo_set_font_options(cr, impl_->options);
}

}  // namespace plat
