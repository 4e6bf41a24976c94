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

bool Usable(const plat::Bitmap* b) { return b && !b->empty(); }

const RoadEdgeDef* EdgeDef(int32_t index) {
  const RoadEdgeDef* e = RoadData::GetEdgeDefByIndex(index);
  return e && Usable(e->Shown()) ? e : nullptr;
}

// The texture a line samples for steps of (stepX, stepY) texels a pixel:
// the smaller copy that brings both under two, and how many base texels
// one of its texels stands for across and down.
struct Pick {
  const plat::Bitmap* tex;
  double kx = 1, ky = 1;
};

Pick PickLevel(const plat::Bitmap* base, const plat::TextureLevels* levels, double stepX, double stepY) {
  if (!levels) return {base};
  const plat::Bitmap& t =
      levels->level(plat::TextureLevels::LevelFor(stepX), plat::TextureLevels::LevelFor(stepY));
  return {&t, static_cast<double>(base->width()) / t.width(),
          static_cast<double>(base->height()) / t.height()};
}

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
                                                 double texRows, int32_t vergeRow, double vergeRowsPerRow) {
  if (prevEdge >= 999999) prevEdge = edge;
  if (edge != prevEdge) {
    const double lo = std::min(edge, prevEdge), hi = std::max(edge, prevEdge);
    const int32_t a = std::max<int32_t>(0, RowOf(lo));
    const int32_t b = std::min<int32_t>(kScreenW, RowOf(hi));
    const RoadEdgeDef* e = EdgeDef(wallIndex);
    if (b > 0 && e) {
      const double top = 2 * RoadData::horizonY - y;
      const double height = y - top;
      // Far away a screen column stands for several segments' columns of
      // the texture, a pixel for several of its rows.
      const Pick p = PickLevel(e->Shown(), e->levels.get(), vergeRowsPerRow / std::max(1, b - a),
                               height > 0 ? texRows / height : 1);
      // Every column from a to b shows texture column vergeRow, stretched
      // from the wall's top: one face, drawn row by row.
      const plat::Matrix m = plat::Matrix::Scale(p.kx, height / texRows * p.ky);
      g.bitmapColumns(p.tex, m.then(plat::Matrix::Translate(a - vergeRow, top)), a, b, top, y);
    }
  }
  prevEdge = edge;
}

void RoadRender_BitmapLineWithWalls::Verge(const RoadEdgeDef& e, double edge, int32_t y, bool left,
                                           double vergeScale, int32_t vergeRow, double vergeRowsPerRow) {
  const Pick p = PickLevel(e.Shown(), e.levels.get(), 1 / vergeScale, vergeRowsPerRow);
  const double to = left ? 0 : kScreenW;
  // A verge shows its own half of the texture out from the road edge (the
  // texture's two ends are the two sides' kerbs); past it, the means of the
  // middle of the texture, so a repeat brings no kerb back.
  double nearEnd = to;
  if (e.levels) {
    const double half = e.Shown()->width() * vergeScale / 2;
    nearEnd = left ? std::max(to, edge - half) : std::min(to, edge + half);
  }
  g.lineBitmapStyle(
      p.tex, plat::Matrix::Scale(vergeScale * p.kx, p.ky).then(plat::Matrix::Translate(edge, y - vergeRow)));
  g.moveTo(left ? nearEnd : edge, y);
  g.lineTo(left ? edge : nearEnd, y);
  if (nearEnd != to) {
    g.lineBitmapStyle(&e.levels->middle(plat::TextureLevels::LevelFor(vergeRowsPerRow)),
                      plat::Matrix::Scale(1, p.ky).then(plat::Matrix::Translate(0, y - vergeRow)));
    g.moveTo(to, y);
    g.lineTo(nearEnd, y);
  }
}

DisplayObj* RoadRender_BitmapLineWithWalls::Sky() {
  if (!skyResolved) {
    // Built here only without the loading page: then, too, without pictures.
    skyDobj = GraphicObjects::GetDisplayObjByName("bg_sky_edit", DisplayObj::Pictures::OnDemand);
    skyResolved = true;
  }
  return skyDobj;
}

int32_t RoadRender_BitmapLineWithWalls::SkyFrame(const LevelBase* track) const {
  int32_t frame = bgFrameOverride;
  if (frame < 0) frame = track ? track->bgFrame - 1 : 0;
  return skyDobj && frame >= 0 && frame < skyDobj->GetNumFrames() ? frame : 0;
}

