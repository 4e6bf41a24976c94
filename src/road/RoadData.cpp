/*
 * Fills the static road catalogue from XML and manages the pictures its definitions point at.
 * Loading builds lists plus name tables that hold list indices, so a list and its table have to
 * change together. Pictures have a cycle of their own: CreateRoadBitmaps finds the clips,
 * MakeTextureLevels takes up, lights and shrinks the ones a road uses, and GiveBackTextureCopies
 * drops them again. All state is static and there is no locking here. Pointers returned by the
 * lookups point into the lists and last only until the next load or Clear.
 */
#include "road/RoadData.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "frame/EmbeddedDocument.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "frame/XmlHelper.h"
#include "platform/base/DebugLog.h"
#include "platform/gfx/TextureLevels.h"
#include "road/RoadSeg.h"

namespace torvane {

// Replaced only by InitOnce; LoadFromXml called with another document's root leaves it alone, so
// it can differ from the loaded lists.
pugi::xml_document RoadData::xml_data;
std::vector<BillboardDef> RoadData::billboardDefs;
std::vector<BillboardGroup> RoadData::billboardGroups;
std::vector<RoadSurfaceDef> RoadData::roadSurfaces;
std::vector<RoadEdgeDef> RoadData::roadEdgeBlocks;
std::vector<RoadPhysicalSurface> RoadData::roadPhysicalSurfaces;
std::map<std::string, int32_t, std::less<>> RoadData::billboardDefs_NameDictionary;
std::map<std::string, int32_t, std::less<>> RoadData::billboardGroups_NameDictionary;
std::map<std::string, int32_t, std::less<>> RoadData::roadSurfaces_NameDictionary;
std::map<std::string, int32_t, std::less<>> RoadData::roadEdgeBlocks_NameDictionary;
std::map<std::string, int32_t, std::less<>> RoadData::roadPhysicalSurfaces_NameDictionary;
// Both lights are only stored by SetTextureLight; they take effect when MakeTextureLevels next
// runs.
plat::ColorTransform RoadData::roadLight;
plat::ColorTransform RoadData::vergeLight;
std::vector<RoadData::LitTexture> RoadData::litTextures;
std::vector<RoadData::LevelsOfTexture> RoadData::textureLevels;

namespace {

// An edge segment's colour list never grows past this many entries; a band
// asking for more is cut short with a message.
constexpr size_t kMaxEdgeColours = 1 << 20;

using NameTable = std::map<std::string, int32_t, std::less<>>;

// The transparent comparison of the table lets find take the string_view without building a
// string. The range check keeps an index that does not fit the list from being dereferenced; the
// caller gets null as for an unknown name.
template <class T>
const T* ByTable(const NameTable& table, const std::vector<T>& list, std::string_view name) {
  auto it = table.find(name);
  if (it == table.end() || it->second < 0 || it->second >= static_cast<int32_t>(list.size())) return nullptr;
  return &list[static_cast<size_t>(it->second)];
}

template <class T>
const T* ByIndex(const std::vector<T>& list, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
  return &list[static_cast<size_t>(index)];
}

// A linear scan in list order. A result of 0 means either the first entry or no match, so a caller
// that must tell them apart has to ask the by-name lookup first, as RoadBlock_Edge does before it
// uses the index.
template <class T>
int32_t FirstIndexOf(const std::vector<T>& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == name) return static_cast<int32_t>(i);
  }
  return 0;
}

// Names a, b and c give "a,b,c"; an empty list gives an empty string.
template <class T>
std::string JoinNames(const std::vector<T>& list) {
  std::string s;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) s += ',';
    s += list[i].name;
  }
  return s;
}

std::string Text(const pugi::xml_node& n, const char* attr, const char* def = "") {
  return XmlHelper::GetAttrString(n.attribute(attr), def);
}

// A frame number of the document (from 1; 1 when absent) as a frame index;
// the lowest integer stays the lowest index rather than wrapping.
int32_t FrameIndex(const pugi::xml_node& n, const char* attr) {
  // Widened to 64 bits so that subtracting 1 from the lowest 32-bit value cannot overflow. Frame 3
  // gives index 2, and frame 0 gives -1, which callers get unclamped.
  const int64_t frame = XmlHelper::GetAttrInt(n.attribute(attr), 1);
  return static_cast<int32_t>(std::max<int64_t>(frame - 1, std::numeric_limits<int32_t>::min()));
}

