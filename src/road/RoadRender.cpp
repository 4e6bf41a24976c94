/*
 * Projects the road ahead of the camera into draw segments and draws the sprites standing on them.
 * SetCameraPos comes first, then SetupRender, which rebuilds the draw segments and refills their
 * pools with billboards, then AddGameObjects, which queues game objects behind those;
 * RenderRDSObjects draws the pool of one segment. Billboards, editor objects and game objects
 * without a render function of their own all end in RenderBlockColorTransform, which scales, clips
 * and blits. The records point into the segment and game object vectors, so neither may be rebuilt
 * or resized between setup and drawing.
 */
#include "road/RoadRender.h"

#include <algorithm>
#include <cmath>

#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "items/EdObj.h"
#include "items/PhysObj.h"
#include "items/PhysObjs.h"
#include "objects/GameObj.h"
#include "platform/gfx/Bitmap.h"
#include "road/BillboardDef.h"
#include "road/Road.h"
#include "road/RoadData.h"
#include "road/RoadSeg.h"

namespace torvane {

namespace {

// Screen values far outside the screen are clamped before they become
// integers, so a degenerate projection (depth -1, NaN) stays defined.
constexpr double kFar = 1e9;

// NaN would pass through the clamp, and converting it to an integer is undefined, so it becomes a
// row far below the screen.
int32_t TruncRow(double v) {
  if (std::isnan(v)) return static_cast<int32_t>(kFar);
  return static_cast<int32_t>(std::clamp(v, -kFar, kFar));
}

}  // namespace

void RoadRender::InitOnce() {
  roadDrawSegs.assign(static_cast<size_t>(RoadData::numSegsToRender) + 1, RoadDrawSeg());
}

void RoadRender::SetCameraPos(double x, double y, double z) {
  renderXPos = x;
  renderYPos = y;
  renderZPos = z;
}

// The x position is negated because draw segments hold the road centre relative to the camera: a
// camera at x 30 sees the centre at -30.
void RoadRender::SetupRender(plat::Bitmap* target, const std::vector<RoadSeg>& segments) {
  bd = target;
  roadSegs = &segments;
  BuildDrawSegs(-renderXPos, renderYPos, renderZPos, RoadData::fov, static_cast<int32_t>(segments.size()));
}

void RoadRender::BuildDrawSegs(double centreX, double centreY, double cameraZ, double fov,
                               int32_t segmentCount) {
  if (!std::isfinite(cameraZ)) cameraZ = 0;
  cameraZ = std::clamp(cameraZ, -kFar, kFar);
  // The fraction of a segment already passed, as a depth of 0 or less. At camera z 12.3 it is -3,
  // so segment 12 starts at depth -3, segment 13 at 7 and segment 14 at 17.
  ZStepOffset = -(cameraZ - std::floor(cameraZ)) * realZStep;
  if (!roadSegs || roadSegs->empty()) {
    // No road: nothing is drawn from draw segments that may still point
    // into a road since rebuilt; the sky fills the frame.
    render_count = 0;
    render_highestY = static_cast<int32_t>(noneY);
    numCrests = 0;
    return;
  }
  segmentCount = std::min(segmentCount, static_cast<int32_t>(roadSegs->size()));
  if (roadDrawSegs.size() < static_cast<size_t>(numSegsToRender) + 1) InitOnce();

  int64_t first = static_cast<int64_t>(cameraZ);  // toward zero
  int64_t end = first + numSegsToRender;
  // The last segment of the road is left out: with 1000 segments and the camera at 700, end is 999
  // and 299 segments are projected.
  if (end > segmentCount - 1) end = segmentCount - 1;
  if (first < 0) first = 0;

  // First pass: depths and the unprojected road centre, integrated twice.
  int32_t count = 0;
  // A segment's changeX and changeY bend the direction (dx, dy), and the direction moves the
  // centre. With changeX 1 on each segment the centre shifts by 0, 1, 3, 6, so a steady value
  // draws a curve. The sums start at the camera's segment, so the nearest road always runs
  // straight ahead.
  double z = ZStepOffset, x = centreX, y = centreY, dx = 0, dy = 0;
  for (int64_t k = first; k < end; ++k, ++count) {
    const RoadSeg& rs = (*roadSegs)[static_cast<size_t>(k)];
    RoadDrawSeg& ds = roadDrawSegs[static_cast<size_t>(count)];
    ds.rs = &rs;
    ds.surface = rs.surfaceIndex == -1 ? 0 : rs.surfaceIndex;
    ds.z = z;
    ds.cx = x;
    ds.cy = y;
    // The camera's fraction cancels out, leaving the road index times realZStep.
    ds.wz = z + static_cast<double>(first) * realZStep - ZStepOffset;
    z += realZStep;
    dx += rs.changeX;
    dy += rs.changeY;
    x += dx;
    y += dy;
  }

  // Second pass: projection and the billboards standing on each segment.
  for (int32_t i = 0; i < count; ++i) {
    RoadDrawSeg& ds = roadDrawSegs[static_cast<size_t>(i)];
    const double s = 1.0 / (1.0 + ds.z) * fov;
    const double w = ds.rs->width;
    // The segment's width counts from the centre to one edge, so the road spans twice that. At
    // depth 9 the scale is 10, and a width of 8 puts the edges 80 pixels either side of the
    // centre.
    ds.x0 = (ds.cx - w) * s + RoadData::horizonX;
    ds.x1 = (ds.cx + w) * s + RoadData::horizonX;
    ds.ypos = ds.cy * s + RoadData::horizonY;
    ds.ClearObjs();
    for (const RoadObj& b : ds.rs->objs) {
      // Pool records keep their old contents, so a field not written here may be left from an
      // earlier frame. Billboards are taken first and so use up the 20 drawable records before
      // game objects do.
      RoadObj& o = ds.GetNextFreeObj();
      o.gameObject = nullptr;
      o.generator = false;
      o.billboard = b.billboard;
      o.scale = b.scale;
      o.type = b.type;
      o.frame = b.frame;
      o.dobj = b.dobj;
      o.xflip = b.xflip;
      o.extendDown = b.extendDown;
      o.xpos = (ds.cx + b.xpos) * s + RoadData::horizonX;
      // Already scaled to pixels here; drawing subtracts it from the road's row as a lift.
      o.ypos1 = b.ypos * s;
    }
  }

  // The sky reaches down to the highest road row (the five nearest segments
  // lie below the screen).
  double highest = noneY;
  for (int32_t i = 5; i < count; ++i) highest = std::min(highest, roadDrawSegs[static_cast<size_t>(i)].ypos);
  render_highestY = TruncRow(highest);

  SetCrestLines(count);

  render_count = count;
  render_z0 = static_cast<int32_t>(first);
  render_z1 = static_cast<int32_t>(end);
  render_cx = RoadData::horizonX;
  render_cy = RoadData::horizonY;
}

void RoadRender::SetCrestLines(int32_t count) {
  count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(roadDrawSegs.size()));
  for (int32_t i = 0; i < count; ++i) roadDrawSegs[static_cast<size_t>(i)].highestY = noneY;
  // Crests, near to far: segment i + 1 is a local top of the road.
  numCrests = 0;
  // Smaller y is higher on screen, so rows 200, 180, 190 make a crest at 180, stored under the
  // index of the first of the three.
  for (int32_t i = 0; i + 2 < count; ++i) {
    const double a = roadDrawSegs[static_cast<size_t>(i)].ypos;
    const double b = roadDrawSegs[static_cast<size_t>(i) + 1].ypos;
    const double c = roadDrawSegs[static_cast<size_t>(i) + 2].ypos;
    if (a > b && c > b) crests[static_cast<size_t>(numCrests++)] = {i, b};
  }
  // Each segment takes the line of the farthest crest whose index is at
  // most one more than its own.
  if (numCrests > 0) {
    // Walks from far to near and steps to the next nearer crest one segment after passing the
    // index of the current one. With crests at indices 4 and 9, segments from 8 on take the
    // second, 3 to 7 the first, and 0 to 2 have no line.
    int32_t ci = numCrests - 1;
    for (int32_t s = count - 1; s >= 0; --s) {
      RoadDrawSeg& ds = roadDrawSegs[static_cast<size_t>(s)];
      ds.highestY = ci >= 0 ? crests[static_cast<size_t>(ci)].y : noneY;
      if (ci >= 0 && s < crests[static_cast<size_t>(ci)].index) --ci;
    }
  }
}

