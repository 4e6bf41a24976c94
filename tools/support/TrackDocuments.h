#pragma once
// The documents the track tools need, loaded as start-up loads them: the
// object data's parameter registry, the road definitions and the track list.
#include <pugixml.hpp>

#include "frame/EmbeddedDocument.h"
#include "items/ObjectParameters.h"
#include "road/Levels.h"
#include "road/RoadData.h"

namespace tools {
using namespace ::torvane;

inline void LoadTrackDocuments() {
  static pugi::xml_document objectData;
  static ObjectParameters registry;
  EmbeddedDocument::Parse("Game_Data_object1", objectData);
  registry.LoadObjectParams(objectData.document_element());
  ObjectParameters::Install(&registry);
  RoadData::InitOnce();
  Levels::LoadAll();
}

}  // namespace tools