// Appends the band's colours: its rgb `length` times, or one per pixel of
// the first row of the `tex` clip's frame.
void ReadBand(RoadEdgeDef& def, const pugi::xml_node& band) {
  const std::string tex = Text(band, "tex");
  // Adds one entry to both lists or to neither, so colorList and RGBList stay the same length.
  // Returns false once the limit is reached.
  auto append = [&def](uint32_t rgb) {
    if (def.colorList.size() >= kMaxEdgeColours) return false;
    // The forced opaque alpha keeps a black band at 0xFF000000 rather than 0. MakeTextureLevels
    // takes a segment colour of 0 to mean that no verge is drawn on that side.
    def.colorList.push_back(rgb | 0xFF000000u);
    def.RGBList.push_back(static_cast<int32_t>(rgb & 0xFFFFFFu));
    return true;
  };
  // A band that names a clip uses it alone: when the clip or its picture is missing the band adds
  // nothing, and its col and length are not read.
  if (!tex.empty()) {
    DisplayObj* dobj = GraphicObjects::GetDisplayObjByName(tex);
    if (!dobj) return;
    // The clamp turns frame 0 or a negative frame into the first frame.
    const int32_t frame = std::max(FrameIndex(band, "frame"), 0);
    const plat::Bitmap* bd = dobj->GetBitmapData(frame);
    if (!bd) return;
    for (int x = 0; x < bd->width(); ++x) append(bd->getPixel32(x, 0) & 0xFFFFFFu);
    return;
  }
  const uint32_t rgb = Utils::rgbStringToUint(Text(band, "col", "128,128,128"));
  // An absent, zero or negative length adds no colours. Bands append in document order, so lengths
  // 3 and 2 make a pattern of five segments that RoadBlock_Edge then repeats.
  const int32_t length = XmlHelper::GetAttrInt(band.attribute("length"), 0);
  for (int32_t k = 0; k < length; ++k) {
    if (!append(rgb)) {
      plat::DebugLog::Write("RoadData: edge segment \"" + def.name + "\" has too many band colours; cut at " +
                            std::to_string(kMaxEdgeColours));
      return;
    }
  }
}

}  // namespace

// Leaves xml_data, the lights and the lit and smaller copies as they are; a load drops the copies
// later, through CreateRoadBitmaps.
void RoadData::Clear() {
  billboardDefs.clear();
  billboardGroups.clear();
  roadSurfaces.clear();
  roadEdgeBlocks.clear();
  roadPhysicalSurfaces.clear();
  billboardDefs_NameDictionary.clear();
  billboardGroups_NameDictionary.clear();
  roadSurfaces_NameDictionary.clear();
  roadEdgeBlocks_NameDictionary.clear();
  roadPhysicalSurfaces_NameDictionary.clear();
}

void RoadData::InitOnce() {
  // A broken document leaves the catalogue as it was.
  pugi::xml_document fresh;
  EmbeddedDocument::Parse(documentName, fresh);
  // The document is moved into place before its root is taken, so the nodes read below belong to
  // xml_data. Without a data element the root is a null node and the load ends with empty lists.
  xml_data = std::move(fresh);
  LoadFromXml(xml_data.child("data"));
}

