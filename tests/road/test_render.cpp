// The road renderer on small hand-made roads: projection and depth steps,
// crest lines, the draw-record pool, the sprite primitive's rectangle,
// mirroring and crest cut, and the scan lines of sky, verges, walls and road.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "frame/DisplayObj.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/TextureLevels.h"
#include "road/RoadData.h"
#include "road/RoadEdgeDef.h"
#include "road/RoadRender_BitmapLineWithWalls.h"
#include "road/RoadSeg.h"
#include "road/RoadSurfaceDef.h"

using namespace torvane;

namespace {

constexpr plat::ARGB kBlack = 0xFF000000;

// A display object with one frame: a w x h bitmap of colour with its
// top-left at (ox, oy) from the registration point; column 0 in marker.
std::unique_ptr<DisplayObj> Sprite(int w, int h, double ox, double oy, plat::ARGB colour = 0xFF0000FF,
                                   plat::ARGB marker = 0xFFFF0000) {
  auto d = std::make_unique<DisplayObj>(nullptr, 1, 0);
  DisplayObjFrame f;
  f.bitmapData = std::make_shared<plat::Bitmap>(w, h, false, colour);
  f.bitmapData->fillRect({0, 0, 1, h}, marker);
  f.xoffset = ox;
  f.yoffset = oy;
  d->frames.push_back(f);
  return d;
}

// One line recorded on the canvas: its texture and ends.
struct Line {
  const plat::Bitmap* tex = nullptr;
  plat::Matrix m;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

std::vector<Line> Lines(const plat::Graphics& g) {
  std::vector<Line> out;
  Line cur;
  for (const plat::GraphicsCommand& c : g.commands()) {
    using Op = plat::GraphicsCommand::Op;
    if (c.op == Op::LineBitmapStyle) {
      cur.tex = c.bitmap;
      cur.m = c.matrix;
    } else if (c.op == Op::LineStyle) {
      cur.tex = nullptr;
    } else if (c.op == Op::MoveTo) {
      cur.x0 = c.x;
      cur.y0 = c.y;
    } else if (c.op == Op::LineTo) {
      cur.x1 = c.x;
      cur.y1 = c.y;
      out.push_back(cur);
    } else if (c.op == Op::BitmapColumns) {  // a vertical line at each column
      for (int k = 0; c.x + k < c.w; ++k)
        out.push_back({c.bitmap, c.matrix.then(plat::Matrix::Translate(k, 0)), c.x + k, c.y, c.x + k, c.h});
    }
  }
  return out;
}

class RoadFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    r.InitOnce();
    r.skyResolved = true;  // no sky clip unless a test gives one
  }
  void TearDown() override { RoadData::Clear(); }

  void Flat(int n) { segs.assign(static_cast<size_t>(n), RoadSeg()); }
  void Frame(double camZ, double camY = 300) {
    r.SetCameraPos(0, camY, camZ);
    r.SetupRender(&target, segs);
  }
  // Verge and road textures whose blue channel is the texture row.
  void RowCodedTextures() {
    vergeTex = std::make_shared<plat::Bitmap>(256, 256, false);
    roadTex = std::make_shared<plat::Bitmap>(64, 256, false);
    for (int y = 0; y < 256; ++y) {
      vergeTex->fillRect({0, y, 256, 1}, 0xFF004000u | static_cast<uint32_t>(y));
      roadTex->fillRect({0, y, 64, 1}, 0xFF800000u | static_cast<uint32_t>(y));
    }
    RoadEdgeDef e;
    e.origBD = vergeTex.get();
    RoadData::roadEdgeBlocks.push_back(e);
    RoadSurfaceDef s;
    s.origBD = roadTex.get();
    RoadData::roadSurfaces.push_back(s);
  }

  RoadRender_BitmapLineWithWalls r;
  std::vector<RoadSeg> segs;
  plat::Bitmap target{800, 480, false, kBlack};
  std::shared_ptr<plat::Bitmap> vergeTex, roadTex;
};

