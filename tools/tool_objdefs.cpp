// Prints the object definitions of the embedded object data: name, init
// method, first graphic (clip, frame as written, scale), collision boxes,
// and whether the clip is in the asset library.
#include <cstdio>

#include "frame/DisplayObj.h"
#include "frame/EmbeddedDocument.h"
#include "frame/GraphicObjects.h"
#include "items/PhysObjs.h"

using namespace torvane;

int main() {
  pugi::xml_document doc;
  try {
    EmbeddedDocument::Parse("Game_Data_object1", doc);
  } catch (const DocumentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  PhysObjs defs;
  defs.InitFromXml(doc);
  std::printf("%-22s %-38s %-17s %5s %5s  %s\n", "name", "init method", "clip", "frame", "scale",
              "boxes (x, y, w, h)");
  for (const PhysObj& d : defs.list) {
    const PhysObj_Graphic* g = d.graphics.empty() ? nullptr : &d.graphics.front();
    const DisplayObj* clip = g ? GraphicObjects::GetDisplayObjByIndex(g->graphicID) : nullptr;
    std::printf("%-22s %-38s %-17s %5d %5g ", d.name.c_str(), d.initFunctionName.value_or("(none)").c_str(),
                g ? g->graphicName.c_str() : "(no graphic)", g ? g->frame + 1 : 0, g ? g->scale : 0.0);
    for (const SimpleCollision& c : d.simpleCollisions) {
      std::printf(" [%g, %g, %g, %g]", c.rect.x, c.rect.y, c.rect.w, c.rect.h);
    }
    if (g) {
      if (clip) {
        std::printf("  clip has %d frames", clip->GetNumFrames());
      } else {
        std::printf("  clip missing from the library");
      }
    }
    std::printf("\n");
  }
  return 0;
}
