#pragma once
// The catalogue of road definitions read once at start-up from the
// road-definition document: physical surfaces, billboards and billboard
// groups, edge segments (verges, walls) and road surfaces, with lookups by
// name and by index, and the renderer's and road shape's constants.
//
// Lookups by name go through name tables (the last definition of a name
// wins); index-of-name lookups give the first definition, or 0 when none;
// lookups by index give none outside the list.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "road/BillboardDef.h"
#include "road/BillboardGroup.h"
#include "road/RoadEdgeDef.h"
#include "road/RoadPhysicalSurface.h"
#include "road/RoadSurfaceDef.h"

namespace torvane {

class RoadSeg;

class RoadData {
 public:
  // The embedded document, "data/RoadData.xml".
  static constexpr const char* documentName = "RoadData";

  static pugi::xml_document xml_data;
  static std::vector<BillboardDef> billboardDefs;      // document order
  static std::vector<BillboardGroup> billboardGroups;  // one per billboard, then the groups
  static std::vector<RoadSurfaceDef> roadSurfaces;     // document order
  static std::vector<RoadEdgeDef> roadEdgeBlocks;      // document order
  static std::vector<RoadPhysicalSurface> roadPhysicalSurfaces;
  // Name tables: name to list index, the last definition of a name.
  static std::map<std::string, int32_t, std::less<>> billboardDefs_NameDictionary;
  static std::map<std::string, int32_t, std::less<>> billboardGroups_NameDictionary;
  static std::map<std::string, int32_t, std::less<>> roadSurfaces_NameDictionary;
  static std::map<std::string, int32_t, std::less<>> roadEdgeBlocks_NameDictionary;
  static std::map<std::string, int32_t, std::less<>> roadPhysicalSurfaces_NameDictionary;

  // --- debug switches ---
  static inline bool renderCollision = false;  // renderer also fills collision boxes
  static inline bool useDebug = false;

  // --- renderer and road-shape constants ---
  static constexpr double horizonX = 320;           // screen x of the vanishing point
  static constexpr double horizonY = 120;           // screen y of the horizon
  static constexpr double globalCurve = 0.0333333;  // bend curve to changeX
  static constexpr double globalAbsHeight = 500;    // absheight curvature factor
  static constexpr double globalHill = 0.9;         // abshill curvature factor
  static constexpr int32_t realZStep = 10;          // view depth of one segment
  static constexpr int32_t numSegsToRender = 400;   // segments projected per frame
  static constexpr int32_t objectMaxZ = 500;        // segments ahead of the player (game objects)
  static constexpr int32_t objectFadeStartZ = 600;  // sprites at 600 * realZStep or deeper are not drawn
  static constexpr double fov = 100;                // projection scale at depth 0
  static constexpr int textureLevelsX = 6;          // road textures' smaller copies: up to 64 times narrower
  static constexpr int textureLevelsY = 8;          // and 256 times lower

  // Parses the embedded document and loads everything (DocumentError when
  // it is missing or broken, and the catalogue stays as it was). Replaces
  // whatever an earlier call loaded.
  static void InitOnce();
  // Loads from an already parsed document's root `data` element.
  static void LoadFromXml(const pugi::xml_node& root);

  // --- lookups ---
  static const RoadPhysicalSurface* GetRoadPhysicalSurfaceByName(std::string_view name);
  static const BillboardDef* GetBillboardByIndex(int32_t index);
  static const BillboardDef* GetBillboardByName(std::string_view name);
  static int32_t GetBillboardIndexByName(std::string_view name);
  static const BillboardGroup* GetBillboardGroupByName(std::string_view name);
  static const RoadEdgeDef* GetEdgeDefByIndex(int32_t index);
  static const RoadEdgeDef* GetEdgeDefByName(std::string_view name);
  static int32_t GetEdgeDefIndexByName(std::string_view name);
  static const RoadSurfaceDef* GetRoadSurfaceDefByIndex(int32_t index);
  static const RoadSurfaceDef* GetRoadSurfaceByName(std::string_view name);
  static int32_t GetRoadSurfaceIndexByName(std::string_view name);

  // Finds the verge and road texture clips in the display-object cache
  // (added with their pictures on demand: a road takes up those it draws).
  static void CreateRoadBitmaps();
  // The light the next road shows its textures under: colour multipliers
  // for the road surfaces and for the verges and walls (a night track's
  // darker, bluer ground); identity for daylight.
  static void SetTextureLight(const plat::ColorTransform& road, const plat::ColorTransform& verge);
  // The textures these segments draw (verges, walls, road; the blank
  // segment's road when there are none) taken up from their clips, and as
  // the race shows them: under the light, a copy made once per texture and
  // light; and their smaller copies for the distance, each texture's once.
  // Kept until given back. A new road calls it.
  static void MakeTextureLevels(const std::vector<RoadSeg>& segs);
  // Every copy given back, and the pictures taken up: each definition shows
  // its own texture again, none when its clip makes pictures on demand (the
  // end of a race; the next makes its own).
  static void GiveBackTextureCopies();

  // Editing tools: the names of a list joined by ",".
  static const pugi::xml_document& GetXML() { return xml_data; }
  static std::string GetEdgeSegmentListString();
  static std::string GetRoadSurfaceListString();
  static std::string GetBillboardGroupListString();

  // Empties every list and table (tests; InitOnce does it first).
  static void Clear();

 private:
  struct LitTexture {
    const plat::Bitmap* base;
    plat::ColorTransform light;
    std::unique_ptr<const plat::Bitmap> lit;
  };
  struct LevelsOfTexture {
    const plat::Bitmap* texture;
    std::shared_ptr<const plat::TextureLevels> levels;
  };
  static plat::ColorTransform roadLight, vergeLight;
  static std::vector<LitTexture> litTextures;         // lit copies made and not given back
  static std::vector<LevelsOfTexture> textureLevels;  // smaller copies made and not given back
  static const plat::Bitmap* LitOf(const plat::Bitmap* base, const plat::ColorTransform& light);
  // Each definition with a clip in the cache shows that clip frame's
  // picture, none when it has none.
  static void ShowClipPictures();
  static std::shared_ptr<const plat::TextureLevels> LevelsOf(const plat::Bitmap* texture);
};

}  // namespace torvane