void RoadData::LoadFromXml(const pugi::xml_node& root) {
  Clear();

  for (const pugi::xml_node& group : root.children("physicalsurfaces")) {
    for (const pugi::xml_node& el : group.children("physicalsurface")) {
      RoadPhysicalSurface p;
      p.name = Text(el, "name");
      p.dust = Text(el, "dust");
      p.topSpeedModifier = XmlHelper::GetAttrNumber(el.attribute("topspeedmod"), 1);
      p.accelModifier = XmlHelper::GetAttrNumber(el.attribute("accelmod"), 1);
      // The index is the list size before the push, which is the place the entry is about to take.
      // If a name comes at places 0 and 3, both entries stay in the list and the table ends up
      // holding 3. The other tables are filled the same way.
      roadPhysicalSurfaces_NameDictionary[p.name] = static_cast<int32_t>(roadPhysicalSurfaces.size());
      roadPhysicalSurfaces.push_back(std::move(p));
    }
  }

  for (const pugi::xml_node& el : root.children("billboard")) {
    BillboardDef b;
    b.name = Text(el, "name");
    b.mcName = Text(el, "mc");
    b.dobj = GraphicObjects::GetDisplayObjByName(b.mcName);
    b.frame = FrameIndex(el, "frame");
    b.yoffset = XmlHelper::GetAttrNumber(el.attribute("yoffset"), 0);
    b.goBySoundName = Text(el, "gobysfx");
    b.extendDown = XmlHelper::GetAttrBoolean(el.attribute("extenddown"), false);
    b.origScale = XmlHelper::GetAttrNumber(el.attribute("scale"), 1);
    const std::string anim = Text(el, "anim");
    // "2,5" gives frameMin 2 and frameMax 5; "7" has no comma, so substr takes it whole and
    // frameMax becomes 0. Unlike the frame attribute, these numbers are stored without subtracting
    // 1.
    if (!anim.empty()) {
      const size_t comma = anim.find(',');
      b.frameMin = Utils::TextToInt(anim.substr(0, comma));
      b.frameMax = comma == std::string::npos ? 0 : Utils::TextToInt(anim.substr(comma + 1));
    }
    b.useXFlip = XmlHelper::GetAttrBoolean(el.attribute("usexflip"), true);
    for (const pugi::xml_node& c : el.children("collision")) {
      SimpleCollision box;
      box.FromXML(c);
      b.collisions.push_back(box);
    }
    billboardDefs_NameDictionary[b.name] = static_cast<int32_t>(billboardDefs.size());

    // Each billboard also gets a group of its own holding just itself, so a group lookup accepts a
    // plain billboard name. These groups are made in step with the billboards, so both have the
    // same index.
    BillboardGroup own;
    own.index = static_cast<int32_t>(billboardGroups.size());
    own.name = b.name;
    own.AddBillboard(b.name);
    billboardGroups_NameDictionary[own.name] = own.index;
    billboardGroups.push_back(std::move(own));
    // Moved last, because the group above still reads b.name.
    billboardDefs.push_back(std::move(b));
  }

  // Runs after the billboards, so explicit groups come after the single ones in the list. A group
  // that shares a billboard's name takes over that name in the table.
  for (const pugi::xml_node& el : root.children("billboardgroup")) {
    BillboardGroup g;
    g.index = static_cast<int32_t>(billboardGroups.size());
    g.name = Text(el, "name");
    for (const pugi::xml_node& bb : el.children("bb")) g.AddBillboard(Text(bb, "name"));
    billboardGroups_NameDictionary[g.name] = g.index;
    billboardGroups.push_back(std::move(g));
  }

  for (const pugi::xml_node& group : root.children("edgesegments")) {
    for (const pugi::xml_node& el : group.children("edgesegment")) {
      RoadEdgeDef e;
      e.name = Text(el, "name");
      e.physicalSurface = Text(el, "physsurface");
      e.mcName = Text(el, "mc");
      // Used directly as a frame index with 0 as default, unlike the billboards' frame, which
      // counts from 1.
      e.mcFrame = XmlHelper::GetAttrInt(el.attribute("frame"), 0);
      for (const pugi::xml_node& band : el.children("band")) ReadBand(e, band);
      e.MakeEditorBitmapDataFromColors(false);
      roadEdgeBlocks_NameDictionary[e.name] = static_cast<int32_t>(roadEdgeBlocks.size());
      roadEdgeBlocks.push_back(std::move(e));
    }
  }

  for (const pugi::xml_node& group : root.children("roadsurfaces")) {
    for (const pugi::xml_node& el : group.children("roadsurface")) {
      RoadSurfaceDef s;
      s.name = Text(el, "name");
      s.mcName = Text(el, "mc");
      s.mcName_moving = Text(el, "movingmc");
      s.frame = XmlHelper::GetAttrInt(el.attribute("frame"), 0);
      s.physicalSurface = Text(el, "physsurface");
      for (const pugi::xml_node& p : el.children("pattern")) {
        s.pattern.push_back(XmlHelper::GetAttrInt(p.attribute("value"), 0));
      }
      roadSurfaces_NameDictionary[s.name] = static_cast<int32_t>(roadSurfaces.size());
      roadSurfaces.push_back(std::move(s));
    }
  }

  // Has to come after the edge and surface lists are complete, since it walks them to find their
  // clips. Billboards already got theirs in the loop above.
  CreateRoadBitmaps();
}

void RoadData::CreateRoadBitmaps() {
  // Copies made of the textures taken before go with them.
  GiveBackTextureCopies();
  constexpr DisplayObj::Pictures kOnDemand = DisplayObj::Pictures::OnDemand;
  for (RoadEdgeDef& e : roadEdgeBlocks) {
    if (e.mcName.empty()) continue;
    e.dobj = GraphicObjects::GetDisplayObjByName(e.mcName, kOnDemand);
    // Cleared here because ShowClipPictures writes only to definitions whose clip was found; one
    // whose clip is missing is left with null.
    e.origBD = nullptr;
  }
  for (RoadSurfaceDef& s : roadSurfaces) {
    if (s.mcName.empty()) continue;
    s.dobj = GraphicObjects::GetDisplayObjByName(s.mcName, kOnDemand);
    s.origBD = nullptr;
  }
  ShowClipPictures();
}