// Each object is tested at its own position and again one lap further on, so objects just past the
// start show up while the camera nears the end of a lap.
void RoadRender::AddGameObjects(std::vector<GameObj>& objects) {
  const double lap = road ? road->GetLapLength() : 0;
  for (GameObj& go : objects) {
    if (!go.active || !go.is3DObject || !go.visible) continue;
    double z = go.zpos;
    if (!std::isfinite(z)) continue;
    double z0 = render_z0, z1 = render_z1;
    if (go.useLapForRender && lap > 0) {
      z = std::fmod(z, lap);
      z0 = std::fmod(z0, lap);
      z1 = std::fmod(z1, lap);
      // Unwraps a view that crosses the lap end. With a lap of 1000 and a view from 900 to 1300,
      // z1 wraps to 300 and becomes 1300 again; an object at 50 then matches as 1050, in draw
      // segment 150.
      if (z1 < z0) z1 += lap;
    }
    const double iz = std::floor(z);
    if (z0 <= iz && iz < z1) {
      // Adding ZStepOffset makes the depth count from the camera itself: camera at 12.3 and object
      // at 12.8 give 8 - 3 = 5.
      QueueGameObject(go, static_cast<int32_t>(iz - z0), (z - z0) * realZStep + ZStepOffset);
    }
    if (lap > 0 && z0 <= iz + lap && iz + lap < z1) {
      QueueGameObject(go, static_cast<int32_t>(iz + lap - z0), (z + lap - z0) * realZStep + ZStepOffset);
    }
  }
}

