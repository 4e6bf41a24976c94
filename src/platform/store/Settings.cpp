/*
 * Serves name/value settings from an embedded XML document. The first lookup parses it into a
 * cached list that later lookups search in order, until Reload drops the list. A failed read is
 * cached as an empty list, so it is reported once, not on each lookup.
 */
#include "platform/store/Settings.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <pugixml.hpp>

#include "platform/base/DebugLog.h"
#include "platform/base/Embedded.h"

namespace plat {
namespace {

constexpr const char* kDocument = "data/settings.xml";

std::optional<std::vector<std::pair<std::string, std::string>>>& Cache() {
  static std::optional<std::vector<std::pair<std::string, std::string>>> cache;
  return cache;
}

std::vector<std::pair<std::string, std::string>> Read() {
  std::vector<std::pair<std::string, std::string>> out;
  const std::optional<std::string_view> text = Embedded::Find(kDocument);
  if (!text) {
    DebugLog::Write("settings: data/settings.xml is missing; every setting is empty");
    return out;
  }
  pugi::xml_document doc;
  const pugi::xml_parse_result r = doc.load_buffer(text->data(), text->size());
  if (!r) {
    const std::string msg = std::string("settings: data/settings.xml does not parse (") + r.description() +
                            " at byte " + std::to_string(r.offset) + "); every setting is empty";
    DebugLog::Write(msg);
    std::fprintf(stderr, "torvane: %s\n", msg.c_str());
    return out;
  }
  // The strings are copied because doc is destroyed on return. A missing attribute reads as "".
  for (pugi::xml_node s : doc.child("settings").children("setting")) {
    out.emplace_back(s.attribute("name").value(), s.attribute("value").value());
  }
  return out;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& Settings::All() {
  if (!Cache()) Cache() = Read();
  return *Cache();
}

// Invalidates the reference All() returned; Get hands out copies, which stay valid.
void Settings::Reload() { Cache().reset(); }

std::string Settings::Get(std::string_view name) {
  for (const auto& [n, v] : All()) {
    if (n == name) return v;
  }
  return {};
}

int64_t Settings::GetInt(std::string_view name, int64_t def) {
  const std::string v = Get(name);
  int64_t out = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // The whole text must be the number: "-5" gives -5, while "12a", " 12", "+12" and values beyond
  // 64 bits give def.
  if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return def;
  return out;
}

}  // namespace plat
