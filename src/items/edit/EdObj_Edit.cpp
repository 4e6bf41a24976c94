// EdObj's editing operations and editor drawing through PhysEditor. The
// game never calls them.
#include "items/EdObj.h"
#include "items/PhysObjs.h"
#include "items/edit/Editor_GameRenderer.h"
#include "items/edit/PhysEditor.h"

namespace torvane {

std::unique_ptr<EditableObjectBase> EdObj::Duplicate() const {
  auto d = std::make_unique<EdObj>(Clone());
  CopyBaseToDuplicate(*d);
  return d;
}

bool EdObj::HitTestRectangle(const plat::Rect& r) const { return r.contains(x, y); }

void EdObj::MoveBy(double dx, double dy) {
  x += dx;
  y += dy;
}

void EdObj::Render() {
  const PhysObj* def = PhysEditor::objectDefs ? PhysEditor::objectDefs->FindByName(typeName) : nullptr;
  if (!def) return;
  if (!PhysEditor::IsLayerVisible(GetCurrentLayer())) return;
  // No editor drawing methods exist in this game: a definition naming one
  // draws nothing here.
  if (def->editorRenderFunctionName) return;
  RenderWith(nullptr);
}

void EdObj::RenderHighlighted(int32_t mode) {
  const PhysObj* def = PhysEditor::objectDefs ? PhysEditor::objectDefs->FindByName(typeName) : nullptr;
  if (!def) return;
  plat::ColorTransform ct;
  if (mode == HIGHLIGHT_HOVER) {
    ct.rOff = 255;  // tinted red
  } else if (mode == HIGHLIGHT_SELECTED) {
    ct.rOff = ct.gOff = ct.bOff = 128;  // lightened
  } else {
    return;
  }
  RenderWith(&ct);
}

void EdObj::RenderWith(const plat::ColorTransform* ct) {
  const PhysObj* def = PhysEditor::objectDefs ? PhysEditor::objectDefs->FindByName(typeName) : nullptr;
  if (!def) return;
  const plat::Point at = PhysEditor::GetMapPos(x, y);
  PhysObj::RenderAt(*def, at.x, at.y, rot, scale * PhysEditor::zoom, PhysEditor::screenBD,
                    &PhysEditor::linesScreen, true, nullptr, nullptr, ct);
}

}  // namespace torvane