TEST_F(RoadFrame, CameraDepthGivesStepOffsetFirstSegmentAndDepths) {
  struct Case {
    double camZ;
    double offset;
    int32_t first;
    int32_t count;
  };
  const Case cases[] = {
      {12.4, -4, 12, 400},                    // depths -4, 6, 16 ...
      {-0.5, -5, 0, 400},  {-3, 0, 0, 397},   // end taken before first is raised to 0
      {0, 0, 0, 400},      {999, 0, 999, 0},  // at the last segment: nothing in view
      {5000, 0, 5000, 0},                     // past the end
  };
  Flat(1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.camZ);
    Frame(c.camZ);
    EXPECT_NEAR(r.ZStepOffset, c.offset, 1e-9);
    EXPECT_EQ(r.render_count, c.count);
    if (c.count == 0) {
      EXPECT_EQ(r.render_highestY, 99999);
      continue;
    }
    EXPECT_EQ(r.render_z0, c.first);
    EXPECT_EQ(r.roadDrawSegs[0].rs, &segs[static_cast<size_t>(c.first)]);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(r.roadDrawSegs[static_cast<size_t>(i)].z, c.offset + 10 * i, 1e-9);
      EXPECT_NEAR(r.roadDrawSegs[static_cast<size_t>(i)].wz, 10.0 * (c.first + i), 1e-9);
    }
  }
}

TEST_F(RoadFrame, RoadRebuiltEmptyLeavesNoDrawSegmentInUse) {
  Flat(1000);
  Frame(10);
  ASSERT_EQ(r.render_count, 400);
  segs.clear();  // the road of the next race, not built
  Frame(10);
  EXPECT_EQ(r.render_count, 0);
  EXPECT_EQ(r.render_highestY, 99999);
  r.Render();  // sky only; no record of the old road is read
  EXPECT_EQ(target.getPixel32(400, 400), kBlack);
}

TEST_F(RoadFrame, CameraDepthThatIsNotANumberShowsTheStartOfTheRoad) {
  Flat(1000);
  Frame(std::nan(""));
  EXPECT_EQ(r.render_z0, 0);
  EXPECT_EQ(r.render_count, 400);
}

TEST_F(RoadFrame, LastSegmentOfTheArrayIsNeverShown) {
  Flat(100);
  Frame(0);
  EXPECT_EQ(r.render_count, 99);
  EXPECT_EQ(r.roadDrawSegs[98].rs, &segs[98]);
}

TEST_F(RoadFrame, FlatRoadAtDepth130LiesOnRow349AndSkyStopsAtItsHighestRow) {
  Flat(1000);
  Frame(0);
  const RoadDrawSeg& d = r.roadDrawSegs[13];
  EXPECT_NEAR(d.z, 130, 1e-9);
  EXPECT_NEAR(d.ypos, 120 + 300 * 100.0 / 131, 1e-9);  // about 349
  EXPECT_NEAR(d.x0, 320 - 300 * 100.0 / 131, 1e-9);
  EXPECT_NEAR(d.x1, 320 + 300 * 100.0 / 131, 1e-9);
  // The farthest segment is the highest: 120 + 30000 / 3991.
  EXPECT_EQ(r.render_highestY, 127);
  EXPECT_EQ(r.numCrests, 0);
  for (int i = 0; i < r.render_count; ++i) EXPECT_EQ(r.roadDrawSegs[static_cast<size_t>(i)].highestY, 99999);
}

TEST_F(RoadFrame, CurvatureFirstMovesTheNextSegment) {
  Flat(1000);
  segs[10].changeX = 2;
  Frame(10);
  EXPECT_EQ(r.roadDrawSegs[0].cx, 0);
  EXPECT_EQ(r.roadDrawSegs[1].cx, 2);
  EXPECT_EQ(r.roadDrawSegs[2].cx, 4);
  EXPECT_EQ(r.roadDrawSegs[3].cx, 6);
}

