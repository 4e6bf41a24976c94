/*
 * Maps level positions onto an editor bitmap, finds edited items by id and paints simple shapes.
 * Scroll, zoom, the item list and the screen are static state shared by all callers, and Init puts
 * them back to their starting values. The drawing methods take screen positions, so callers map
 * level points with GetMapPos or its variants first. Shapes land on the screen in call order,
 * later ones over earlier ones.
 */
#include "items/edit/PhysEditor.h"

#include <algorithm>
#include <cmath>

#include "items/EdObj.h"
#include "items/EditableObjectBase.h"
#include "platform/gfx/Graphics.h"

namespace torvane {

double PhysEditor::zoom = 1;
plat::Bitmap PhysEditor::screenBD;
plat::Graphics PhysEditor::linesScreen;
double PhysEditor::mxs = 0;
double PhysEditor::mys = 0;
PhysEditor::EditModeLines PhysEditor::editModeObj_Lines;
plat::Point PhysEditor::scroll;
double PhysEditor::pointerX = 0;
double PhysEditor::pointerY = 0;
std::vector<EditableObjectBase*> PhysEditor::items;
std::vector<int32_t> PhysEditor::hiddenLayers;
const PhysObjs* PhysEditor::objectDefs = nullptr;

namespace {

// Each primitive is recorded here and drawn into the screen at once.
plat::Graphics& Pen() {
  // One surface serves every primitive and is wiped on each request, so a shape has to be flushed
  // before the next Pen() call or it is lost.
  static plat::Graphics pen;
  pen.clear();
  return pen;
}

void Flush(plat::Graphics& pen) { PhysEditor::screenBD.draw(pen); }

// Needs at least one point, since points[0] is read unchecked; the callers return early below
// three. The last lineTo closes the outline.
void Path(plat::Graphics& pen, const std::vector<plat::Point>& points) {
  pen.moveTo(points[0].x, points[0].y);
  for (size_t k = 1; k < points.size(); ++k) pen.lineTo(points[k].x, points[k].y);
  pen.lineTo(points[0].x, points[0].y);
}

}  // namespace

void PhysEditor::Init(int32_t width, int32_t height) {
  // Sizes below 1 are raised to 1, so a zero or negative request still yields a bitmap, which
  // starts fully transparent.
  screenBD = plat::Bitmap(std::max(width, 1), std::max(height, 1), true, 0x00000000);
  linesScreen.clear();
  zoom = 1;
  scroll = {0, 0};
  mxs = mys = pointerX = pointerY = 0;
  editModeObj_Lines = {};
  items.clear();
  hiddenLayers.clear();
  objectDefs = nullptr;
}

plat::Point PhysEditor::GetMapPos(double x, double y) {
  // With scroll 100 and zoom 2, level x 130 lands at (130 - 100) * 2 = 60.
  return {(x - scroll.x) * zoom, (y - scroll.y) * zoom};
}

std::vector<plat::Point> PhysEditor::GetMapPosPoints(const std::vector<plat::Point>& points) {
  std::vector<plat::Point> out;
  out.reserve(points.size());
  for (const plat::Point& p : points) out.push_back(GetMapPos(p.x, p.y));
  return out;
}

bool PhysEditor::IsLayerVisible(int32_t layer) {
  return std::find(hiddenLayers.begin(), hiddenLayers.end(), layer) == hiddenLayers.end();
}

EdObj* PhysEditor::GetInstanceById(std::string_view id) {
  for (EditableObjectBase* item : items) {
    // The cast skips null entries and items of other kinds, so an item that shares the id but is
    // no EdObj does not end the search.
    if (auto* o = dynamic_cast<EdObj*>(item); o && o->id == id) return o;
  }
  return nullptr;
}

EditableObjectBase* PhysEditor::GetAnyObjectById(std::string_view id) {
  for (EditableObjectBase* item : items) {
    if (item && item->id == id) return item;
  }
  return nullptr;
}

EditableObjectBase* PhysEditor::GetAnyObjectByPreviousId(std::string_view name) {
  for (EditableObjectBase* item : items) {
    if (item && item->prev_id == name) return item;
  }
  return nullptr;
}

int32_t PhysEditor::GetLineTypeMode(int32_t lineType) {
  switch (lineType) {
    case 0:
      return LM_FILL;  // solid ground
    case 1:
      return LM_LINK;  // path
    case 2:
      return LM_LINK | LM_FILL;  // trigger zone
    default:
      return 0;
  }
}

uint32_t PhysEditor::GetLineTypeColor(int32_t lineType) {
  switch (lineType) {
    case 0:
      return 0x40FF40;
    case 1:
      return 0xFFFF40;
    case 2:
      return 0x40C0FF;
    default:
      return 0xC0C0C0;
  }
}

void PhysEditor::GetMousePositions() {
  // The inverse of GetMapPos: pointer 60 at zoom 2 and scroll 100 gives 130. A zoom of 0 counts as
  // 1 to avoid dividing by it.
  const double z = zoom != 0 ? zoom : 1;
  mxs = pointerX / z + scroll.x;
  mys = pointerY / z + scroll.y;
}

void PhysEditor::RenderLine(double x0, double y0, double x1, double y1, uint32_t colour, double thickness,
                            double alpha, bool link) {
  plat::Graphics& pen = Pen();
  pen.lineStyle(thickness, colour, alpha);
  const double len = std::hypot(x1 - x0, y1 - y0);
  // The direction is divided by len, so a span of zero or non-finite length takes the plain branch
  // even when it is a link.
  if (link && std::isfinite(len) && len > 0) {
    // Dashes of 4 pixels with gaps of 4.
    const int dashes = static_cast<int>(std::min(len / 8, 10000.0));
    const double ux = (x1 - x0) / len, uy = (y1 - y0) / len;
    // A length of 20 gives dashes = 2 and the pieces 0-4, 8-12 and 16-20; min keeps the last piece
    // from running past the end. The cap bounds the loop for enormous spans.
    for (int k = 0; k <= dashes; ++k) {
      const double a = k * 8.0, b = std::min(a + 4, len);
      pen.moveTo(x0 + ux * a, y0 + uy * a);
      pen.lineTo(x0 + ux * b, y0 + uy * b);
    }
  } else {
    pen.moveTo(x0, y0);
    pen.lineTo(x1, y1);
  }
  Flush(pen);
}

void PhysEditor::RenderCircle(double x, double y, double radius, uint32_t colour, double thickness,
                              double alpha) {
  plat::Graphics& pen = Pen();
  pen.lineStyle(thickness, colour, alpha);
  pen.drawCircle(x, y, radius);
  Flush(pen);
}

void PhysEditor::FillCircle(double x, double y, double radius, uint32_t colour, double a,
                            std::optional<double> b) {
  plat::Graphics& pen = Pen();
  pen.noLine();
  // The two alphas multiply: 0.5 and 0.5 fill at 0.25.
  pen.beginFill(colour, b ? a * *b : a);
  pen.drawCircle(x, y, radius);
  pen.endFill();
  Flush(pen);
}

void PhysEditor::FillPoly(const std::vector<plat::Point>& points, uint32_t colour, double alpha) {
  // Fewer than three points enclose no area, and the test also keeps Path from reading an empty
  // vector.
  if (points.size() < 3) return;
  plat::Graphics& pen = Pen();
  pen.noLine();
  pen.beginFill(colour, alpha);
  Path(pen, points);
  pen.endFill();
  Flush(pen);
}

void PhysEditor::FillPolyBitmap(const plat::Bitmap* bitmap, const std::vector<plat::Point>& points) {
  if (!bitmap || bitmap->empty() || points.size() < 3) return;
  plat::Graphics& pen = Pen();
  pen.noLine();
  // The identity matrix carries neither zoom nor scroll, so the picture keeps its pixel size and
  // its place on the screen while the polygon moves across it.
  pen.beginBitmapFill(bitmap, plat::Matrix{}, true);
  Path(pen, points);
  pen.endFill();
  Flush(pen);
}

void PhysEditor::RenderRectangle(const plat::Rect& r, uint32_t argb) {
  plat::Graphics& pen = Pen();
  pen.noLine();
  // The top byte becomes the alpha: 0xFFFF0000 is red at 255 / 255 = 1, while a plain 0xFF0000
  // would have alpha 0 and not show.
  pen.beginFill(argb & 0xFFFFFF, (argb >> 24) / 255.0);
  pen.drawRect(r.x, r.y, r.w, r.h);
  pen.endFill();
  Flush(pen);
}

}  // namespace torvane
