// The road renderer's editing-tool path: placed editor objects queued into
// the draw segments. The game never calls it.
#include <cmath>

#include "items/EdObj.h"
#include "items/PhysObj.h"
#include "items/PhysObjs.h"
#include "road/RoadData.h"
#include "road/RoadRender.h"
#include "road/RoadSeg.h"

namespace torvane {

// Each object joins the draw segment holding its whole z and is placed with V3's projection
// formula, sized by its own scale times its first graphic's.
void RoadRender::AddEditorRoadObjects(const std::vector<EdObj>& objects) {
  for (const EdObj& e : objects) {
    if (!std::isfinite(e.z)) continue;
    const double iz = std::trunc(e.z);
    // The range test runs on doubles, so a huge z is dropped before the integer cast could
    // overflow.
    if (iz < render_z0 || iz >= render_z1) continue;
    const int32_t seg = static_cast<int32_t>(iz - render_z0);
    if (seg < 0 || seg >= render_count) continue;
    RoadDrawSeg& ds = roadDrawSegs[static_cast<size_t>(seg)];
    const double depth = (iz - render_z0) * realZStep + ZStepOffset;
    const double s = 1.0 / (1.0 + depth) * RoadData::fov;
    const double w = ds.rs ? ds.rs->width : 0;
    // With a half-width of 500, an e.x of 500 gives -500 + 0.75 * 1000 = 250.
    const double x = -w + (e.x + 1000) / 2000 * (2 * w);  // -1000 .. 1000 onto the road's width
    const PhysObj* def = objectDefs ? objectDefs->FindByName(e.typeName) : nullptr;
    const double graphicScale = def && !def->graphics.empty() ? def->graphics[0].scale : 1;
    RoadObj& o = ds.GetNextFreeObj();
    o.xpos = (x + ds.cx) * s + render_cx;
    o.ypos = e.y * s + render_cy;
    o.ypos1 = e.y * s;
    o.zpos = depth;
    o.scale = e.scale * graphicScale;
    o.xflip = false;
    o.extendDown = false;
    o.gameObject = nullptr;
    o.billboard = nullptr;
    // The queued object points into the caller's vector, which must outlive it and not reallocate
    // meanwhile.
    o.edObj = &e;
  }
}

}  // namespace torvane