void RoadRender_BitmapLineWithWalls::TakeUpTrackPictures(const LevelBase* track) {
  if (DisplayObj* sky = Sky()) sky->KeepOnlyPicture(SkyFrame(track));
}

void RoadRender_BitmapLineWithWalls::GiveBackTrackPictures() {
  if (DisplayObj* sky = Sky()) sky->KeepOnlyPicture(-1);
}

void RoadRender_BitmapLineWithWalls::BuildRoadCommands() {
  g.clear();

  // Sky: the track's frame of the sky clip, tiled, down to the highest road row.
  if (DisplayObj* sky = Sky(); sky && sky->GetNumFrames() > 0) {
    const DisplayObjFrame* f = sky->GetFrame(SkyFrame(Levels::GetCurrent()));
    const int32_t skyBottom = std::min(render_highestY, kScreenH);
    if (f && f->bitmapData && skyBottom > 0) {
      const double ox = std::trunc(std::clamp(skyScrollX, -1e6, 1e6));
      // The sky's horizon rises with the hills, but never more than a few
      // rows above the road's top: past a crest, where the road falls away,
      // the sky still shows instead of a wall of the ground below its horizon.
      double horizon = std::clamp(skyScrollY + RoadData::horizonY, -1e6, 1e6);
      if (render_highestY < kScreenH) horizon = std::max(horizon, render_highestY - skyGroundRows);
      const double oy = std::trunc(horizon + f->yoffset);
      g.beginBitmapFill(f->bitmapData.get(), plat::Matrix::Translate(ox, oy), true, false);
      g.drawRect(0, 0, kScreenW, skyBottom);
      g.endFill();
    }
  }

  g.lineStyle(1, 0x000000, 1);
  double prevWallL = noWallEdge, prevWallR = noWallEdge;
  // The last strip that had rows: far segments that share a screen row
  // leave no strip of their own, and the next strip's first row stands for
  // them all.
  double lastWz = std::nan("");
  int32_t lastTop = 0;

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
    // Verge texture rows one screen row of the strip stands for.
    double vergeRowsPerRow = (d.wz - n.wz) / span;
    if (lastWz > d.wz && top > lastTop)
      vergeRowsPerRow = std::max(vergeRowsPerRow, (lastWz - d.wz) / (top - lastTop));
    lastWz = d.wz;
    lastTop = top;
    const RoadEdgeDef* edgeL = rs.colL != 0 ? EdgeDef(rs.edgeIndexL) : nullptr;
    const RoadEdgeDef* edgeR = rs.colR != 0 ? EdgeDef(rs.edgeIndexR) : nullptr;
    const RoadSurfaceDef* surf = RoadData::GetRoadSurfaceDefByIndex(d.surface);
    const plat::Bitmap* texRoad = surf ? surf->Shown() : nullptr;
    if (!Usable(texRoad)) texRoad = nullptr;

    for (int32_t y = y0; y < y1; ++y) {
      const double L = d.x0 + (y - top) * stepL;
      const double R = d.x1 + (y - top) * stepR;
      const double W = R - L;
      if (edgeL && L >= 0) Verge(*edgeL, L, y, true, vergeScale, vergeRow, vergeRowsPerRow);
      if (edgeR && R < kScreenW) Verge(*edgeR, R, y, false, vergeScale, vergeRow, vergeRowsPerRow);
      double rows = rowsD + (y - top) * rowsStep;
      if (!(rows > 0)) rows = d.z / 256 * (2 * (y - RoadData::horizonY));
      if (!(rows > 0)) rows = d.z / 256;  // a row at or above the horizon: no height to fill
      if (rs.wallHeightL != 0 && L >= 0)
        WallColumns(prevWallL, L, y, rs.wallIndexL, rows, vergeRow, vergeRowsPerRow);
      if (rs.wallHeightR != 0 && R < kScreenW)
        WallColumns(prevWallR, R, y, rs.wallIndexR, rows, vergeRow, vergeRowsPerRow);
      if (W > 0) {
        if (texRoad) {
          const Pick p = PickLevel(texRoad, surf->levels.get(), texRoad->width() / W, vergeRowsPerRow / 2);
          g.lineBitmapStyle(p.tex, plat::Matrix::Scale(W / texRoad->width() * p.kx, p.ky)
                                       .then(plat::Matrix::Translate(L, y - roadRow)));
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
