// EdLine's editing operations and editor drawing: duplicate, hit test,
// move, highlighting and the point handles. The game never calls them.
#include <algorithm>

#include "frame/GraphicObjects.h"
#include "items/EdLine.h"
#include "items/PolyMaterials.h"
#include "items/edit/PhysEditor.h"

namespace torvane {

// The caller owns the new line; the base part is handled separately, after Clone() has supplied
// the rest.
std::unique_ptr<EditableObjectBase> EdLine::Duplicate() const {
  auto d = std::make_unique<EdLine>(Clone());
  CopyBaseToDuplicate(*d);
  return d;
}

// Only vertices count: a rectangle that crosses a span without enclosing one of its end points is
// no hit, and neither is a line without points.
bool EdLine::HitTestRectangle(const plat::Rect& r) const {
  if (!PhysEditor::IsLayerVisible(GetCurrentLayer())) return false;
  return std::any_of(points.begin(), points.end(),
                     [&](const plat::Point& p) { return r.contains(p.x, p.y); });
}

void EdLine::MoveBy(double dx, double dy) {
  for (plat::Point& p : points) p = {p.x + dx, p.y + dy};
}

// The highlight is a half-transparent fill of the mapped polygon, so a line of fewer than three
// points shows none.
void EdLine::RenderHighlighted(int32_t mode) {
  if (mode != HIGHLIGHT_HOVER && mode != HIGHLIGHT_SELECTED) return;
  PhysEditor::FillPoly(PhysEditor::GetMapPosPoints(points), mode == HIGHLIGHT_HOVER ? 0xFF0000 : 0xFFFFFF,
                       0.5);
}

void EdLine::RenderInner() {
  PhysEditor::GetMousePositions();
  // Stands in when the material is unknown. Its empty initType differs from "surface", so the line
  // is still drawn as a closed polygon, and its empty graphicName means no picture.
  const PolyMaterial blank{"", "", 0, "", "", true, ""};
  const PolyMaterial* found = GetCurrentPolyMaterial();
  const PolyMaterial& material = found ? *found : blank;
  if (!PhysEditor::IsLayerVisible(GetCurrentLayer())) return;

  const std::vector<plat::Point> mapped = PhysEditor::GetMapPosPoints(points);
  const int32_t mode = PhysEditor::GetLineTypeMode(type);
  const bool link = (mode & PhysEditor::LM_LINK) != 0;
  const uint32_t colour = PhysEditor::GetLineTypeColor(type);
  const bool surface = material.initType == "surface";
  if (mapped.size() >= 2) {
    // Three points give the spans 0-1 and 1-2 here; the closing span 2-0 is added below. Writing k
    // + 1 on the left avoids subtracting from an unsigned size.
    for (size_t k = 0; k + 1 < mapped.size(); ++k) {
      PhysEditor::RenderLine(mapped[k].x, mapped[k].y, mapped[k + 1].x, mapped[k + 1].y, colour, 1, 1, link);
    }
    // A surface stays an open line, so it gets neither the closing span nor a fill.
    if (!surface) {
      PhysEditor::RenderLine(mapped.back().x, mapped.back().y, mapped.front().x, mapped.front().y, colour, 1,
                             1, link);
    }
  }
  if (!surface) {
    // No clip name means no fill picture (and no registry entry asked for).
    const DisplayObj* fillClip =
        material.graphicName.empty() ? nullptr : GraphicObjects::GetDisplayObjByName(material.graphicName);
    PhysEditor::FillPolyBitmap(fillClip ? fillClip->GetBitmapData(material.fillFrame) : nullptr, mapped);
    // The tint goes over the picture, faint enough at 0.1 to leave it visible.
    if (mode & PhysEditor::LM_FILL) PhysEditor::FillPoly(mapped, colour, 0.1);
  }
  auto handle = [](const plat::Point& p) {
    PhysEditor::RenderRectangle({p.x - 2, p.y - 2, 4, 4}, 0xFFFF0000);
  };
  if (primitiveType == PRIMITIVE_LINE) {
    for (const plat::Point& p : mapped) handle(p);
  } else if (primitiveType == PRIMITIVE_RECTANGLE) {
    // Only points 0 and 2 get handles; they are opposite corners when the points run round the
    // rectangle in order.
    if (mapped.size() > 0) handle(mapped[0]);
    if (mapped.size() > 2) handle(mapped[2]);
  }
}

void EdLine::RenderHighlightSelectedPoint(int32_t pointIndex, uint32_t colour, int32_t halfSize) {
  if (!PhysEditor::IsLayerVisible(GetCurrentLayer()) || primitiveType != PRIMITIVE_LINE) return;
  const plat::Point* p = GetPoint(pointIndex);
  if (!p) return;
  const plat::Point m = PhysEditor::GetMapPosPoint(*p);
  // The extra 1 is the centre pixel: halfSize 3 gives a side of 7, starting 3 to the left of and
  // above the point.
  const double side = 2.0 * halfSize + 1;
  PhysEditor::RenderRectangle({m.x - halfSize, m.y - halfSize, side, side}, colour);
}

}  // namespace torvane
