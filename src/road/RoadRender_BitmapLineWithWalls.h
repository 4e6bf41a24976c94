#pragma once
// The race's road renderer: a tiled sky down to the road's highest row,
// then every draw segment from far to near as screen rows of one-pixel
// textured lines (left verge, right verge, left and right wall columns,
// road), collected on one vector canvas and drawn into the target at once;
// then the queued billboards and objects far to near.
//
// Texture rows follow the world depth wz: verges use row int(wz) & 255
// (walls use it as their column), the road row int(wz / 2) & 255.
#include <cstdint>

#include "platform/gfx/Graphics.h"
#include "road/RoadRender.h"

namespace torvane {

class DisplayObj;
struct RoadEdgeDef;

class RoadRender_BitmapLineWithWalls : public RoadRender {
 public:
  static constexpr double noWallEdge = 9999999;         // previous wall edge: none (999999 or more)
  static constexpr uint32_t untexturedRoad = 0x606060;  // a road surface without a texture
  // Rows of the sky's ground at most between its horizon and the road's
  // top row (the sky art keeps its clouds, hills and towers within the 96
  // rows above its horizon, so they stay whole).
  static constexpr double skyGroundRows = 16;

  // The canvas the frame's sky and road rows are recorded on (spr and its
  // commands g in one).
  plat::Graphics g;
  // Sky scroll of this frame in pixels: sideways (the player's turning)
  // and vertical (the hills), set by the caller before Render.
  double skyScrollX = 0, skyScrollY = 0;
  void SetSkyScroll(double x, double y) override {
    skyScrollX = x;
    skyScrollY = y;
  }
  // The sky clip, "bg_sky_edit", found on the first frame; a test may set it.
  DisplayObj* skyDobj = nullptr;
  bool skyResolved = false;
  // Sky frame index to draw (0-based); negative takes the current track's.
  int32_t bgFrameOverride = -1;

  void InitOnce() override;
  void Render() override;
  // The sky clip keeps the picture of the track's frame alone, and none
  // once the race ends.
  void TakeUpTrackPictures(const LevelBase* track) override;
  void GiveBackTrackPictures() override;

  // Records the sky and the road rows of the frame on g (steps before the
  // one bitmap draw); Render calls it.
  void BuildRoadCommands();

 private:
  // The sky clip, looked up once.
  DisplayObj* Sky();
  // The sky frame drawn for the track (0-based, within the clip's frames).
  int32_t SkyFrame(const LevelBase* track) const;
  // One row's wall: a column for every pixel the wall edge moved since the
  // previous wall row, from 2 * horizonY - y down to y, the texture's
  // texRows rows stretched over that height.
  // vergeRowsPerRow: verge texture rows (segments' depth) a screen row
  // stands for, which picks the texture's smaller copy far away.
  void WallColumns(double& prevEdge, double edge, int32_t y, int32_t wallIndex, double texRows,
                   int32_t vergeRow, double vergeRowsPerRow);
  // One row's verge from the road edge out to the screen's side (left: x 0).
  void Verge(const RoadEdgeDef& e, double edge, int32_t y, bool left, double vergeScale, int32_t vergeRow,
             double vergeRowsPerRow);
};

}  // namespace torvane