// Projects with the object's own depth, not the segment's, so it moves smoothly within a segment;
// only the centre offset comes from the segment. Height is added to y here, so a negative ypos
// raises the object, the opposite of a placed billboard.
void RoadRender::QueueGameObject(GameObj& go, int32_t seg, double depth) {
  if (seg < 0 || seg >= render_count) return;
  RoadDrawSeg& ds = roadDrawSegs[static_cast<size_t>(seg)];
  const double s = 1.0 / (1.0 + depth) * RoadData::fov;
  RoadObj& o = ds.GetNextFreeObj();
  o.type = 0;
  o.xpos = (go.xpos + ds.cx) * s + render_cx;
  o.ypos = (ds.cy + go.ypos) * s + render_cy;
  o.ypos1 = ds.cy * s + render_cy;
  o.zpos = depth;
  o.gameObject = &go;
  // Both pointers must be cleared in a reused record, since RenderRDSObjects tests them before
  // gameObject.
  o.billboard = nullptr;
  o.edObj = nullptr;
  o.scale = 1;
  o.xflip = false;
  o.extendDown = false;
}

void RoadRender::RenderRDSObjects(RoadDrawSeg& ds) {
  for (int32_t i = 0; i < ds.nextFreeObj; ++i) {
    RoadObj& o = ds.objs[static_cast<size_t>(i)];
    // The billboard test has to come first: billboard records do not reset edObj, which may be
    // left from earlier use.
    if (o.billboard) {
      RenderBillboardBlock(o, ds);
      if (RoadData::renderCollision) RenderBillboardBlockCollision(o, ds);
    } else if (o.edObj) {
      RenderEdObjBlock(o, ds);
    } else if (o.gameObject) {
      GameObj& go = *o.gameObject;
      // Tested again because the object may have been hidden after it was queued.
      if (!go.visible) continue;
      if (go.renderFunction) {
        go.renderFunction(o, ds, *this);
      } else {
        RenderGameObjBlock(o, ds);
      }
      if (RoadData::renderCollision) RenderGameObjBlockCollision(o, ds);
    }
  }
}