// Has to run after pictures are taken up or given back, as origBD is a plain pointer to what the
// clip held at the last call.
void RoadData::ShowClipPictures() {
  for (RoadEdgeDef& e : roadEdgeBlocks)
    if (e.dobj) e.origBD = e.dobj->GetBitmapData(e.mcFrame);
  for (RoadSurfaceDef& s : roadSurfaces)
    if (s.dobj) s.origBD = s.dobj->GetBitmapData(s.frame);
}

void RoadData::SetTextureLight(const plat::ColorTransform& road, const plat::ColorTransform& verge) {
  roadLight = road;
  vergeLight = verge;
}

const plat::Bitmap* RoadData::LitOf(const plat::Bitmap* base, const plat::ColorTransform& light) {
  // Under an identity light the base itself is returned and no copy is made. Callers compare the
  // result with origBD to see whether a copy exists.
  if (!base || base->empty() || light.identity()) return base;
  // Copies are matched by the base's address and by the six colour numbers of the light, so a
  // texture used both as road and as verge gets two copies when the two lights differ.
  for (const LitTexture& t : litTextures) {
    if (t.base == base && t.light.rMul == light.rMul && t.light.gMul == light.gMul &&
        t.light.bMul == light.bMul && t.light.rOff == light.rOff && t.light.gOff == light.gOff &&
        t.light.bOff == light.bOff)
      return t.lit.get();
  }
  auto lit = std::make_unique<plat::Bitmap>(*base);
  plat::ColorMatrix cm;
  // The matrix has rows of five: the multipliers go on the diagonal (0, 6, 12) and the offsets in
  // the last column (4, 9, 14), so no colour channel feeds into another.
  cm.m[0] = static_cast<float>(light.rMul), cm.m[4] = static_cast<float>(light.rOff);
  cm.m[6] = static_cast<float>(light.gMul), cm.m[9] = static_cast<float>(light.gOff);
  cm.m[12] = static_cast<float>(light.bMul), cm.m[14] = static_cast<float>(light.bOff);
  lit->applyColorMatrix(cm);
  // The bitmap is held by unique_ptr, so its address stays valid when the vector grows.
  // Definitions keep that address in shownBD until the copies are given back.
  litTextures.push_back({base, light, std::move(lit)});
  return litTextures.back().lit.get();
}

// Matched by address, so a lit copy and its base have separate levels. The result is shared: a
// holder can keep using it after the list here is cleared.
std::shared_ptr<const plat::TextureLevels> RoadData::LevelsOf(const plat::Bitmap* texture) {
  if (!texture || texture->empty()) return nullptr;
  for (const LevelsOfTexture& t : textureLevels)
    if (t.texture == texture) return t.levels;
  auto levels = std::make_shared<const plat::TextureLevels>(*texture, textureLevelsX, textureLevelsY);
  textureLevels.push_back({texture, levels});
  return levels;
}