TEST_F(RoadFrame, CrestLinesReachBackOneSegmentBeforeEachCrest) {
  struct Case {
    std::vector<int> crests;  // index i: segment i + 1 is the top
    // expected line per segment range [from, to]: y or 99999
    struct Range {
      int from, to;
      double y;
    };
    std::vector<Range> ranges;
  };
  const Case cases[] = {
      {{}, {{0, 199, 99999}}},
      {{30}, {{0, 28, 99999}, {29, 199, 100}}},
      {{30, 80}, {{0, 28, 99999}, {29, 78, 100}, {79, 199, 50}}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 200; ++i) r.roadDrawSegs[static_cast<size_t>(i)].ypos = 400 - i;
    double top = 100;
    for (int k : c.crests) {
      r.roadDrawSegs[static_cast<size_t>(k) + 1].ypos = top;
      top -= 50;
    }
    r.SetCrestLines(200);
    EXPECT_EQ(r.numCrests, static_cast<int32_t>(c.crests.size()));
    for (const auto& range : c.ranges) {
      for (int i = range.from; i <= range.to; ++i) {
        ASSERT_EQ(r.roadDrawSegs[static_cast<size_t>(i)].highestY, range.y) << "segment " << i;
      }
    }
  }
}

TEST_F(RoadFrame, BillboardsAreQueuedFirstAndAtMostTwentyPerSegment) {
  Flat(1000);
  for (int k = 0; k < 22; ++k) segs[20].AddObj(100 + k, 30, 20, k, nullptr, 0, 1, false);
  Frame(10);
  const RoadDrawSeg& d = r.roadDrawSegs[10];
  EXPECT_EQ(d.nextFreeObj, 20);
  EXPECT_EQ(d.objs[0].type, 0);
  EXPECT_EQ(d.objs[19].type, 19);
  // Records 20 and on are handed out again and again, never counted.
  EXPECT_EQ(d.objs[20].type, 21);
  const double s = 100.0 / (1 + d.z);
  EXPECT_NEAR(d.objs[3].xpos, (d.cx + 103) * s + 320, 1e-9);
  EXPECT_NEAR(d.objs[3].ypos1, 30 * s, 1e-9);
}

TEST(RoadDrawSegPool, RequestsBeyondTwentyReturnTheTwentyFirstRecord) {
  RoadDrawSeg d;
  const struct {
    int request;
    int index;
  } cases[] = {{1, 0}, {2, 1}, {20, 19}, {21, 20}, {22, 20}, {30, 20}};
  int made = 0;
  for (const auto& c : cases) {
    RoadObj* o = nullptr;
    while (made < c.request) o = &d.GetNextFreeObj(), ++made;
    EXPECT_EQ(o - d.objs.data(), c.index) << "request " << c.request;
    EXPECT_TRUE(o->active);
  }
  EXPECT_EQ(d.nextFreeObj, 20);
  d.ClearObjs();
  EXPECT_EQ(&d.GetNextFreeObj(), &d.objs[0]);
}

TEST_F(RoadFrame, SpriteRectangleAtDepth90) {
  auto spr = Sprite(40, 20, -20, -20);
  r.bd = &target;
  RoadDrawSeg ds;
  ds.highestY = 99999;
  r.RenderBlockColorTransform(ds, 90, spr.get(), 0, 400, 300, 0, 1, false, nullptr);
  const double s = 100.0 / 91;
  EXPECT_NEAR(r.block_r1.x, 400 - 20 * s, 1e-9);  // about 378.02
  EXPECT_NEAR(r.block_r1.y, 300 - 20 * s, 1e-9);
  EXPECT_NEAR(r.block_r1.w, 40 * s + 1, 1e-9);        // about 44.96
  EXPECT_NEAR(r.block_r1.h, 20 * s + 1, 1e-9);        // about 22.98
  EXPECT_NEAR(r.block_m.a, (40 * s + 1) / 40, 1e-9);  // about 1.124
  EXPECT_NEAR(r.block_m.d, (20 * s + 1) / 20, 1e-9);  // about 1.149
  EXPECT_EQ(target.getPixel32(400, 290), 0xFF0000FFu);
  EXPECT_EQ(target.getPixel32(376, 290), kBlack);
}