void RoadRender::RenderBillboardBlock(RoadObj& o, RoadDrawSeg& ds) {
  if (!bd) return;
  RenderBlockColorTransform(ds, ds.z, o.dobj, o.frame, o.xpos, ds.ypos, o.ypos1,
                            o.scale * o.billboard->origScale, o.xflip, &blankCT);
}

void RoadRender::RenderGameObjBlock(RoadObj& o, RoadDrawSeg& ds) {
  if (!bd || !o.gameObject) return;
  GameObj& go = *o.gameObject;
  // Runs before the values below are read, so the callback can still change the object or its
  // record.
  if (go.road_preRenderCallback) go.road_preRenderCallback(o, ds);
  // The lift is 0 because ypos already includes the height; in these records ypos1 is the road's
  // own row at that depth.
  RenderBlockColorTransform(ds, o.zpos, go.dobj, Utils::ClampToInt(go.frame), o.xpos, o.ypos, 0, go.scale,
                            o.xflip, go.colorTransform ? &*go.colorTransform : nullptr);
}

void RoadRender::RenderEdObjBlock(RoadObj& o, RoadDrawSeg& ds) {
  if (!bd || !o.edObj || !objectDefs) return;
  const PhysObj* def = objectDefs->FindByName(o.edObj->typeName);
  if (!def) return;
  const PhysObj_Graphic* g = nullptr;
  // The definition's own first graphic is preferred, then the first graphic of its first body;
  // without either nothing is drawn.
  if (!def->graphics.empty()) {
    g = &def->graphics[0];
  } else if (!def->bodies.empty() && !def->bodies[0].graphics.empty()) {
    g = &def->bodies[0].graphics[0];
  }
  if (!g) return;
  RenderBlockColorTransform(ds, ds.z, GraphicObjects::GetDisplayObjByIndex(g->graphicID), g->frame, o.xpos,
                            ds.ypos, o.ypos1, o.scale, o.xflip, nullptr);
}

void RoadRender::RenderBillboardBlockCollision(RoadObj& o, RoadDrawSeg& ds) {
  if (!bd || !o.billboard) return;
  for (const SimpleCollision& c : o.billboard->collisions) {
    FillBlockRectangle(ds.z, o.xpos, ds.ypos, o.ypos1, o.scale * o.billboard->origScale, c.GetScaledRect(1),
                       282984447u);
  }
}

void RoadRender::RenderGameObjBlockCollision(RoadObj& o, RoadDrawSeg& ds) {
  if (!bd || !o.gameObject) return;
  const GameObj& go = *o.gameObject;
  const std::vector<SimpleCollision>& boxes = go.physobj ? go.physobj->simpleCollisions : go.collisionData;
  for (const SimpleCollision& c : boxes) {
    FillBlockRectangle(ds.z, o.xpos, o.ypos, 0, go.scale, c.GetScaledRect(1), 2162029919u);
  }
}

void RoadRender::FillBlockRectangle(double depth, double x, double y, double lift, double scale,
                                    const plat::Rect& rect, uint32_t colour) {
  if (!bd) return;
  block_p0.FromXYZ(rect.x * scale, rect.y * scale, depth);
  block_p1.FromXYZ((rect.x + rect.w) * scale, (rect.y + rect.h) * scale, depth);
  block_p0.PerspectiveTransform(0, 0, RoadData::fov);
  block_p1.PerspectiveTransform(0, 0, RoadData::fov);
  const double px = block_p0.x1 + x, py = block_p0.y1 + y - lift;
  const double w = block_p1.x1 - block_p0.x1 + 1, h = block_p1.y1 - block_p0.y1 + 1;
  // NaN would survive the clamps below, and converting it to int is undefined.
  if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(w) || !std::isfinite(h)) return;
  const double l = std::clamp(px, -kFar, kFar), t = std::clamp(py, -kFar, kFar);
  const double r = std::clamp(px + w, -kFar, kFar), b = std::clamp(py + h, -kFar, kFar);
  const int x0 = std::max(0, static_cast<int>(std::floor(l))),
            y0 = std::max(0, static_cast<int>(std::floor(t)));
  const int x1 = std::min(bd->width(), static_cast<int>(std::floor(r))),
            y1 = std::min(bd->height(), static_cast<int>(std::floor(b)));
  if (x1 <= x0 || y1 <= y0) return;
  // Translucent box over the picture.
  const uint32_t a = colour >> 24;
  const uint32_t rgb = colour & 0xFFFFFF;
  for (int yy = y0; yy < y1; ++yy) {
    for (int xx = x0; xx < x1; ++xx) {
      const uint32_t d = bd->getPixel32(xx, yy);
      auto mix = [&](int shift) {
        // Weighted average in integers: with alpha 51, a source channel of 255 over 100 gives
        // (13005 + 20400) / 255 = 131. The target's own alpha is kept.
        const uint32_t s = (rgb >> shift) & 255, dc = (d >> shift) & 255;
        return ((s * a + dc * (255 - a)) / 255) << shift;
      };
      bd->setPixel32(xx, yy, (d & 0xFF000000u) | mix(16) | mix(8) | mix(0));
    }
  }
}

