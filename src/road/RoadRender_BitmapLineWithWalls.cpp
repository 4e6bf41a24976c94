#include "road/RoadRender_BitmapLineWithWalls.h"
#include "frame/Defs.h"

#include <algorithm>
#include <cmath>

#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "platform/gfx/Bitmap.h"
#include "road/Level.h"
#include "road/Levels.h"
#include "road/RoadData.h"
#include "road/RoadEdgeDef.h"
#include "road/RoadSeg.h"
#include "road/RoadSurfaceDef.h"

namespace torvane {

namespace {

constexpr int32_t kScreenW = Defs::displayarea_w;
constexpr int32_t kScreenH = Defs::displayarea_h;

int32_t RowOf(double v) {
  if (std::isnan(v)) return -1000000;
  return static_cast<int32_t>(std::clamp(v, -1e6, 1e6));
}

const plat::Bitmap* EdgeTexture(int32_t index) {
  const RoadEdgeDef* e = RoadData::GetEdgeDefByIndex(index);
  return e ? e->origBD : nullptr;
}

bool Usable(const plat::Bitmap* b) { return b && !b->empty(); }

// Texture rows of a wall standing on segment d's row: its screen height
// (2 * (ypos - horizonY)) at 256 / z pixels a texel; NaN when d is at or
// above the horizon or has no depth.
double WallTextureRows(const RoadDrawSeg& d) {
  const double h = 2 * (d.ypos - RoadData::horizonY);
  if (!(h > 0) || !(d.z > 0) || !std::isfinite(h * d.z)) return std::nan("");
  return h * d.z / 256;
}

}  // namespace

void RoadRender_BitmapLineWithWalls::InitOnce() {
  RoadRender::InitOnce();
  g.clear();
  g.reserve(1 << 16);
}

void RoadRender_BitmapLineWithWalls::WallColumns(double& prevEdge, double edge, int32_t y, int32_t wallIndex,
                                                 double texRows, int32_t vergeRow) {
  if (prevEdge >= 999999) prevEdge = edge;
  if (edge != prevEdge) {
    const double lo = std::min(edge, prevEdge), hi = std::max(edge, prevEdge);
    const int32_t a = std::max<int32_t>(0, RowOf(lo));
    const int32_t b = std::min<int32_t>(kScreenW, RowOf(hi));
    const plat::Bitmap* tex = EdgeTexture(wallIndex);
    if (b > 0 && Usable(tex)) {
      const double top = 2 * RoadData::horizonY - y;
      const plat::Matrix m = plat::Matrix::Scale(1, (y - top) / texRows);
      for (int32_t c = a; c < b; ++c) {
        g.lineBitmapStyle(tex, m.then(plat::Matrix::Translate(c - vergeRow, top)));
        g.moveTo(c, top);
        g.lineTo(c, y);
      }
    }
  }
  prevEdge = edge;
}

void RoadRender_BitmapLineWithWalls::BuildRoadCommands() {
  g.clear();

  // Sky: the track's frame of the sky clip, tiled, down to the highest road row.
  if (!skyResolved) {
    skyDobj = GraphicObjects::GetDisplayObjByName("bg_sky_edit");
    skyResolved = true;
  }
  if (skyDobj && skyDobj->GetNumFrames() > 0) {
    int32_t frame = bgFrameOverride;
    if (frame < 0) {
      const Level* level = Levels::GetCurrent();
      frame = level ? level->bgFrame - 1 : 0;
    }
    if (frame < 0 || frame >= skyDobj->GetNumFrames()) frame = 0;
    const DisplayObjFrame* f = skyDobj->GetFrame(frame);
    const int32_t skyBottom = std::min(render_highestY, kScreenH);
    if (f && f->bitmapData && skyBottom > 0) {
      const double ox = std::trunc(std::clamp(skyScrollX, -1e6, 1e6));
      const double oy = std::trunc(std::clamp(skyScrollY + RoadData::horizonY + f->yoffset, -1e6, 1e6));
      g.beginBitmapFill(f->bitmapData.get(), plat::Matrix::Translate(ox, oy), true, false);
      g.drawRect(0, 0, kScreenW, skyBottom);
      g.endFill();
    }
  }

  g.lineStyle(1, 0x000000, 1);
  double prevWallL = noWallEdge, prevWallR = noWallEdge;

  for (int32_t i = render_count - 1; i >= 1; --i) {
    const RoadDrawSeg& d = roadDrawSegs[static_cast<size_t>(i)];
    const RoadDrawSeg& n = roadDrawSegs[static_cast<size_t>(i) - 1];
    if (!(d.ypos < d.highestY) || !d.rs) continue;
    if (!std::isfinite(d.x0) || !std::isfinite(d.x1) || !std::isfinite(n.x0) || !std::isfinite(n.x1))
      continue;
    const int32_t top = RowOf(d.ypos), bottom = RowOf(n.ypos);
    if (bottom <= top) continue;
    const RoadSeg& rs = *d.rs;
    const double span = bottom - top;
    const double stepL = (n.x0 - d.x0) / span, stepR = (n.x1 - d.x1) / span;
    const int32_t y0 = std::max(top, 0), y1 = std::min(bottom, kScreenH);
    const int64_t wz = static_cast<int64_t>(d.wz);
    const int32_t vergeRow = static_cast<int32_t>(wz & 255);
    const int32_t roadRow = static_cast<int32_t>(static_cast<int64_t>(d.wz * 0.5) & 255);
    const double vergeScale = 256 / d.z;
    // Texture rows a wall spans from its top down to the road: the strip's
    // far row gives 256 / z texels a pixel there, and the count runs on to
    // the nearer segment's, so a band of the texture keeps its line across
    // rows and strips.
    const double rowsD = WallTextureRows(d), rowsN = WallTextureRows(n);
    const double rowsStep = std::isfinite(rowsN) ? (rowsN - rowsD) / span : 0;
    const plat::Bitmap* texL = rs.colL != 0 ? EdgeTexture(rs.edgeIndexL) : nullptr;
    const plat::Bitmap* texR = rs.colR != 0 ? EdgeTexture(rs.edgeIndexR) : nullptr;
    const RoadSurfaceDef* surf = RoadData::GetRoadSurfaceDefByIndex(d.surface);
    const plat::Bitmap* texRoad = surf ? surf->origBD : nullptr;
    if (!Usable(texRoad)) texRoad = nullptr;

    for (int32_t y = y0; y < y1; ++y) {
      const double L = d.x0 + (y - top) * stepL;
      const double R = d.x1 + (y - top) * stepR;
      const double W = R - L;
      if (rs.colL != 0 && L >= 0 && Usable(texL)) {
        g.lineBitmapStyle(texL,
                          plat::Matrix::Scale(vergeScale, 1).then(plat::Matrix::Translate(L, y - vergeRow)));
        g.moveTo(0, y);
        g.lineTo(L, y);
      }
      if (rs.colR != 0 && R < kScreenW && Usable(texR)) {
        g.lineBitmapStyle(texR,
                          plat::Matrix::Scale(vergeScale, 1).then(plat::Matrix::Translate(R, y - vergeRow)));
        g.moveTo(R, y);
        g.lineTo(kScreenW, y);
      }
      double rows = rowsD + (y - top) * rowsStep;
      if (!(rows > 0)) rows = d.z / 256 * (2 * (y - RoadData::horizonY));
      if (!(rows > 0)) rows = d.z / 256;  // a row at or above the horizon: no height to fill
      if (rs.wallHeightL != 0 && L >= 0) WallColumns(prevWallL, L, y, rs.wallIndexL, rows, vergeRow);
      if (rs.wallHeightR != 0 && R < kScreenW) WallColumns(prevWallR, R, y, rs.wallIndexR, rows, vergeRow);
      if (W > 0) {
        if (texRoad) {
          g.lineBitmapStyle(
              texRoad,
              plat::Matrix::Scale(W / texRoad->width(), 1).then(plat::Matrix::Translate(L, y - roadRow)));
        } else {
          g.lineStyle(1, untexturedRoad, 1);
        }
        g.moveTo(L, y);
        g.lineTo(R, y);
      }
    }
  }
}

void RoadRender_BitmapLineWithWalls::Render() {
  if (!bd) return;
  BuildRoadCommands();
  bd->draw(g);
  for (int32_t i = render_count - 1; i >= 1; --i) RenderRDSObjects(roadDrawSegs[static_cast<size_t>(i)]);
}

}  // namespace torvane