TEST_F(RoadFrame, MirroredSpriteSpansTheOtherSideOfItsRegistrationPoint) {
  struct Case {
    bool mirrored;
    double left, right;  // before the extra pixel
    int markerX, bodyX;  // column showing the left bitmap column, a body column
  };
  const Case cases[] = {{false, 367.03, 410.99, 367, 400}, {true, 389.01, 432.97, 433, 400}};
  auto spr = Sprite(40, 20, -30, -20);
  for (const Case& c : cases) {
    target.fillRect(target.rect(), kBlack);
    r.bd = &target;
    RoadDrawSeg ds;
    ds.highestY = 99999;
    r.RenderBlockColorTransform(ds, 90, spr.get(), 0, 400, 300, 0, 1, c.mirrored, nullptr);
    EXPECT_NEAR(r.block_r1.x, c.left, 0.01);
    EXPECT_NEAR(r.block_r1.right() - 1, c.right, 0.01);
    EXPECT_EQ(target.getPixel32(c.markerX, 290), 0xFFFF0000u) << c.mirrored;
    EXPECT_EQ(target.getPixel32(c.bodyX, 290), 0xFF0000FFu) << c.mirrored;
  }
}

TEST_F(RoadFrame, SpriteIsCutAtItsSegmentsCrestLine) {
  struct Case {
    double clipLine;
    double top;  // sprite top row (bottom at 260)
    bool row199, row201, row250;
  };
  const Case cases[] = {
      {200, 210, false, false, false},  // wholly below the line: not drawn
      {200, 150, true, false, false},   // only rows above the line
      {99999, 150, true, true, true},   // no clip
  };
  for (const Case& c : cases) {
    target.fillRect(target.rect(), kBlack);
    r.bd = &target;
    // At depth 99 one pixel is one pixel (plus the extra one).
    auto spr = Sprite(10, static_cast<int>(260 - c.top), -5, c.top - 260);
    RoadDrawSeg ds;
    ds.highestY = c.clipLine;
    r.RenderBlockColorTransform(ds, 99, spr.get(), 0, 400, 260, 0, 1, false, nullptr);
    EXPECT_EQ(target.getPixel32(401, 199) != kBlack, c.row199) << c.clipLine << " " << c.top;
    EXPECT_EQ(target.getPixel32(401, 201) != kBlack, c.row201) << c.clipLine << " " << c.top;
    EXPECT_EQ(target.getPixel32(401, 250) != kBlack, c.row250) << c.clipLine << " " << c.top;
  }
}

TEST_F(RoadFrame, SpritesAtDepth6000OrMoreAreNotDrawnAndNoneNeedsAFrame) {
  auto spr = Sprite(600, 600, -300, -600);
  r.bd = &target;
  RoadDrawSeg ds;
  ds.highestY = 99999;
  r.RenderBlockColorTransform(ds, 5999, spr.get(), 0, 400, 300, 0, 1, false, nullptr);
  EXPECT_NE(target.getPixel32(401, 295), kBlack);
  target.fillRect(target.rect(), kBlack);
  r.RenderBlockColorTransform(ds, 6000, spr.get(), 0, 400, 300, 0, 1, false, nullptr);
  r.RenderBlockColorTransform(ds, 90, nullptr, 0, 400, 300, 0, 1, false, nullptr);
  r.RenderBlockColorTransform(ds, 90, spr.get(), 7, 400, 300, 0, 1, false, nullptr);  // no such frame
  EXPECT_EQ(target.getPixel32(401, 295), kBlack);
}

TEST_F(RoadFrame, BillboardIsLiftedByItsProjectedHeightAboveTheRoad) {
  auto spr = Sprite(10, 10, -5, -10);
  BillboardDef def;
  def.origScale = 1;
  RoadObj o;
  o.billboard = &def;
  o.dobj = spr.get();
  o.scale = 1;
  o.xpos = 400;
  o.ypos1 = 30;
  RoadDrawSeg ds;
  ds.z = 99;
  ds.ypos = 300;
  ds.highestY = 99999;
  r.bd = &target;
  r.RenderBillboardBlock(o, ds);
  EXPECT_NEAR(r.block_r1.bottom() - 1, 270, 1e-9);
  EXPECT_NE(target.getPixel32(401, 265), kBlack);
  EXPECT_EQ(target.getPixel32(401, 275), kBlack);
}

TEST_F(RoadFrame, Segment123ReadsVergeRow206AndRoadRow103) {
  RowCodedTextures();
  Flat(1000);
  for (RoadSeg& s : segs) s.colL = s.colR = 0xFF00FF00;
  Frame(110);
  const RoadDrawSeg& d = r.roadDrawSegs[13];
  ASSERT_EQ(d.rs, &segs[123]);
  ASSERT_EQ(d.wz, 1230);
  r.Render();
  const int row = static_cast<int>(d.ypos) + 1;
  EXPECT_EQ(target.getPixel32(5, row), 0xFF004000u | 206);    // left verge
  EXPECT_EQ(target.getPixel32(795, row), 0xFF004000u | 206);  // right verge
  EXPECT_EQ(target.getPixel32(320, row), 0xFF800000u | 103);  // road
}

