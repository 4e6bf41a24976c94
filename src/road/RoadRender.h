#pragma once
// The road renderer's base: projects the road segments in view from the
// camera outwards into a fixed pool of draw segments, finds the crests that
// hide what lies behind them, queues the billboards and game objects in the
// draw segment that holds them, and draws a queued sprite (scaled by depth,
// mirrored, colour transformed, cut at its crest line).
//
// View space: x across the road (road units), y down (negative is up),
// depth in view units, realZStep (10) per road segment; a point at depth d
// shows at scale fov / (1 + d) around (render_cx, render_cy). Every frame:
// SetCameraPos, SetupRender, AddGameObjects, Render. Nothing allocates per
// frame.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"
#include "road/RoadData.h"
#include "road/RoadDrawSeg.h"
#include "road/V3.h"

namespace plat {
class Bitmap;
}
namespace torvane {

class DisplayObj;
class EdObj;
class GameObj;
class LevelBase;
class PhysObjs;
class Road;
class RoadSeg;

class RoadRender {
 public:
  static constexpr double noneY = RoadDrawSeg::noClip;  // render_highestY when no road is in view

  std::vector<RoadDrawSeg> roadDrawSegs;           // numSegsToRender + 1, made by InitOnce
  const std::vector<RoadSeg>* roadSegs = nullptr;  // the road's segments (owned by Road)
  // The race's road, for the lap length of lap-relative objects; none
  // reads as a road without laps.
  const Road* road = nullptr;
  // The object definitions, for drawing placed editor objects; none draws none.
  const PhysObjs* objectDefs = nullptr;
  double renderXPos = 0, renderYPos = 0, renderZPos = 0;    // camera: across, height, segments
  static constexpr double realZStep = RoadData::realZStep;  // view depth of one segment
  double ZStepOffset = 0;  // -(fraction of the camera z) * realZStep, in (-10, 0]
  static constexpr int32_t numSegsToRender = RoadData::numSegsToRender;
  plat::Bitmap* bd = nullptr;  // this frame's target; object render functions draw nothing while none
  double render_cx = 0, render_cy = 0;   // horizon point of this frame
  int32_t render_z0 = 0, render_z1 = 0;  // first road segment in view and the end (exclusive)
  int32_t render_count = 0;              // draw segments filled this frame
  int32_t render_highestY = 99999;       // topmost screen row of the road; the sky stops there
  plat::ColorTransform blankCT;          // no effect, for billboards
  // Scratch of the sprite primitive: mapping, corners, destination rectangle.
  plat::Matrix block_m;
  V3 block_p0, block_p1;
  plat::Rect block_r1;

  virtual ~RoadRender() = default;

  // Makes the draw segments with their records.
  virtual void InitOnce();
  // Camera for the next SetupRender: x across the road (the road is drawn
  // shifted by -x), y height above the road (positive), z along the road
  // (segments).
  void SetCameraPos(double x, double y, double z);
  // Stores the target and the segments and builds the draw segments.
  void SetupRender(plat::Bitmap* target, const std::vector<RoadSeg>& segments);
  // Draws the frame (the base draws nothing).
  virtual void Render() {}
  // The sky scroll of this frame (pixels sideways and up), for renderers
  // that draw a sky; the base draws none.
  virtual void SetSkyScroll(double x, double y) {}
  // Pictures a renderer keeps only for the race of one track (its sky):
  // taken up for the track when its road is built, given back when the
  // race ends. The base keeps none.
  virtual void TakeUpTrackPictures(const LevelBase* track) {}
  virtual void GiveBackTrackPictures() {}

  // The frame's draw segments from the camera outwards: depths, projected
  // edges, billboards queued, crest lines. An empty segment array leaves
  // no draw segment in use (the frame shows only sky).
  void BuildDrawSegs(double centreX, double centreY, double cameraZ, double fov, int32_t segmentCount);
  // Steps of BuildDrawSegs on draw segments 0 .. count - 1 (their ypos
  // set): the crests, and every segment's clip line (99999 for none).
  void SetCrestLines(int32_t count);
  // Queues every active 3D (and visible) object in view, a second time one
  // lap ahead where that copy is in view.
  void AddGameObjects(std::vector<GameObj>& objects);
  // Editing tools (edit/RoadRender_Edit.cpp): placed objects queued by their z.
  void AddEditorRoadObjects(const std::vector<EdObj>& objects);

  // --- sprites ---
  // Draws the records of one draw segment in queue order.
  void RenderRDSObjects(RoadDrawSeg& ds);
  void RenderBillboardBlock(RoadObj& o, RoadDrawSeg& ds);
  void RenderGameObjBlock(RoadObj& o, RoadDrawSeg& ds);
  void RenderEdObjBlock(RoadObj& o, RoadDrawSeg& ds);
  void RenderBillboardBlockCollision(RoadObj& o, RoadDrawSeg& ds);
  void RenderGameObjBlockCollision(RoadObj& o, RoadDrawSeg& ds);
  // Fills rect (object space, times scale) projected at depth, placed at
  // (x, y - lift); no crest clip.
  void FillBlockRectangle(double depth, double x, double y, double lift, double scale, const plat::Rect& rect,
                          uint32_t colour);
  // The sprite primitive: frame of dobj with its registration point at
  // (x, y - lift), scaled by scale and the perspective of depth, mirrored
  // about the registration point, extra offset in object space (scaled by
  // the perspective only), blend "add" or normal, cut at ds.highestY. A
  // depth of objectFadeStartZ * realZStep or more draws nothing. Needs bd.
  void RenderBlockColorTransform(RoadDrawSeg& ds, double depth, const DisplayObj* dobj, int32_t frame,
                                 double x, double y, double lift, double scale, bool mirrored,
                                 const plat::ColorTransform* ct, double extraX = 0, double extraY = 0,
                                 std::string_view blend = {});

  // The crests of the last frame (index of the segment before the top and
  // the top's screen y), near to far.
  struct Crest {
    int32_t index = 0;
    double y = 0;
  };
  int32_t numCrests = 0;
  std::array<Crest, numSegsToRender + 1> crests{};  // one per projected segment at most

 private:
  void QueueGameObject(GameObj& go, int32_t seg, double depth);
};

}  // namespace torvane