void RoadData::MakeTextureLevels(const std::vector<RoadSeg>& segs) {
  // One flag per definition, so a texture used by thousands of segments is handled once. Verges
  // and walls share the edge flags because both index roadEdgeBlocks.
  std::vector<bool> edges(roadEdgeBlocks.size()), surfaces(roadSurfaces.size());
  auto mark = [](std::vector<bool>& used, int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < used.size()) used[static_cast<size_t>(index)] = true;
  };
  for (const RoadSeg& rs : segs) {
    // A side counts only if it is drawn: a verge needs a nonzero colour, a wall a nonzero height.
    // Indices outside the list are ignored by mark.
    if (rs.colL != 0) mark(edges, rs.edgeIndexL);
    if (rs.colR != 0) mark(edges, rs.edgeIndexR);
    if (rs.wallHeightL != 0) mark(edges, rs.wallIndexL);
    if (rs.wallHeightR != 0) mark(edges, rs.wallIndexR);
    // Surface index -1 stands for definition 0.
    mark(surfaces, rs.surfaceIndex == -1 ? 0 : rs.surfaceIndex);
  }
  if (segs.empty()) mark(surfaces, 0);  // the blank segment's
  // All pictures are taken up before any origBD is read again; lighting and shrinking below work
  // from the refreshed pointers.
  for (size_t k = 0; k < edges.size(); ++k)
    if (edges[k] && roadEdgeBlocks[k].dobj) roadEdgeBlocks[k].dobj->TakeUpPicture(roadEdgeBlocks[k].mcFrame);
  for (size_t k = 0; k < surfaces.size(); ++k)
    if (surfaces[k] && roadSurfaces[k].dobj) roadSurfaces[k].dobj->TakeUpPicture(roadSurfaces[k].frame);
  // A definition this road does not draw may share a picture taken up.
  ShowClipPictures();
  // A definition this road does not draw shows its own texture, with the
  // smaller copies an earlier road made of it, if any.
  auto levelsMade = [](const plat::Bitmap* texture) -> std::shared_ptr<const plat::TextureLevels> {
    for (const LevelsOfTexture& t : textureLevels)
      if (t.texture == texture) return t.levels;
    return nullptr;
  };
  for (size_t k = 0; k < edges.size(); ++k) {
    RoadEdgeDef& e = roadEdgeBlocks[k];
    const plat::Bitmap* shown = edges[k] ? LitOf(e.origBD, vergeLight) : e.origBD;
    // Null means that origBD is what is shown; only a lit copy is stored here.
    e.shownBD = shown == e.origBD ? nullptr : shown;
    e.levels = edges[k] ? LevelsOf(shown) : levelsMade(shown);
  }
  for (size_t k = 0; k < surfaces.size(); ++k) {
    RoadSurfaceDef& s = roadSurfaces[k];
    const plat::Bitmap* shown = surfaces[k] ? LitOf(s.origBD, roadLight) : s.origBD;
    s.shownBD = shown == s.origBD ? nullptr : shown;
    s.levels = surfaces[k] ? LevelsOf(shown) : levelsMade(shown);
  }
}

void RoadData::GiveBackTextureCopies() {
  // The definitions let go of the lit copies first, since shownBD is a plain pointer into
  // litTextures and would dangle once that list is cleared.
  for (RoadEdgeDef& e : roadEdgeBlocks) {
    e.shownBD = nullptr;
    e.levels.reset();
    if (e.dobj) e.dobj->GiveBackPictures();
  }
  for (RoadSurfaceDef& s : roadSurfaces) {
    s.shownBD = nullptr;
    s.levels.reset();
    if (s.dobj) s.dobj->GiveBackPictures();
  }
  litTextures.clear();
  // Cleared together with the lit copies: entries are found by address, and a later bitmap placed
  // at a freed address would otherwise match old levels.
  textureLevels.clear();
  // Refreshes origBD, which may still point at pictures the clips have just given back.
  ShowClipPictures();
}

const RoadPhysicalSurface* RoadData::GetRoadPhysicalSurfaceByName(std::string_view name) {
  return ByTable(roadPhysicalSurfaces_NameDictionary, roadPhysicalSurfaces, name);
}

const BillboardDef* RoadData::GetBillboardByIndex(int32_t index) { return ByIndex(billboardDefs, index); }

const BillboardDef* RoadData::GetBillboardByName(std::string_view name) {
  return ByTable(billboardDefs_NameDictionary, billboardDefs, name);
}

int32_t RoadData::GetBillboardIndexByName(std::string_view name) { return FirstIndexOf(billboardDefs, name); }

const BillboardGroup* RoadData::GetBillboardGroupByName(std::string_view name) {
  return ByTable(billboardGroups_NameDictionary, billboardGroups, name);
}

const RoadEdgeDef* RoadData::GetEdgeDefByIndex(int32_t index) { return ByIndex(roadEdgeBlocks, index); }

const RoadEdgeDef* RoadData::GetEdgeDefByName(std::string_view name) {
  return ByTable(roadEdgeBlocks_NameDictionary, roadEdgeBlocks, name);
}

int32_t RoadData::GetEdgeDefIndexByName(std::string_view name) { return FirstIndexOf(roadEdgeBlocks, name); }

const RoadSurfaceDef* RoadData::GetRoadSurfaceDefByIndex(int32_t index) {
  return ByIndex(roadSurfaces, index);
}

const RoadSurfaceDef* RoadData::GetRoadSurfaceByName(std::string_view name) {
  return ByTable(roadSurfaces_NameDictionary, roadSurfaces, name);
}

int32_t RoadData::GetRoadSurfaceIndexByName(std::string_view name) {
  return FirstIndexOf(roadSurfaces, name);
}

std::string RoadData::GetEdgeSegmentListString() { return JoinNames(roadEdgeBlocks); }
std::string RoadData::GetRoadSurfaceListString() { return JoinNames(roadSurfaces); }
// Lists every billboard's own group first, then the explicit groups.
std::string RoadData::GetBillboardGroupListString() { return JoinNames(billboardGroups); }

}  // namespace torvane
