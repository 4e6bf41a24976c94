/*
 * Serves files from the built-in table, with a map of overrides consulted first. Find returns
 * views, not copies, so clearing or replacing an override invalidates views of its content.
 */
#include "platform/base/Embedded.h"

#include <algorithm>
#include <map>

#include "platform/base/EmbeddedTable.h"

namespace plat {
namespace {

// An entry without content hides the file, which differs from having no entry, where the table
// decides.
struct OverrideEntry {
  std::optional<std::string> content;
};

// The transparent comparison lets Find search by string_view without building a string.
std::map<std::string, OverrideEntry, std::less<>>& Overrides() {
  static std::map<std::string, OverrideEntry, std::less<>> overrides;
  return overrides;
}

}  // namespace

std::optional<std::string_view> Embedded::Find(std::string_view name) {
  auto& ov = Overrides();
  if (auto it = ov.find(name); it != ov.end()) {
    if (!it->second.content) return std::nullopt;
    return std::string_view(*it->second.content);
  }
  for (std::size_t i = 0; i < kEmbeddedCount; ++i) {
    const EmbeddedEntry& e = kEmbeddedEntries[i];
    if (name == e.name) {
      return std::string_view(reinterpret_cast<const char*>(e.begin),
                              static_cast<std::size_t>(e.end - e.begin));
    }
  }
  return std::nullopt;
}

std::vector<std::string_view> Embedded::List(std::string_view prefix) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < kEmbeddedCount; ++i) {
    std::string_view n = kEmbeddedEntries[i].name;
    if (n.starts_with(prefix)) out.push_back(n);
  }
  for (const auto& [n, e] : Overrides()) {
    std::string_view v = n;
    // An override of a file already listed from the table must not add its name twice.
    if (v.starts_with(prefix) && e.content && std::find(out.begin(), out.end(), v) == out.end()) {
      out.push_back(v);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

void Embedded::Override(std::string_view name, std::optional<std::string> content) {
  Overrides()[std::string(name)] = OverrideEntry{std::move(content)};
}

void Embedded::ClearOverrides() { Overrides().clear(); }

}  // namespace plat
