// Editor drawing of object definitions; the race never draws this way.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "items/PhysObj.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"

namespace torvane {

namespace {

// Rotations in this code are held in degrees; multiplying by this gives the radians that the
// trigonometry takes.
constexpr double kDeg = std::numbers::pi / 180.0;

// Positive angles turn x towards y: (1, 0) turned by 90 degrees becomes (0, 1), which is clockwise
// on a screen with y down.
plat::Point Rotate(const plat::Point& p, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Places a picture in one of two ways. Given a rectangle, it is scaled and centred there, and x,
// y, rot, scale and the graphic's own offset and rotation play no part. Otherwise it sits at x, y
// plus its turned offset. fitRect wins when both rectangles are given.
void DrawGraphic(const PhysObj_Graphic& g, const plat::Point& bodyPos, double x, double y, double rot,
                 double scale, plat::Bitmap& bd, const plat::Rect* fitRect, const plat::Rect* thumbRect,
                 const plat::ColorTransform* ct) {
  DisplayObj* d = GraphicObjects::GetDisplayObjByIndex(g.graphicID);
  if (!d) return;
  const plat::Bitmap* bmp = d->GetBitmapData(g.frame);
  if (!bmp) return;
  const double w = bmp->width(), h = bmp->height();
  if (fitRect || thumbRect) {
    const plat::Rect& r = fitRect ? *fitRect : *thumbRect;
    // The smaller ratio keeps the proportions and fits both sides: a 200 by 100 picture in a 50 by
    // 50 rectangle gets s = 0.25 and covers 50 by 25.
    double s = std::min(r.w / w, r.h / h);
    // A thumbnail is only ever shrunk; fitRect may also enlarge.
    if (!fitRect) s = std::min(s, 1.0);
    // The picture's centre on the rectangle's centre.
    const double px = r.x + r.w / 2 - (d->GetXOffset(g.frame) + w / 2) * s;
    const double py = r.y + r.h / 2 - (d->GetYOffset(g.frame) + h / 2) * s;
    d->RenderAtRotScaled(g.frame, bd, px, py, s, 0, ct);
    return;
  }
  const double a = rot * kDeg;
  const plat::Point at = Rotate({g.offset.x + bodyPos.x, g.offset.y + bodyPos.y}, a);
  // The offset turns with the object alone, while the picture also gets the graphic's own rotation
  // on top.
  const double total = a + g.rot * kDeg;
  if (scale == 1 && total == 0 && !ct) {
    d->RenderAt(g.frame, bd, x + at.x, y + at.y);
  } else {
    d->RenderAtRotScaled(g.frame, bd, x + at.x, y + at.y, scale, total, ct);
  }
}

}  // namespace

// Pictures go into bd, first those of the bodies and then the definition's own over them. Shape
// outlines are only recorded in canvas, so they show once the caller draws that surface.
void PhysObj::RenderAt(const PhysObj& def, double x, double y, double rot, double scale, plat::Bitmap& bd,
                       plat::Graphics* canvas, bool drawShapes, const plat::Rect* fitRect,
                       const plat::Rect* thumbRect, const plat::ColorTransform* ct) {
  if (!std::isfinite(rot)) rot = 0;  // road objects carry no rotation
  for (const PhysObj_Body& b : def.bodies) {
    for (const PhysObj_Graphic& g : b.graphics)
      DrawGraphic(g, b.pos, x, y, rot, scale, bd, fitRect, thumbRect, ct);
  }
  for (const PhysObj_Graphic& g : def.graphics)
    DrawGraphic(g, {0, 0}, x, y, rot, scale, bd, fitRect, thumbRect, ct);
  if (!drawShapes || !canvas) return;

  const double a = rot * kDeg;
  // Turns a point about the object's origin, scales it, then moves it: (10, 0) at 90 degrees and
  // scale 2, with the object at (100, 50), ends at (100, 70).
  auto place = [&](const plat::Point& p) {
    const plat::Point r = Rotate(p, a);
    return plat::Point{x + r.x * scale, y + r.y * scale};
  };
  for (const PhysObj_Body& b : def.bodies) {
    for (const PhysObj_Shape& s : b.shapes) {
      if (s.type == PhysObj_Shape::Type_Circle) {
        const plat::Point c = place({b.pos.x + s.circle_pos.x, b.pos.y + s.circle_pos.y});
        RenderCircle(*canvas, c.x, c.y, s.circle_radius * scale, 0xFFFFFF, 2, 1);
      } else if (!s.poly_points.empty()) {
        const size_t n = s.poly_points.size();
        for (size_t k = 0; k < n; ++k) {
          const plat::Point& p = s.poly_points[k];
          // The modulo closes the polygon: with four points, k = 3 joins point 3 to point 0.
          const plat::Point& q = s.poly_points[(k + 1) % n];
          const plat::Point p0 = place({b.pos.x + p.x, b.pos.y + p.y});
          const plat::Point p1 = place({b.pos.x + q.x, b.pos.y + q.y});
          RenderLine(*canvas, p0.x, p0.y, p1.x, p1.y, 0xFFFFFF, 2, 0.5);
        }
      }
    }
  }
}

void PhysObj::RenderOutline(const PhysObj& def, double x, double y, double rot, plat::Graphics& canvas) {
  for (const PhysObj_Graphic& g : def.graphics) {
    DisplayObj* d = GraphicObjects::GetDisplayObjByIndex(g.graphicID);
    // A graphic without a display object or picture is skipped, and the rest still get their
    // outline.
    if (!d || !d->GetBitmapData(g.frame)) continue;
    // The graphic's offset and the frame's offset add up to the top-left corner: x 100 with
    // offsets 10 and -20 starts at 90.
    const plat::Rect r{x + g.offset.x + d->GetXOffset(g.frame), y + g.offset.y + d->GetYOffset(g.frame),
                       static_cast<double>(d->GetWidth(g.frame)), static_cast<double>(d->GetHeight(g.frame))};
    RenderRectangle(canvas, r, 0xFF6080, 2, 1);
  }
}

// This and the two helpers below append to canvas without clearing it, so outlines of several
// objects can collect there.
void PhysObj::RenderCircle(plat::Graphics& canvas, double x, double y, double radius, uint32_t rgb,
                           double width, double alpha) {
  canvas.lineStyle(width, rgb, alpha);
  canvas.drawCircle(x, y, radius);
}

void PhysObj::RenderLine(plat::Graphics& canvas, double x0, double y0, double x1, double y1, uint32_t rgb,
                         double width, double alpha) {
  canvas.lineStyle(width, rgb, alpha);
  canvas.moveTo(x0, y0);
  canvas.lineTo(x1, y1);
}

void PhysObj::RenderRectangle(plat::Graphics& canvas, const plat::Rect& r, uint32_t rgb, double width,
                              double alpha) {
  canvas.lineStyle(width, rgb, alpha);
  canvas.moveTo(r.x, r.y);
  canvas.lineTo(r.right(), r.y);
  canvas.lineTo(r.right(), r.bottom());
  canvas.lineTo(r.x, r.bottom());
  canvas.lineTo(r.x, r.y);
}

}  // namespace torvane