TEST_F(RoadFrame, WallColumnsRiseAboveTheHorizonAsFarAsTheRowLiesBelowIt) {
  RowCodedTextures();
  Flat(1000);
  for (RoadSeg& s : segs) s.wallHeightL = 40;
  Frame(0);
  r.BuildRoadCommands();
  const std::vector<Line> lines = Lines(r.g);
  int walls = 0, firstRow = 1000;
  bool row300 = false;
  for (const Line& l : lines) {
    if (l.x0 != l.x1) {
      firstRow = std::min(firstRow, static_cast<int>(l.y0));
      continue;
    }
    ++walls;
    EXPECT_EQ(l.tex, vergeTex.get());
    EXPECT_EQ(l.y0, 240 - l.y1);
    if (l.y1 == 300) {
      row300 = true;
      EXPECT_EQ(l.y0, -60);
      EXPECT_NEAR(l.x0, 140, 1);  // the left edge of row 300 (the edge moves a pixel a row)
    }
  }
  EXPECT_TRUE(row300);
  EXPECT_GT(walls, 100);
  // The first wall row of the frame has no previous edge: no column.
  for (const Line& l : lines) {
    if (l.x0 == l.x1) {
      EXPECT_NE(l.y1, firstRow);
    }
  }
}

// A wall texture, white with a red band across rows 100 to 119, drawn on a
// straight road: in every wall column the band's top edge lies at most a
// pixel from the next column's and keeps going one way (a band that takes
// each strip's one scale steps like a saw).
TEST_F(RoadFrame, WallBandRunsStraightAlongAStraightRoad) {
  auto wallTex = std::make_shared<plat::Bitmap>(256, 256, false, 0xFFFFFFFF);
  wallTex->fillRect({0, 100, 256, 20}, 0xFFFF0000);
  RoadEdgeDef e;
  e.origBD = wallTex.get();
  RoadData::roadEdgeBlocks.push_back(e);
  struct Case {
    double camY, camZ;  // camera height and depth
  };
  const Case cases[] = {{300, 0}, {300, 7.3}, {150, 3}, {450, 5.5}};
  for (const Case& c : cases) {
    Flat(1000);
    for (RoadSeg& s : segs) s.wallHeightL = 40;
    target.fillRect({0, 0, 800, 480}, kBlack);
    Frame(c.camZ, c.camY);
    r.Render();
    std::vector<int> tops;  // band top of each wall column, from the right
    for (int x = 399; x >= 0; --x) {
      int top = -1;
      bool white = false;
      for (int y = 0; y < 480; ++y) {
        const plat::ARGB p = target.getPixel32(x, y);
        if (p == 0xFFFFFFFF) white = true;
        if (p == 0xFFFF0000 && white) {
          top = y;
          break;
        }
      }
      if (top <= 0) {
        if (!tops.empty()) break;  // past the wall's near end or off the screen
        continue;
      }
      tops.push_back(top);
    }
    ASSERT_GT(tops.size(), 100u) << "camera " << c.camY << " " << c.camZ;
    int bad = 0, way = 0;  // the way the edge goes: +1 down, -1 up
    for (size_t k = 1; k < tops.size() && bad < 3; ++k) {
      const int step = tops[k] - tops[k - 1];
      if (way == 0) way = step;
      if (std::abs(step) > 1 || step * way < 0) {
        ++bad;
        ADD_FAILURE() << "camera " << c.camY << " " << c.camZ << ": band top " << tops[k - 1] << " then "
                      << tops[k] << " at column " << 399 - static_cast<int>(k);
      }
    }
  }
}

