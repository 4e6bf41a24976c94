#pragma once
// Small documents and helpers shared by the road tests.
#include <string>

#include <pugixml.hpp>

#include "frame/EmbeddedDocument.h"
#include "road/Road.h"
#include "road/RoadData.h"
#include "road/RoadLayout.h"

namespace roadtest {
using namespace ::torvane;

// A catalogue with just enough definitions for the block tests.
inline constexpr const char* kCatalogue = R"(<data>
  <physicalsurfaces>
    <physicalsurface name="tarmac" topspeedmod="1"/>
    <physicalsurface name="grass" dust="dust_grass" topspeedmod="0.98"/>
  </physicalsurfaces>
  <billboard name="tree" frame="3" scale="2"/>
  <billboard name="sign" usexflip="false"/>
  <billboard name="a"/><billboard name="b"/><billboard name="c"/>
  <billboardgroup name="abc"><bb name="a"/><bb name="b"/><bb name="c"/></billboardgroup>
  <billboardgroup name="ghost"><bb name="missing"/></billboardgroup>
  <billboardgroup name="empty"/>
  <edgesegments>
    <edgesegment name="edge_grass" physsurface="grass"><band col="0,200,0" length="1"/></edgesegment>
    <edgesegment name="rumble"><band col="255,0,0" length="2"/><band col="255,255,255" length="2"/></edgesegment>
    <edgesegment name="bare"/>
    <edgesegment name="wall_concrete"><band col="90,90,90" length="1"/></edgesegment>
  </edgesegments>
  <roadsurfaces>
    <roadsurface name="road_normal" physsurface="tarmac"/>
    <roadsurface name="road_normal_grid" physsurface="tarmac"/>
  </roadsurfaces>
</data>)";

inline constexpr uint32_t kRed = 0xFFFF0000u;
inline constexpr uint32_t kWhite = 0xFFFFFFFFu;

inline void LoadCatalogue(const std::string& text = kCatalogue) {
  pugi::xml_document doc;
  EmbeddedDocument::ParseText("RoadData", text, doc);
  RoadData::LoadFromXml(doc.child("data"));
}

// A layout from the blocks and objects of a `road` element's inner text.
inline RoadLayout Layout(const std::string& inner) {
  pugi::xml_document doc;
  EmbeddedDocument::ParseText("road", "<road>" + inner + "</road>", doc);
  RoadLayout layout;
  layout.FromXML(doc.child("road"));
  return layout;
}

// The road built from a layout text.
inline Road Build(const std::string& inner, int laps = 1) {
  RoadLayout layout = Layout(inner);
  Road road;
  road.CreateRoadFromBlocks(layout, laps);
  return road;
}

inline std::string Block(const std::string& btype, int z, int dist, const std::string& params) {
  return "<block btype=\"" + btype + "\" z=\"" + std::to_string(z) + "\" dist=\"" + std::to_string(dist) +
         "\" params=\"" + params + "\"/>";
}

// A lap of the given length: one base block spanning it.
inline std::string Lap(int length) { return Block("base", 0, length, ""); }

}  // namespace roadtest