void RoadRender::RenderBlockColorTransform(RoadDrawSeg& ds, double depth, const DisplayObj* dobj,
                                           int32_t frame, double x, double y, double lift, double scale,
                                           bool mirrored, const plat::ColorTransform* ct, double extraX,
                                           double extraY, std::string_view blend) {
  if (!dobj || !bd) return;
  const DisplayObjFrame* f = dobj->GetFrame(frame);
  if (!f || !f->bitmapData) return;
  const plat::Bitmap& src = *f->bitmapData;
  double w = src.width(), h = src.height();
  double ox = f->xoffset, oy = f->yoffset;
  // Mirrors the offset about the anchor point, before scaling. A picture 40 wide at offset -10
  // covers -10 to 30, and mirrored it covers -30 to 10.
  if (mirrored) ox = -(w + ox);
  w *= scale;
  h *= scale;
  ox *= scale;
  oy *= scale;
  // The extra offsets are added after scaling but before projection, so they ignore the sprite's
  // scale yet still go through the perspective.
  block_p0.FromXYZ(ox + extraX, oy + extraY, depth);
  block_p1.FromXYZ(ox + w + extraX, oy + h + extraY, depth);
  block_p0.PerspectiveTransform1(RoadData::fov);
  block_p1.PerspectiveTransform1(RoadData::fov);
  const double top = y - lift;
  block_r1 = {block_p0.x1 + x, block_p0.y1 + top, block_p1.x1 - block_p0.x1 + 1,
              block_p1.y1 - block_p0.y1 + 1};
  block_m = plat::Matrix::Scale(block_r1.w / src.width(), block_r1.h / src.height());
  if (mirrored) {
    block_m = block_m.then(plat::Matrix::Scale(-1, 1))
                  .then(plat::Matrix::Translate(block_r1.x, block_r1.y))
                  .then(plat::Matrix::Translate(block_r1.w, 0));
  } else {
    block_m = block_m.then(plat::Matrix::Translate(block_r1.x, block_r1.y));
  }
  // Crest clip: nothing below the segment's line.
  if (block_r1.y > ds.highestY) return;
  plat::Rect clip = block_r1;
  // Only the clip shrinks while the target rectangle stays whole, so the picture is cut off, not
  // squashed. A sprite from row 100 to 160 with the line at 130 keeps its upper 30 rows.
  if (clip.bottom() > ds.highestY) clip.h = ds.highestY - clip.y;
  // Written as a negated comparison so that a NaN depth is rejected too.
  if (!(depth < RoadData::objectFadeStartZ * realZStep)) return;
  if (!std::isfinite(block_r1.x) || !std::isfinite(block_r1.y) || !std::isfinite(block_r1.w) ||
      !std::isfinite(block_r1.h) || block_r1.w <= 0 || block_r1.h <= 0 || clip.h <= 0)
    return;
  const plat::Blend mode = blend == "add" ? plat::Blend::Add : plat::Blend::Normal;
  bd->blitScaled(src, block_r1, mirrored, ct, mode, clip);
}

}  // namespace torvane