// A verge texture with its kerb at both ends, seen far away where it
// repeats many times across the screen: red only next to the road edges.
TEST_F(RoadFrame, FarVergeShowsItsKerbOnlyAtTheRoadEdge) {
  auto tex = std::make_shared<plat::Bitmap>(256, 256, false, 0xFF20A020);
  tex->fillRect({0, 0, 16, 256}, 0xFFFF0000);
  tex->fillRect({240, 0, 16, 256}, 0xFFFF0000);
  RoadEdgeDef e;
  e.origBD = tex.get();
  e.levels = std::make_shared<const plat::TextureLevels>(*tex, 6, 8);
  RoadData::roadEdgeBlocks.push_back(e);
  Flat(4);
  segs[1].colL = segs[1].colR = 1;
  r.render_count = 2;
  RoadDrawSeg& d = r.roadDrawSegs[1];
  RoadDrawSeg& n = r.roadDrawSegs[0];
  d.rs = n.rs = &segs[1];
  d.ypos = 130;
  n.ypos = 131;
  d.x0 = n.x0 = 390;
  d.x1 = n.x1 = 410;
  d.z = 4000;  // 256 texels in 16 pixels
  d.wz = 400;
  n.wz = 390;
  d.highestY = n.highestY = 99999;
  r.BuildRoadCommands();
  target.draw(r.g);
  auto reddish = [](plat::ARGB p) { return ((p >> 16) & 255) > ((p >> 8) & 255) + 40; };
  for (int x = 0; x < 800; ++x) {
    const bool nearEdge = (x >= 382 && x < 390) || (x >= 410 && x < 418);  // half a texture each side
    if (!nearEdge && (x < 390 || x >= 410)) {
      EXPECT_FALSE(reddish(target.getPixel32(x, 130))) << "column " << x;
    }
  }
  EXPECT_TRUE(reddish(target.getPixel32(389, 130)));
  EXPECT_TRUE(reddish(target.getPixel32(410, 130)));
}

TEST_F(RoadFrame, RightWallIsTheLeftWallMirrored) {
  RowCodedTextures();
  Flat(1000);
  for (RoadSeg& s : segs) s.wallHeightR = 40;
  Frame(0);
  r.BuildRoadCommands();
  int walls = 0;
  for (const Line& l : Lines(r.g)) {
    if (l.x0 != l.x1) continue;
    ++walls;
    EXPECT_EQ(l.y0, 240 - l.y1);
    if (l.y1 == 300) {
      EXPECT_NEAR(l.x0, 500, 1);  // the right edge of row 300
    }
    EXPECT_GE(l.x0, 320);
  }
  EXPECT_GT(walls, 100);
}

TEST_F(RoadFrame, StripCoversRowsFromItsTopToTheNextNearerTop) {
  RowCodedTextures();
  Flat(4);
  struct Case {
    double top, bottom;
    std::vector<int> rows;
    double firstL;  // left edge of the first drawn row
  };
  const Case cases[] = {
      {130.7, 134.2, {130, 131, 132, 133}, 100},
      {-3, 4, {0, 1, 2, 3}, 100 + 3 * 13 / 7.0},  // rows above the screen skipped
      {200, 200, {}, 0},                          // no rows
  };
  for (const Case& c : cases) {
    r.render_count = 2;
    RoadDrawSeg& d = r.roadDrawSegs[1];
    RoadDrawSeg& n = r.roadDrawSegs[0];
    d.rs = n.rs = &segs[1];
    d.ypos = c.top;
    n.ypos = c.bottom;
    d.x0 = 100;
    n.x0 = 113;
    d.x1 = n.x1 = 500;
    d.z = 10;
    d.highestY = n.highestY = 99999;
    r.render_highestY = 0;
    r.BuildRoadCommands();
    std::vector<int> rows;
    const std::vector<Line> lines = Lines(r.g);
    for (const Line& l : lines) rows.push_back(static_cast<int>(l.y0));
    EXPECT_EQ(rows, c.rows) << c.top;
    if (!lines.empty()) {
      EXPECT_NEAR(lines[0].x0, c.firstL, 1e-9);
    }
  }
}

TEST_F(RoadFrame, StripBehindItsCrestLineIsSkippedWhole) {
  RowCodedTextures();
  Flat(4);
  r.render_count = 2;
  RoadDrawSeg& d = r.roadDrawSegs[1];
  RoadDrawSeg& n = r.roadDrawSegs[0];
  d.rs = n.rs = &segs[1];
  d.ypos = 200;
  n.ypos = 220;
  d.x0 = n.x0 = 100;
  d.x1 = n.x1 = 500;
  d.z = 10;
  d.highestY = 200;  // its far edge is not above the line
  r.BuildRoadCommands();
  EXPECT_TRUE(Lines(r.g).empty());
}

