#pragma once
// The level-editing host: a small static editor view that the editing
// operations of placed items and the editor previews of road blocks call
// to map level positions to its screen, find items by id and draw. The
// game never calls it.
//
// Its screen is a bitmap of its own; level position p is drawn at
// (p - scroll) * zoom. Drawing primitives blend straight into screenBD;
// outlines and previews collect in the vector surface linesScreen.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/gfx/Bitmap.h"

namespace plat {
class Graphics;
}
namespace torvane {

class EditableObjectBase;
class EdObj;
class PhysObjs;

class PhysEditor {
 public:
  // Bits of GetLineTypeMode.
  static constexpr int32_t LM_LINK = 1;  // spans drawn as links (dashed)
  static constexpr int32_t LM_FILL = 2;  // the polygon is tinted

  struct EditModeLines {
    int32_t currentLineIndex = -1;  // the line being edited
  };

  // --- what the items use ---
  static double zoom;
  static plat::Bitmap screenBD;
  static plat::Graphics linesScreen;
  static double mxs, mys;  // pointer in level coordinates (GetMousePositions)
  static EditModeLines editModeObj_Lines;

  // --- the host's own state ---
  static plat::Point scroll;                      // level position at the screen's top-left
  static double pointerX, pointerY;               // pointer on the screen (pixels)
  static std::vector<EditableObjectBase*> items;  // the items being edited; not owned
  static std::vector<int32_t> hiddenLayers;
  static const PhysObjs* objectDefs;  // definitions placed objects are drawn from; none draws nothing

  // A blank screen of that size, zoom 1, no scroll, no items, every layer shown.
  static void Init(int32_t width, int32_t height);

  static plat::Point GetMapPos(double x, double y);
  static plat::Point GetMapPosPoint(const plat::Point& p) { return GetMapPos(p.x, p.y); }
  static std::vector<plat::Point> GetMapPosPoints(const std::vector<plat::Point>& points);
  static bool IsLayerVisible(int32_t layer);

  static EdObj* GetInstanceById(std::string_view id);
  static EditableObjectBase* GetAnyObjectById(std::string_view id);
  static EditableObjectBase* GetAnyObjectByPreviousId(std::string_view name);

  static int32_t GetLineTypeMode(int32_t lineType);
  static uint32_t GetLineTypeColor(int32_t lineType);  // 0xRRGGBB
  static void GetMousePositions();

  // --- drawing into screenBD (colours 0xRRGGBB unless said) ---
  static void RenderLine(double x0, double y0, double x1, double y1, uint32_t colour, double thickness,
                         double alpha, bool link = false);
  static void RenderCircle(double x, double y, double radius, uint32_t colour, double thickness,
                           double alpha);
  // A filled disc; the alpha is a, or a times b when b is given.
  static void FillCircle(double x, double y, double radius, uint32_t colour, double a,
                         std::optional<double> b = std::nullopt);
  static void FillPoly(const std::vector<plat::Point>& points, uint32_t colour, double alpha);
  // The polygon filled with the bitmap tiled from the screen origin; none draws nothing.
  static void FillPolyBitmap(const plat::Bitmap* bitmap, const std::vector<plat::Point>& points);
  // A filled rectangle (point handles) in 0xAARRGGBB.
  static void RenderRectangle(const plat::Rect& r, uint32_t argb);
};

}  // namespace torvane
