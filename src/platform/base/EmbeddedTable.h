#pragma once
// The table the build generates from data/ and assets/ (see cmake/Embed.cmake).
#include <cstddef>

namespace plat {

struct EmbeddedEntry {
  const char* name;
  const unsigned char* begin;
  const unsigned char* end;  // one past the last byte; a NUL follows
};

extern const EmbeddedEntry kEmbeddedEntries[];
extern const std::size_t kEmbeddedCount;

}  // namespace plat