TEST_F(RoadFrame, VergeIsLeftOutWhereTheRoadEdgeIsOffTheScreen) {
  RowCodedTextures();
  Flat(4);
  segs[1].colL = segs[1].colR = 1;
  r.render_count = 2;
  RoadDrawSeg& d = r.roadDrawSegs[1];
  RoadDrawSeg& n = r.roadDrawSegs[0];
  d.rs = n.rs = &segs[1];
  d.ypos = 300;
  n.ypos = 301;
  d.x0 = n.x0 = -50;  // left edge off the screen
  d.x1 = n.x1 = 900;  // right edge off the screen
  d.z = 10;
  d.highestY = n.highestY = 99999;
  r.BuildRoadCommands();
  const std::vector<Line> lines = Lines(r.g);
  ASSERT_EQ(lines.size(), 1u);  // the road only
  EXPECT_EQ(lines[0].tex, roadTex.get());
}

TEST_F(RoadFrame, SkyFillsTheScreenWhenNoRoadIsInViewAndScrollsWithThePlayer) {
  auto sky = Sprite(64, 32, 0, -150);
  r.skyDobj = sky.get();
  r.bgFrameOverride = 0;
  r.skyScrollX = 37.8;
  r.skyScrollY = -20.2;
  Flat(10);
  Frame(50);  // past the end
  r.BuildRoadCommands();
  bool found = false;
  for (const plat::GraphicsCommand& c : r.g.commands()) {
    if (c.op == plat::GraphicsCommand::Op::BeginBitmapFill) {
      EXPECT_EQ(c.matrix.tx, 37);
      EXPECT_EQ(c.matrix.ty, std::trunc(-20.2 + 120 - 150));
      EXPECT_TRUE(c.repeat);
    }
    if (c.op == plat::GraphicsCommand::Op::Rect) {
      found = true;
      EXPECT_EQ(c.w, 800);
      EXPECT_EQ(c.h, 480);
    }
  }
  EXPECT_TRUE(found);
}

// The sky's horizon follows the hills down freely, and up no further than
// 16 rows above the road's top; with no road in view it is not held.
TEST_F(RoadFrame, SkyHorizonRisesNoMoreThanSixteenRowsAboveTheRoad) {
  auto sky = Sprite(64, 300, 0, -150, 0xFF3070F0);  // 150 rows of sky, then ground
  sky->frames[0].bitmapData->fillRect({0, 150, 64, 150}, 0xFF20A020);
  r.skyDobj = sky.get();
  r.bgFrameOverride = 0;
  const struct {
    double scrollY;
    int32_t roadTop;  // 99999: no road in view
    double horizon;   // screen row of the sky's horizon
  } cases[] = {
      {0, 127, 120},   {-20.4, 127, 111}, {-560, 300, 284},    {-560, 127, 111},
      {200, 127, 320}, {35.5, 300, 284},  {-560, 99999, -440},
  };
  Flat(2);
  for (const auto& c : cases) {
    Frame(50);  // no strips
    r.render_highestY = c.roadTop;
    r.skyScrollY = c.scrollY;
    r.BuildRoadCommands();
    double ty = std::nan("");
    for (const plat::GraphicsCommand& cmd : r.g.commands())
      if (cmd.op == plat::GraphicsCommand::Op::BeginBitmapFill) ty = cmd.matrix.ty;
    EXPECT_EQ(ty, std::trunc(c.horizon - 150)) << c.scrollY << " " << c.roadTop;
    if (c.roadTop == 300) {
      target.fillRect(target.rect(), kBlack);
      target.draw(r.g);
      EXPECT_EQ(target.getPixel32(400, 283), 0xFF3070F0u);  // sky down to the horizon
      EXPECT_EQ(target.getPixel32(400, 284), 0xFF20A020u);  // then 16 rows of its ground
      EXPECT_EQ(target.getPixel32(400, 299), 0xFF20A020u);
    }
  }
}

}  // namespace
