#pragma once
// The static registry of pre-rendered library clips, addressed by library
// name or by registry index. Entries are only appended (a missing library
// name appends an empty entry), so an index names the same entry for the
// whole run. Indexes 0 to 3 are the four bitmap fonts; their drawing and
// measuring live here too.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/DisplayObj.h"
#include "platform/base/Geometry.h"
#include "platform/gfx/Bitmap.h"

namespace plat {
class Clip;
}

namespace torvane {

class GraphicObjects {
 public:
  // Registry indexes of the fonts (0 to 3 after InitOnce).
  static int32_t gfx_font1, gfx_fontblack, gfx_font2, gfx_font2black;

  static std::vector<std::shared_ptr<DisplayObj>> graphicobjs;  // an entry may be none
  static std::vector<std::string> nameList;  // parallel: the name each entry was registered under
  static int32_t nextID;                     // the index the next entry takes
  static std::function<void()> cb;           // the start-up continuation

  // Text-drawing state.
  static double stringCharX, stringCharY;               // pen of the current text operation
  static const plat::Bitmap* stringCharBitmapData;      // glyph of the character last handled
  static std::shared_ptr<plat::Bitmap> renderStringBD;  // 300 x 60, opaque; made on first use
  static plat::Rect renderStringRect;                   // dimensions of the text last rendered
  static plat::Matrix renderStringMatrix;
  static plat::ColorTransform renderStringColorTransform;

  // Empties the registry, builds the four fonts (indexes 0 to 3), then calls
  // continuation within the same call.
  static void InitOnce(std::function<void()> continuation);

  // --- lookups: the first entry of an equal name wins; an unknown name is
  // added (flags 0) ---
  // None for an empty entry; a name added by it has its pictures made, or
  // made on demand.
  static DisplayObj* GetDisplayObjByName(std::string_view name,
                                         DisplayObj::Pictures pictures = DisplayObj::Pictures::Made);
  static int32_t GetIndexByName(std::string_view name);    // never -1
  static DisplayObj* GetDisplayObjByIndex(int32_t index);  // none outside the registry

  // Appends a new entry built from the library clip (never looks for an
  // existing one), its pictures made now or on demand, and returns its
  // index. A name the library lacks appends an empty entry under "" and
  // traces "Graphic Objects - can't find obj: NAME".
  static int32_t Add(std::string_view libraryName, int32_t flags,
                     std::optional<std::string_view> registrationName = std::nullopt,
                     DisplayObj::Pictures pictures = DisplayObj::Pictures::Made);
  // Appends name and object; index is unused and nextID does not change.
  static void Add1(int32_t index, std::shared_ptr<DisplayObj> obj, std::string_view name = "");
  // Builds from a new clip of the class (after setup, when given) under the
  // registration name and returns the new index; a class the library lacks
  // appends an empty entry, as Add does.
  static int32_t Create(std::string_view className, std::string_view registrationName, int32_t flags,
                        std::function<void(plat::Clip&)> setup = {},
                        DisplayObj::Pictures pictures = DisplayObj::Pictures::Made);
  // Rebuilds the entry of the registration name in place (adding it when
  // absent; empty when the library lacks the class) and returns its index.
  // Objects handed out before stay valid.
  static int32_t Recreate(std::string_view className, std::string_view registrationName, int32_t flags,
                          std::function<void(plat::Clip&)> setup = {});
  // frameIndex of the entry's first label of that name; 0 when none.
  static int32_t GetFrameIndexLabel(int32_t index, std::string_view label);
  // Unpremultiplied 0xAARRGGBB of one frame pixel; 0 outside.
  static uint32_t GetPixelAt(int32_t index, int32_t frame, int32_t x, int32_t y);

  // --- bitmap fonts ---
  // Makes the four fonts from "Font20": 12 white, 12 black, 18 white, 20 black.
  static void AddGraphics();
  // A font of the embedded font at size (pixels) and colour (0xRRGGBB in the
  // low bits); returns its index.
  static int32_t AddFont(std::string_view fontName, int32_t size, uint32_t colour);
  // Draws text with font f at (x, y) and its shadow (font f + 1) one pixel
  // right and down; each character advances the pen by glyph width - 3 +
  // extraSpacing, or, with a callback, by nothing (the callback moves
  // stringCharX / stringCharY itself).
  static void RenderStringAt(plat::Bitmap& bd, int32_t f, double x, double y, std::string_view text,
                             const std::function<void()>& callback = {}, int32_t extraSpacing = 0);
  // The box the glyphs of text cover (no shadow, no extra spacing); at least
  // (0, 0, 1, 1).
  static plat::Rect GetStringDimensions(int32_t f, std::string_view text);
  static int32_t GetStringWidth(plat::Bitmap& bd, int32_t f, double x, double y, std::string_view text,
                                const std::function<void()>& callback = {}, int32_t extraSpacing = 0);
  static void InitRenderString();
  static void RenderStringBD(int32_t f, std::string_view text);
  // Draws renderStringBD aligned (0 left/top, 1 centre, 2 right/bottom).
  static void RenderStringBDAt(plat::Bitmap& bd, double x, double y, double scale = 1, double a = 0,
                               double alpha = 1, int32_t horizontalAlign = 0, int32_t verticalAlign = 0);
  static void InitFont(std::string_view fontName, int32_t size, uint32_t colour) {}  // has no effect

 private:
  static std::vector<std::shared_ptr<DisplayObj>> retired;  // replaced by Recreate, kept alive
  static const DisplayObj* Font(int32_t f);
};

}  // namespace torvane
