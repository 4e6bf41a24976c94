#pragma once
// A named path or polygon of chained Line edges (y down), with its point
// list, bounding rectangle and sampling along the uniform Catmull-Rom
// spline through its points (n points give n - 1 spans).
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "items/Line.h"
#include "platform/base/Geometry.h"

namespace plat {
class Bitmap;
}

namespace torvane {

class Poly {
 public:
  static constexpr int32_t polytype_PATH = 0;
  static constexpr int32_t polytype_WALL = 1;
  static constexpr int32_t polytype_TRIGGER = 2;
  static constexpr int32_t polytype_ZONE = 3;
  static constexpr int32_t polytype_OVERLAY = 4;
  static constexpr int32_t polytype_FLOOR = 5;
  static constexpr int32_t polytype_CEILING = 6;

  std::optional<plat::Rect> boundingRectangle;  // none until the first edge
  bool active = true;
  int32_t type = polytype_PATH;
  std::string name;
  std::vector<Line> lineList;          // edges in the order added
  std::vector<plat::Point> pointList;  // the start, then the end of every added edge
  std::function<void()> hitCallback;   // carried
  std::string param0, param1;          // carried
  int32_t iparam0 = 0;                 // carried
  std::string typeName, subTypeName;   // carried
  bool closed = false;
  double catmullRomLength = std::numeric_limits<double>::quiet_NaN();

  Poly(std::string name, int32_t type, double x, double y);

  // --- look-ups over a list ---
  static std::vector<const Poly*> FindAllByType(int32_t type, const std::vector<Poly>& list);
  static const Poly* FindByName(std::string_view name, const std::vector<Poly>& list);
  static int32_t FindIndexByName(std::string_view name, const std::vector<Poly>& list);  // -1 when none
  // An open path through the points (none gives a path at (0, 0) with no
  // edges), finished and with its spline length.
  static Poly MakeSplineFromPointList(const std::vector<plat::Point>& points);

  // --- building ---
  // Appends an edge and its end point and widens the bounds; the start is
  // not compared with the previous end.
  void AddLine(double x0, double y0, double x1, double y1);
  // closed adds the edge from the last end back to the first start (no
  // point is added; nothing without edges).
  void Finish(bool closed);
  // Moves every point and edge so the path starts at (0, 0); edge and
  // polygon bounds stay where they were.
  void OffsetFromStartPoint();

  // --- spline ---
  void CalculateCatmullRomLength();  // 0 with fewer than 4 points
  static plat::Point PointOnCurve(double u, const plat::Point& p0, const plat::Point& p1,
                                  const plat::Point& p2, const plat::Point& p3);
  // t from 0 (first point) to 1 (last point); (0, 0) with fewer than 4 points.
  plat::Point GetPointOnCatmullRom(double t) const;
  // 1000 pixels of the spline offset by (ox, oy); nothing below 4 points.
  void DrawCatmullRom(plat::Bitmap& bd, uint32_t colour, double ox, double oy) const;
  double GetCatmullRomLength() const { return catmullRomLength; }

  // --- access (an index outside the lists gives none or (0, 0)) ---
  int32_t GetNumPoints() const { return static_cast<int32_t>(pointList.size()); }
  int32_t GetNumLines() const { return static_cast<int32_t>(lineList.size()); }
  const Line* GetLine(int32_t index) const;
  plat::Point GetPoint(int32_t index) const;
  plat::Point GetPointNormal(int32_t index) const;  // (nx, ny) of edge index
};

}  // namespace torvane
