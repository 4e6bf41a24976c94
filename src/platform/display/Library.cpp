/*
 * Turns the embedded XML library documents into clip symbols and builds live clips from them. The
 * first lookup loads the root document and its includes, which only indexes the <clip> nodes by
 * name; a node is parsed into a ClipSymbol when its clip is first asked for, and that symbol is
 * then shared. MakeClip joins a symbol with the class hook and frame scripts registered under the
 * same name. All of it lives in one State without locking, so calls must not overlap between
 * threads. Bad input is logged and collected as a problem, and loading goes on with a default or
 * without the bad part.
 */
#include "platform/display/Library.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <set>

#include "platform/base/DebugLog.h"
#include "platform/base/Embedded.h"
#include "platform/display/Clip.h"
#include "platform/display/SvgDocument.h"

namespace plat {

namespace {

struct Entry {
  // A handle into a document owned by State::docs, usable only while that document is kept.
  pugi::xml_node node;
  std::shared_ptr<const ClipSymbol> symbol;  // parsed on first use
};

struct State {
  bool loaded = false;
  // Held by pointer so that a document stays at its address when the vector grows during nested
  // includes.
  std::vector<std::unique_ptr<pugi::xml_document>> docs;
  // The transparent comparator lets a string_view be looked up without building a string.
  std::map<std::string, Entry, std::less<>> clips;
  std::vector<std::string> order;
  std::vector<std::string> problems;
  std::map<std::string, Library::Hook, std::less<>> classes;
  std::map<std::string, std::vector<std::pair<int, Library::Hook>>, std::less<>> scripts;
  // MakeClip calls under way, one inside another; 0 means that the next call starts a new build.
  int makeDepth = 0;
  int madeInBuild = 0;                      // clips made by the outermost MakeClip under way
  bool toldDeep = false, toldMany = false;  // a bound's message given in that build
};

// Far above the largest shipped clip (its own clips and theirs).
constexpr int kMaxClipsPerBuild = 20000;

// A function-local static is built on first use, so registrations made while other files' statics
// are initialised already find it.
State& S() {
  static State s;
  return s;
}

// The message is logged even when out is null; the list is optional.
void Problem(std::vector<std::string>* out, std::string msg) {
  DebugLog::Write("library: " + msg);
  if (out) out->push_back(std::move(msg));
}

// A bound met while building a clip: told once a build, and not again when
// a later build meets it the same way.
void BoundProblem(State& s, bool& told, std::string msg) {
  if (told) return;
  told = true;
  if (std::find(s.problems.begin(), s.problems.end(), msg) == s.problems.end())
    Problem(&s.problems, std::move(msg));
}

// ---- attribute readers ----

struct Reader {
  // Reads the attributes of one node. A missing attribute gives the default silently; a malformed
  // one also reports a problem, prefixed with where.
  pugi::xml_node node;
  std::string where;
  std::vector<std::string>* problems;

  bool has(const char* name) const { return node.attribute(name); }

  // The whole value must be one finite number, though spaces or tabs may follow it. "12px" stops
  // at the p and gives def with a message, and so does an empty value.
  double num(const char* name, double def) const {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return def;
    const char* s = a.value();
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // strtod also accepts "inf" and "nan"; refusing them here keeps non-finite values out of
    // placements and out of the int conversion in count.
    if (end == s || (end && *end) || !std::isfinite(v)) {
      Problem(problems, where + ": " + name + "=\"" + s + "\" is not a number");
      return def;
    }
    return v;
  }

  // A whole count from 1 to max: less reads as 1, more is cut to max with
  // a message (a timeline or an instance frame beyond any clip's length).
  int count(const char* name, int max) const {
    const double v = num(name, 1);
    // The limit is tested on the double, before the cast, so a huge value cannot overflow int.
    // Fractions are cut: 2.7 reads as 2.
    if (v > max) {
      Problem(problems, where + ": " + name + "=\"" + node.attribute(name).value() + "\" is more than " +
                            std::to_string(max) + "; " + std::to_string(max) + " is used");
      return max;
    }
    return v < 1 ? 1 : int(v);
  }

