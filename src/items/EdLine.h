#pragma once
// A line a level places: an ordered list of points forming a polyline,
// a closed polygon or a path, with a line type, a polygon material (its
// line_material parameter), and the geometry paths and editing tools
// need. Whether the line is looped is said at each call: n points give
// n - 1 spans open and n looped (the last back to point 0).
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/EditableObjectBase.h"
#include "platform/base/Geometry.h"

namespace plat {
class Bitmap;
}

namespace torvane {

class EdLine : public EditableObjectBase {
 public:
  static constexpr const char* PRIMITIVE_LINE = "line";
  static constexpr const char* PRIMITIVE_RECTANGLE = "rectangle";
  static constexpr const char* PRIMITIVE_CIRCLE = "circle";

  int32_t index = 0;  // number in the editor's list; unused here
  int32_t type = 0;   // line type; the editing host maps it to a mode and colour
  std::vector<plat::Point> points;
  int32_t fill = 0;
  double fillScaleX = 1;
  double fillScaleY = 1;
  double centrex = 0;
  double centrey = 0;
  bool fixed = true;
  std::string primitiveType = PRIMITIVE_LINE;
  // Caches, overwritten by the operation that makes them.
  std::optional<plat::Rect> boundingRectangle;  // CalcBoundingRectangle; none without points
  double catmullRomLength = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> segmentLengths;  // CalculateLength: per span
  std::vector<double> segmentRatios;   // each span's share of the total

  // Registers line_material (type "list", default the first polygon
  // material, values all of them) in the installed registry unless it is
  // there already, then adds line_material = the first material's name
  // after editor_layer.
  EdLine();

  // --- points ---
  static void inflateRectByPoint(plat::Rect& r, const plat::Point& p);
  plat::Point CalculateCentre() const;  // mean of the points; NaN without points
  void AddPoint(double x, double y) { points.push_back({x, y}); }
  void SetPointArray(std::vector<plat::Point> list) { points = std::move(list); }
  plat::Point* GetPoint(int32_t i);  // the stored point; none outside the list
  int32_t GetNumPoints() const { return static_cast<int32_t>(points.size()); }
  EdLine Clone() const;

  // --- tests ---
  void CalcBoundingRectangle();
  // Crossing count; a two-point line is PointOnLine with tolerance 2.
  bool PointInPoly(double x, double y);
  // Within (strictly) tolerance of a span, the closing span included.
  bool PointOnLine(double x, double y, double tolerance = 1) const;
  bool PointInConvexPoly(double x, double y) const;

  // --- lengths and interpolation (t from 0 to 1) ---
  double CalculateLength(bool looped = false);
  void CalculateCatmullRomLength();  // 38 steps over the looped spline
  static plat::Point PointOnCurve(double u, const plat::Point& p0, const plat::Point& p1,
                                  const plat::Point& p2, const plat::Point& p3);
  // n spans of equal share for open and looped lines; (0, 0) below 4 points.
  plat::Point GetPointOnCatmullRom(double t, bool looped) const;
  void DrawCatmullRom(plat::Bitmap& bd, uint32_t colour, double dx, double dy) const;
  // At fraction t of the length; a boundary belongs to the earlier span.
  plat::Point GetInterpolatedPoint1(double t, bool looped);
  // At fraction t with an equal share per span, or on the spline.
  plat::Point GetInterpolatedPoint(double t, bool looped, bool spline = false) const;

  // --- editing (edit/EdLine_Edit.cpp; the game never calls these) ---
  std::unique_ptr<EditableObjectBase> Duplicate() const override;
  bool HitTestRectangle(const plat::Rect& r) const override;
  void MoveBy(double dx, double dy) override;
  void RenderHighlighted(int32_t mode) override;
  plat::Point GetCentreHandle() const override { return CalculateCentre(); }
  std::string GetEditorHoverName() const override { return "LINE: " + id; }
  // The editor drawing of the line: spans, fills and point handles.
  void RenderInner();
  void RenderHighlightSelectedPoint(int32_t pointIndex, uint32_t colour, int32_t halfSize);
};

}  // namespace torvane
