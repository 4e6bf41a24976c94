/*
 * Keeps display objects in a registry addressed by index or name, and draws text with the bitmap
 * fonts stored in it. Looking up an unknown name goes through Add and Create, so a query can build
 * an object. graphicobjs and nameList run in parallel with nextID as their length, so a
 * registration must append one entry to both. The text methods share one static cursor and glyph
 * pointer, so a callback that starts another string disturbs the one in progress. InitOnce
 * registers the fonts and has to run before text is drawn.
 */
#include "frame/GraphicObjects.h"

#include <cmath>

#include "frame/Utils.h"
#include "platform/base/Utf8.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"

namespace torvane {

int32_t GraphicObjects::gfx_font1 = 0;
int32_t GraphicObjects::gfx_fontblack = 1;
int32_t GraphicObjects::gfx_font2 = 2;
int32_t GraphicObjects::gfx_font2black = 3;
std::vector<std::shared_ptr<DisplayObj>> GraphicObjects::graphicobjs;
std::vector<std::string> GraphicObjects::nameList;
int32_t GraphicObjects::nextID = 0;
std::function<void()> GraphicObjects::cb;
double GraphicObjects::stringCharX = 0;
double GraphicObjects::stringCharY = 0;
const plat::Bitmap* GraphicObjects::stringCharBitmapData = nullptr;
std::shared_ptr<plat::Bitmap> GraphicObjects::renderStringBD;
plat::Rect GraphicObjects::renderStringRect;
plat::Matrix GraphicObjects::renderStringMatrix;
plat::ColorTransform GraphicObjects::renderStringColorTransform;
// Keeps replaced objects alive, because lookups hand out raw pointers that callers may still hold.
std::vector<std::shared_ptr<DisplayObj>> GraphicObjects::retired;

void GraphicObjects::InitOnce(std::function<void()> continuation) {
  // Objects handed out by an earlier registry stay valid.
  for (auto& d : graphicobjs)
    if (d) retired.push_back(std::move(d));
  graphicobjs.clear();
  nameList.clear();
  // Reset together with the two lists, so the fonts that AddGraphics registers next take indexes 0
  // to 3.
  nextID = 0;
  AddGraphics();
  cb = std::move(continuation);
  if (cb) cb();
}

// The first match wins, and an object already registered keeps its own picture mode whatever is
// passed. A name the library lacks leaves an unnamed empty slot, so the next lookup tries the
// library again.
DisplayObj* GraphicObjects::GetDisplayObjByName(std::string_view name, DisplayObj::Pictures pictures) {
  for (size_t i = 0; i < nameList.size(); ++i)
    if (nameList[i] == name) return graphicobjs[i].get();
  return GetDisplayObjByIndex(Add(name, 0, std::nullopt, pictures));
}

int32_t GraphicObjects::GetIndexByName(std::string_view name) {
  for (size_t i = 0; i < nameList.size(); ++i)
    if (nameList[i] == name) return int32_t(i);
  return Add(name, 0);
}

DisplayObj* GraphicObjects::GetDisplayObjByIndex(int32_t index) {
  if (index < 0 || index >= int32_t(graphicobjs.size())) return nullptr;
  return graphicobjs[index].get();
}

int32_t GraphicObjects::Add(std::string_view libraryName, int32_t flags,
                            std::optional<std::string_view> registrationName, DisplayObj::Pictures pictures) {
  return Create(libraryName, registrationName.value_or(libraryName), flags, {}, pictures);
}

// Always appends, so index must equal the current length; Create and AddFont get it from nextID.
void GraphicObjects::Add1(int32_t index, std::shared_ptr<DisplayObj> obj, std::string_view name) {
  nameList.emplace_back(name);
  graphicobjs.push_back(std::move(obj));
}

namespace {

// The display object of a library clip after setup; none, with the message,
// when the library lacks the clip.
std::shared_ptr<DisplayObj> MakeObj(std::string_view className, std::string_view registrationName,
                                    int32_t flags, const std::function<void(plat::Clip&)>& setup,
                                    DisplayObj::Pictures pictures = DisplayObj::Pictures::Made) {
  std::shared_ptr<plat::Clip> clip = plat::Library::MakeClip(className);
  if (!clip) {
    Utils::traceerror("Graphic Objects - can't find obj: " + std::string(className));
    return nullptr;
  }
  // Has to run before the constructor, which builds the frames from the clip as setup leaves it.
  if (setup) setup(*clip);
  return std::make_shared<DisplayObj>(std::move(clip), 1.0, flags, DisplayObj::FrameCallback{},
                                      registrationName, pictures);
}

}  // namespace

int32_t GraphicObjects::Create(std::string_view className, std::string_view registrationName, int32_t flags,
                               std::function<void(plat::Clip&)> setup, DisplayObj::Pictures pictures) {
  const int32_t index = nextID++;
  if (std::shared_ptr<DisplayObj> made = MakeObj(className, registrationName, flags, setup, pictures)) {
    Add1(index, std::move(made), registrationName);
  } else {
    // A failed build still fills its slot. If index 7 failed without one, the next object would
    // get index 8 but sit at position 7.
    nameList.emplace_back();
    graphicobjs.emplace_back();
  }
  return index;
}

int32_t GraphicObjects::Recreate(std::string_view className, std::string_view registrationName, int32_t flags,
                                 std::function<void(plat::Clip&)> setup) {
  // An unregistered name is added by this call first. The index is kept, so stored indexes reach
  // the new object.
  const int32_t index = GetIndexByName(registrationName);
  if (index < 0 || index >= int32_t(graphicobjs.size())) return index;
  std::shared_ptr<DisplayObj> made = MakeObj(className, registrationName, flags, setup);
  // Whoever holds the old object keeps a valid one.
  if (graphicobjs[index]) retired.push_back(graphicobjs[index]);
  graphicobjs[index] = std::move(made);
  return index;
}

int32_t GraphicObjects::GetFrameIndexLabel(int32_t index, std::string_view label) {
  const DisplayObj* d = GetDisplayObjByIndex(index);
  if (!d) return 0;
  for (const DisplayObjLabel& l : d->labels)
    if (l.labelName == label) return l.frameIndex;
  return 0;
}

// x and y count from the bitmap's top-left, not the registration point. A missing object, frame or
// picture gives 0, like a fully transparent pixel.
uint32_t GraphicObjects::GetPixelAt(int32_t index, int32_t frame, int32_t x, int32_t y) {
  const DisplayObj* d = GetDisplayObjByIndex(index);
  const plat::Bitmap* bmp = d ? d->GetBitmapData(frame) : nullptr;
  return bmp ? bmp->getPixel32(x, y) : 0;
}

// ---- bitmap fonts ----

void GraphicObjects::AddGraphics() {
  // RenderStringAt takes entry f + 1 as the shadow of font f, so each white font must be followed
  // directly by its black one.
  gfx_font1 = AddFont("Font20", 12, 4294967295u);
  gfx_fontblack = AddFont("Font20", 12, 0);
  gfx_font2 = AddFont("Font20", 18, 4294967295u);
  gfx_font2black = AddFont("Font20", 20, 0);
}

int32_t GraphicObjects::AddFont(std::string_view fontName, int32_t size, uint32_t colour) {
  plat::TextFormat format;
  format.font = std::string(fontName);
  format.size = size;
  format.color = colour & 0xFFFFFF;
  const int32_t index = nextID++;
  auto font = std::make_shared<DisplayObj>(nullptr, 0.0, 0);
  font->CreateFont(format);
  // All four fonts share one name, so a lookup by name finds only the first; the others are
  // reached by index.
  Add1(index, std::move(font), fontName);
  return index;
}

const DisplayObj* GraphicObjects::Font(int32_t f) { return GetDisplayObjByIndex(f); }

namespace {

// Glyph index of a character: its code; codes past the table have no glyph.
constexpr char32_t kLastGlyph = 126;

}  // namespace

void GraphicObjects::RenderStringAt(plat::Bitmap& bd, int32_t f, double x, double y, std::string_view text,
                                    const std::function<void()>& callback, int32_t extraSpacing) {
  stringCharX = x;
  stringCharY = y;
  DisplayObj* font = GetDisplayObjByIndex(f);
  DisplayObj* shadow = GetDisplayObjByIndex(f + 1);
  for (size_t at = 0; at < text.size();) {
    // Next moves at past the character it decodes, so the loop needs no step of its own and a
    // skipped character cannot stall it.
    const char32_t c = plat::utf8::Next(text, at);
    if (c > kLastGlyph) continue;
    const int32_t g = int32_t(c);
    if (shadow) shadow->RenderAt(g, bd, stringCharX + 1, stringCharY + 1);
    if (font) font->RenderAt(g, bd, stringCharX, stringCharY);
    stringCharBitmapData = font ? font->GetBitmapData(g) : nullptr;
    // A callback replaces the advance, so it has to move stringCharX itself. Otherwise a glyph 20
    // wide with extraSpacing 2 moves the cursor by 20 - 3 + 2 = 19.
    if (callback)
      callback();
    else
      stringCharX += (font ? font->GetWidth(g) : 0) - 3 + extraSpacing;
  }
}

// Joins the glyph boxes: two glyphs 10 wide and 14 high cover 0 to 10 and 7 to 17, so the result
// is 17 by 14. Empty text gives the starting box of 1 by 1.
plat::Rect GraphicObjects::GetStringDimensions(int32_t f, std::string_view text) {
  plat::Rect box{0, 0, 1, 1};
  stringCharX = 0;
  stringCharY = 0;
  const DisplayObj* font = Font(f);
  for (size_t at = 0; at < text.size();) {
    const char32_t c = plat::utf8::Next(text, at);
    if (c > kLastGlyph) continue;
    const int32_t g = int32_t(c);
    stringCharBitmapData = font ? font->GetBitmapData(g) : nullptr;
    const double w = font ? font->GetWidth(g) : 0, h = font ? font->GetHeight(g) : 0;
    if (w > 0 && h > 0) box = box.united({stringCharX, stringCharY, w, h});
    stringCharX += w - 3;
  }
  return box;
}

// Adds up the advances and draws nothing on bd. Two glyphs 10 wide give 7 + 7 = 14, not the 17 of
// GetStringDimensions. With a callback the sum stays 0.
int32_t GraphicObjects::GetStringWidth(plat::Bitmap& bd, int32_t f, double x, double y, std::string_view text,
                                       const std::function<void()>& callback, int32_t extraSpacing) {
  stringCharX = x;
  stringCharY = y;
  const DisplayObj* font = Font(f);
  int32_t sum = 0;
  for (size_t at = 0; at < text.size();) {
    const char32_t c = plat::utf8::Next(text, at);
    if (c > kLastGlyph) continue;
    const int32_t g = int32_t(c);
    stringCharBitmapData = font ? font->GetBitmapData(g) : nullptr;
    if (callback)
      callback();
    else
      sum += (font ? font->GetWidth(g) : 0) - 3 + extraSpacing;
  }
  return sum;
}

void GraphicObjects::InitRenderString() {
  if (renderStringBD) return;
  renderStringBD = std::make_shared<plat::Bitmap>(300, 60, false, 0xFF000000);
  renderStringMatrix = {};
  renderStringColorTransform = {};
}

// Holds one string at a time: the next call overwrites renderStringRect, which RenderStringBDAt
// needs for its alignment.
void GraphicObjects::RenderStringBD(int32_t f, std::string_view text) {
  InitRenderString();
  renderStringRect = GetStringDimensions(f, text);
  renderStringBD->fillRect({0, 0, 25, 25}, 0xFF000000);
  RenderStringAt(*renderStringBD, f, 0, 0, text);
}

void GraphicObjects::RenderStringBDAt(plat::Bitmap& bd, double x, double y, double scale, double a,
                                      double alpha, int32_t horizontalAlign, int32_t verticalAlign) {
  if (!renderStringBD) return;
  const double w = renderStringRect.w, h = renderStringRect.h;
  // A width of 100 gives -50 for 1 (centred), -100 for 2 (right-aligned) and 0 for other values.
  const double dx = horizontalAlign == 1 ? -w / 2 : horizontalAlign == 2 ? -w : 0;
  const double dy = verticalAlign == 1 ? -h / 2 : verticalAlign == 2 ? -h : 0;
  if (alpha != 0 || a != 0 || scale != 0) {
    renderStringMatrix = scale != 0 ? plat::Matrix::Scale(scale, scale) : plat::Matrix{};
    // The alignment shift is scaled too, so the anchor stays put: 100 wide, centred at scale 2,
    // shifts by -100 and runs from x - 100 to x + 100.
    renderStringMatrix = renderStringMatrix.then(plat::Matrix::Translate(x + dx * scale, y + dy * scale));
    renderStringColorTransform = {};
    renderStringColorTransform.aMul = alpha;
    // An alpha of 0 passes no transform, so the string is drawn unfaded rather than invisible.
    bd.draw(*renderStringBD, renderStringMatrix, alpha != 0 ? &renderStringColorTransform : nullptr);
  } else if (std::isfinite(x + dx) && std::isfinite(y + dy)) {
    // Reached only when alpha, a and scale are all 0. Rounds down, so -0.5 becomes -1, and limits
    // the position to 2^30 either way to keep it within int.
    bd.copyPixels(
        *renderStringBD,
        {int(renderStringRect.x), int(renderStringRect.y), int(renderStringRect.w), int(renderStringRect.h)},
        Utils::ClampToInt(std::floor(x + dx), -(1 << 30), 1 << 30),
        Utils::ClampToInt(std::floor(y + dy), -(1 << 30), 1 << 30));
  }
}

}  // namespace torvane