  bool flag(const char* name, bool def) const {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return def;
    const std::string v = a.value();
    if (v == "1" || v == "true" || v == "yes") return true;
    if (v == "0" || v == "false" || v == "no") return false;
    Problem(problems, where + ": " + name + "=\"" + v + "\" is not 0 or 1");
    return def;
  }

  // None stands for no colour: a missing, empty or "none" attribute gives it silently, a malformed
  // one with a message.
  std::optional<uint32_t> colour(const char* name) const {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return std::nullopt;
    std::string v = a.value();
    if (v == "none" || v.empty()) return std::nullopt;
    if (v[0] == '#') v = v.substr(1);
    // The short form doubles each digit: "#fa0" becomes "ffaa00", read as 0xFFAA00.
    if (v.size() == 3) v = {v[0], v[0], v[1], v[1], v[2], v[2]};
    char* end = nullptr;
    const unsigned long c = std::strtoul(v.c_str(), &end, 16);
    if (v.size() != 6 || (end && *end)) {
      Problem(problems, where + ": " + name + "=\"" + a.value() + "\" is not a #rrggbb colour");
      return std::nullopt;
    }
    return uint32_t(c);
  }

  std::string text(const char* name, const char* def = "") const {
    return node.attribute(name).as_string(def);
  }
};

// Positions are stored relative to the clip's registration point: x="10" in a clip with regx="4"
// gives 6. The document's degrees become radians, so 90 is stored as about 1.5708.
Placement ReadPlacement(const Reader& r, double regX, double regY) {
  Placement p;
  p.x = r.num("x", 0) - regX;
  p.y = r.num("y", 0) - regY;
  // "scale" is the default for both axes, and "scalex" or "scaley" overrides it for one: scale="2"
  // scaley="1" gives 2 and 1.
  const double s = r.num("scale", 1);
  p.scaleX = r.num("scalex", s);
  p.scaleY = r.num("scaley", s);
  p.rotation = r.num("rotation", 0) * std::numbers::pi / 180.0;
  p.alpha = r.num("alpha", 1);
  p.visible = r.flag("visible", true);
  p.grey = r.text("filter") == "grey";
  if (r.has("filter") && !p.grey)
    Problem(r.problems, r.where + ": unknown filter \"" + r.text("filter") + "\"");
  if (r.has("ct")) {
    double v[8] = {1, 1, 1, 1, 0, 0, 0, 0};
    const std::string s = r.text("ct");
    const char* c = s.c_str();
    int n = 0;
    // Numbers may be separated by commas, spaces or both. The loop stops at eight numbers or at
    // the first text that is not one, leaving c there for the check below.
    while (n < 8 && *c) {
      char* end = nullptr;
      const double x = std::strtod(c, &end);
      if (end == c) break;
      v[n++] = x;
      c = end;
      while (*c == ',' || *c == ' ') ++c;
    }
    // All or nothing: too few numbers or leftover text leaves the whole colour transform at its
    // default instead of applying part of it.
    if (n != 8 || *c) {
      Problem(r.problems, r.where + ": ct=\"" + s + "\" needs 8 numbers (4 multipliers, 4 offsets)");
    } else {
      p.ct = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
    }
  }
  return p;
}

// A text signature of what an object is, used by ParseClip to recognise the same art on another
// frame. Placement is left out on purpose of matching: art that only moves keeps its signature and
// so its slot.
std::string Sig(const Slot& s) {
  std::string k;
  switch (s.kind) {
    case Slot::Kind::Svg:
      k = "svg|" + s.src;
      break;
    case Slot::Kind::Bitmap:
      k = "bitmap|" + s.src;
      break;
    case Slot::Kind::Instance:
      k = "instance|" + s.src;
      break;
    case Slot::Kind::Rect:
    case Slot::Kind::Circle:
      // 0x1000000 lies just above the 0xRRGGBB range, so a shape without fill or stroke differs
      // from one painted black.
      k = (s.kind == Slot::Kind::Rect ? "rect|" : "circle|") + std::to_string(s.w) + "," +
          std::to_string(s.h) + "," + std::to_string(s.r) + "," + std::to_string(s.fill.value_or(0x1000000)) +
          "," + std::to_string(s.fillAlpha) + "," + std::to_string(s.stroke.value_or(0x1000000)) + "," +
          std::to_string(s.strokeWidth) + "," + std::to_string(s.strokeAlpha);
      break;
    case Slot::Kind::Text:
      k = "text|" + s.text + "|" + s.format.font.value_or("") + std::to_string(s.w);
      break;
  }
  // The fit size belongs to the identity: the same file fitted to two sizes gives two objects.
  if (s.fitW) k += "|fw" + std::to_string(*s.fitW);
  if (s.fitH) k += "|fh" + std::to_string(*s.fitH);
  return k;
}

// Reads what a layer element shows, not where it stands. None means that the problem has been
// reported and the caller must leave the layer out.
std::optional<Slot> ReadSlot(const Reader& r, std::string_view clip) {
  Slot s;
  const std::string el = r.node.name();
  s.name = r.text("name");
  if (el == "svg" || el == "bitmap") {
    s.kind = el == "svg" ? Slot::Kind::Svg : Slot::Kind::Bitmap;
    s.src = r.text("src");
    if (s.src.empty()) {
      Problem(r.problems, r.where + ": <" + el + "> without src");
      return std::nullopt;
    }
    // Set only when the attribute is present, so art without a fit size stays distinct from art
    // given a size of 0.
    if (r.has("w")) s.fitW = r.num("w", 0);
    if (r.has("h")) s.fitH = r.num("h", 0);
  } else if (el == "rect" || el == "circle") {
    s.kind = el == "rect" ? Slot::Kind::Rect : Slot::Kind::Circle;
    s.w = r.num("w", 0);
    s.h = r.num("h", 0);
    s.r = r.num("r", 0);
    s.fill = r.colour("fill");
    s.stroke = r.colour("stroke");
    s.fillAlpha = r.num("fillalpha", 1);
    s.strokeAlpha = r.num("strokealpha", 1);
    s.strokeWidth = r.num("width", 1);
  } else if (el == "text") {
    s.kind = Slot::Kind::Text;
    s.format.font = r.text("font", "Font20");
    s.format.size = r.num("size", 12);
    s.format.color = r.colour("color").value_or(0);
    const std::string a = r.text("align", "left");
    s.format.align = a == "center" ? TextAlign::Center : a == "right" ? TextAlign::Right : TextAlign::Left;
    if (a != "left" && a != "center" && a != "right")
      Problem(r.problems, r.where + ": align=\"" + a + "\" is not left, center or right");
    s.format.leading = r.num("leading", 0);
    s.format.bold = r.flag("bold", false);
    s.w = r.num("w", 100);
    s.h = r.num("h", 100);
    const std::string as = r.text("autosize", "none");
    s.autoSize = as == "left"     ? AutoSize::Left
                 : as == "center" ? AutoSize::Center
                 : as == "right"  ? AutoSize::Right
                                  : AutoSize::None;
    if (as != "none" && as != "left" && as != "center" && as != "right")
      Problem(r.problems, r.where + ": autosize=\"" + as + "\" is not none, left, center or right");
    s.multiline = r.flag("multiline", false);
    s.wordWrap = r.flag("wrap", false);
    s.text = r.node.text().as_string();
  } else if (el == "instance") {
    s.kind = Slot::Kind::Instance;
    s.src = r.text("clip");
    if (s.src.empty()) {
      Problem(r.problems, r.where + ": <instance> without clip");
      return std::nullopt;
    }
    // Catches direct self-reference only. A loop through a second clip cannot be seen from one
    // node; the nesting bound in MakeClip limits that case.
    if (s.src == clip) {
      Problem(r.problems, r.where + ": clip \"" + s.src + "\" contains itself");
      return std::nullopt;
    }
    s.startFrame = r.count("frame", ClipSymbol::kMaxFrames);
    s.playing = r.flag("play", true);
  } else {
    Problem(r.problems, r.where + ": unknown layer <" + el + ">");
    return std::nullopt;
  }
  return s;
}

// Builds the whole timeline of one clip and does not return null. Each <frame> becomes a keyframe
// covering hold timeline frames: holds of 3 and 2 give keyOfFrame 0,0,0,1,1, with the second
// keyframe starting at frame 4. The result copies what it needs, so it does not depend on the XML
// afterwards.
std::shared_ptr<const ClipSymbol> ParseClip(pugi::xml_node node, std::vector<std::string>* problems) {
  auto sym = std::make_shared<ClipSymbol>();
  sym->name = node.attribute("name").as_string();
  const std::string where = "clip \"" + sym->name + "\"";
  Reader cr{node, where, problems};
  const double regX = cr.num("regx", 0), regY = cr.num("regy", 0);
  // Kept across frames, unlike seen below: this is what lets a later frame reuse a slot made by an
  // earlier one.
  std::map<std::string, int> slotOfKey;
  int frameNo = 1;
  for (pugi::xml_node f : node.children()) {
    if (std::string(f.name()) != "frame") {
      if (f.type() == pugi::node_element)
        Problem(problems, where + ": unknown element <" + std::string(f.name()) + ">");
      continue;
    }
    Reader fr{f, where + " frame " + std::to_string(frameNo), problems};
    Keyframe k;
    k.firstFrame = frameNo;
    k.hold = fr.count("hold", ClipSymbol::kMaxFrames);
    // frameNo - 1 frames are already used. With 107999 used, a hold of 1 still fits and a hold of
    // 2 ends the clip here, keeping the keyframes read so far.
    if (k.hold > ClipSymbol::kMaxFrames - (frameNo - 1)) {
      Problem(problems, fr.where + ": the timeline passes " + std::to_string(ClipSymbol::kMaxFrames) +
                            " frames; the rest of the clip is left out");
      break;
    }
    k.label = fr.text("label");
    k.stop = fr.flag("stop", false);
    std::map<std::string, int> seen;  // unnamed signatures on this frame
    // Mask targets are resolved after all layers are read, because a mask may name a layer further
    // down the same frame. Layers are noted by index, since k.layers can reallocate while it
    // grows.
    std::vector<std::pair<size_t, std::string>> masks;
    for (pugi::xml_node l : f.children()) {
      if (l.type() != pugi::node_element) continue;
      Reader lr{l, fr.where + " <" + std::string(l.name()) + ">", problems};
      std::optional<Slot> slot = ReadSlot(lr, sym->name);
      if (!slot) continue;
      const std::string sig = Sig(*slot);
      // Unnamed art is matched by signature and order of appearance: two equal images on a frame
      // get "#0" and "#1", and a later frame showing one of them reuses "#0". A name overrides
      // this, so a named object keeps its slot however its order changes.
      slot->key = slot->name.empty() ? sig + "#" + std::to_string(seen[sig]++) : "name:" + slot->name;
      int index;
      if (auto it = slotOfKey.find(slot->key); it != slotOfKey.end()) {
        index = it->second;
        // The slot of the earlier frame stays, so the new description is dropped, but the layer
        // still uses its own placement from this frame.
        if (!slot->name.empty() && Sig(sym->slots[index]) != sig)
          Problem(problems, lr.where + ": \"" + slot->name +
                                "\" is a different object on an earlier frame; that one is kept");
      } else {
        index = int(sym->slots.size());
        slotOfKey[slot->key] = index;
        sym->slots.push_back(*slot);
      }
      Layer layer;
      layer.slot = index;
      layer.placement = ReadPlacement(lr, regX, regY);
      if (lr.has("mask")) masks.emplace_back(k.layers.size(), lr.text("mask"));
      k.layers.push_back(layer);
    }
    for (auto& [li, target] : masks) {
      int found = -1;
      // The masking layer itself is skipped. When several layers carry the target name, the last
      // one is taken, as the loop does not stop at a match.
      for (const Layer& other : k.layers)
        if (sym->slots[other.slot].name == target && &other != &k.layers[li]) found = other.slot;
      if (found < 0)
        Problem(problems, fr.where + ": mask target \"" + target + "\" is not on the frame");
      else
        k.layers[li].masks = found;
    }
    if (!k.label.empty()) sym->labels.push_back({k.label, frameNo});
    // One entry per timeline frame held; the index is that of the keyframe pushed just below, so
    // this must run before that push.
    for (int h = 0; h < k.hold; ++h) sym->keyOfFrame.push_back(int(sym->keyframes.size()));
    frameNo += k.hold;
    sym->keyframes.push_back(std::move(k));
  }
  if (sym->keyframes.empty()) {
    // A clip without frames still has its one (empty) frame.
    sym->keyframes.push_back(Keyframe{});
    // Keeps totalFrames() at 1 or more, with a valid keyframe index for frame 1.
    sym->keyOfFrame.push_back(0);
  }
  return sym;
}

// Indexes the clips of a document and, depth first, of its includes. visiting holds the documents
// on the current include path, so it detects loops only; a document reached by two separate paths
// is read twice, and its clips are then reported as duplicates.
void LoadDocument(State& s, const std::string& name, std::set<std::string>& visiting) {
  if (visiting.count(name)) {
    Problem(&s.problems, name + " includes itself");
    return;
  }
  const auto bytes = Embedded::Find(name);
  if (!bytes) {
    Problem(&s.problems, "no document " + name);
    return;
  }
  auto doc = std::make_unique<pugi::xml_document>();
  const pugi::xml_parse_result res = doc->load_buffer(bytes->data(), bytes->size(), pugi::parse_default);
  if (!res) {
    Problem(&s.problems,
            name + " does not parse at byte " + std::to_string(res.offset) + ": " + res.description());
    return;
  }
  pugi::xml_node root = doc->child("library");
  if (!root) {
    Problem(&s.problems, name + " has no <library> element");
    return;
  }
  visiting.insert(name);
  pugi::xml_document* kept = doc.get();
  // Stored before its nodes are indexed, because the entries made below point into it.
  s.docs.push_back(std::move(doc));
  (void)kept;
  // Includes are followed where they stand, so on a name clash a clip defined above an include
  // wins over the included one, and one defined below it loses.
  for (pugi::xml_node n : root.children()) {
    if (n.type() != pugi::node_element) continue;
    const std::string el = n.name();
    if (el == "include") {
      const std::string src = n.attribute("src").as_string();
      if (src.empty())
        Problem(&s.problems, name + ": <include> without src");
      else
        LoadDocument(s, "assets/" + src, visiting);
    } else if (el == "clip") {
      const std::string cn = n.attribute("name").as_string();
      if (cn.empty()) {
        Problem(&s.problems, name + ": <clip> without name");
      } else if (s.clips.count(cn)) {
        Problem(&s.problems, name + ": clip \"" + cn + "\" is defined twice; the first is kept");
      } else {
        s.clips[cn] = Entry{n, nullptr};
        s.order.push_back(cn);
      }
    } else {
      Problem(&s.problems, name + ": unknown element <" + el + ">");
    }
  }
  // Leaving the path again lets a sibling include the same document without being taken for a
  // loop. The early returns above come before the insert, so they need no erase.
  visiting.erase(name);
}

State& Loaded() {
  State& s = S();
  if (!s.loaded) {
    // Set before loading, so a document that fails to load is not tried again on every lookup;
    // Reload clears the flag.
    s.loaded = true;
    std::set<std::string> visiting;
    LoadDocument(s, Library::kDocument, visiting);
  }
  return s;
}

}  // namespace

std::shared_ptr<const ClipSymbol> Library::Symbol(std::string_view name) {
  State& s = Loaded();
  auto it = s.clips.find(name);
  if (it == s.clips.end()) return nullptr;
  // Parsing is put off to this point, so problems inside a clip show up only once it has been
  // asked for.
  if (!it->second.symbol) it->second.symbol = ParseClip(it->second.node, &s.problems);
  return it->second.symbol;
}

// A name with only a registered class counts too, since MakeClip can build it as an empty clip.
bool Library::HasClip(std::string_view name) {
  State& s = Loaded();
  return s.clips.count(name) > 0 || s.classes.count(name) > 0;
}

// Null only when the name has neither a document clip nor a class. Past a bound the caller gets a
// plain empty clip instead, without class code or scripts, so it need not handle null there.
std::shared_ptr<Clip> Library::MakeClip(std::string_view name) {
  State& s = Loaded();
  std::shared_ptr<const ClipSymbol> sym = Symbol(name);
  auto cls = s.classes.find(name);
  if (!sym && cls == s.classes.end()) {
    DebugLog::Write("library: no clip \"" + std::string(name) + "\"");
    return nullptr;
  }
  // Only an outermost call resets the count and the message flags; calls nested in it share one
  // budget.
  if (s.makeDepth == 0) {
    s.madeInBuild = 0;
    s.toldDeep = s.toldMany = false;
  }
  if (s.makeDepth >= 32) {
    BoundProblem(s, s.toldDeep, "clips nest more than 32 deep at \"" + std::string(name) + "\"");
    return std::make_shared<Clip>();
  }
  // The count covers the whole tree, not one level: ten clips each holding ten, five levels down,
  // would pass the limit at a depth far below 32.
  if (++s.madeInBuild > kMaxClipsPerBuild) {
    // Clips that hold each other several times over grow without any deep nesting.
    BoundProblem(s, s.toldMany,
                 "a clip holds more than " + std::to_string(kMaxClipsPerBuild) + " clips; \"" +
                     std::string(name) + "\" and the rest are left empty");
    return std::make_shared<Clip>();
  }
  // A class without a document clip gets a symbol of one empty frame carrying its name, for its
  // hook to fill.
  if (!sym) {
    auto empty = std::make_shared<ClipSymbol>();
    empty->name = std::string(name);
    empty->keyframes.push_back(Keyframe{});
    empty->keyOfFrame.push_back(0);
    sym = empty;
  }
  // Raised before the clip is constructed and lowered after its scripts, so a MakeClip call from
  // any of these steps counts as nested.
  ++s.makeDepth;
  std::vector<std::pair<int, Hook>> scripts;
  if (auto sc = s.scripts.find(name); sc != s.scripts.end()) scripts = sc->second;
  auto clip = std::make_shared<Clip>(sym, std::move(scripts));
  // The class code runs before the scripts of the current frame, so those scripts can rely on what
  // it set up.
  if (cls != s.classes.end() && cls->second) cls->second(*clip);
  clip->runFrameScripts();
  --s.makeDepth;
  return clip;
}

// Names in the order they were indexed, includes at their place; names known only by a class are
// not listed.
std::vector<std::string> Library::ClipNames() { return Loaded().order; }

// Goes through S(), not Loaded(), so registering does not load the documents. A second
// registration of a name replaces the first; clips already made are not touched.
void Library::RegisterClass(std::string_view name, Hook onMake) {
  S().classes[std::string(name)] = std::move(onMake);
}

// Adds to the scripts of that name rather than replacing them. MakeClip copies the list, so clips
// made earlier do not get the new script.
void Library::RegisterFrameScript(std::string_view name, int frame, Hook fn) {
  S().scripts[std::string(name)].emplace_back(frame, std::move(fn));
}

void Library::ClearRegistrations() {
  S().classes.clear();
  S().scripts.clear();
}

// Drops what was read; the next lookup loads again. Registrations stay, and existing clips keep
// their old symbols through their shared pointers.
void Library::Reload() {
  State& s = S();
  s.loaded = false;
  s.clips.clear();
  s.order.clear();
  s.docs.clear();
  s.problems.clear();
  SvgDocument::ClearCache();
  Clip::ClearArtCache();
}

// Loads the documents if needed, but holds problems of clip contents only for clips parsed so far.
// The reference is to the live list, which later calls can grow or clear.
const std::vector<std::string>& Library::Problems() { return Loaded().problems; }

// Parses a lone <clip> without adding it to the library. The document may die on return because
// the symbol keeps no nodes.
std::shared_ptr<const ClipSymbol> Library::ParseClipText(std::string_view xml,
                                                         std::vector<std::string>* problems) {
  pugi::xml_document doc;
  const pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
  if (!res) {
    Problem(problems, std::string("clip text does not parse: ") + res.description());
    return nullptr;
  }
  pugi::xml_node n = doc.child("clip");
  if (!n) {
    Problem(problems, "clip text has no <clip> element");
    return nullptr;
  }
  return ParseClip(n, problems);
}

}  // namespace plat
