#include "support/ResidentMemory.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace torvane {
namespace {

// The value of a "Name:  1234 kB" line of /proc/self/status, in bytes.
int64_t StatusBytes(const char* name) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  const std::size_t len = std::strlen(name);
  char line[256];
  long long kb = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, name, len) == 0 && line[len] == ':') {
      if (std::sscanf(line + len + 1, "%lld", &kb) != 1) kb = 0;
      break;
    }
  }
  std::fclose(f);
  return static_cast<int64_t>(kb) * 1024;
}

}  // namespace

int64_t ResidentMemory::Now() {
  // statm's second field: resident pages (VmRSS), cheap enough for every tick.
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long long pages = 0, resident = 0;
  if (std::fscanf(f, "%lld %lld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return static_cast<int64_t>(resident) * ::sysconf(_SC_PAGESIZE);
}
int64_t ResidentMemory::Peak() { return StatusBytes("VmHWM"); }

}  // namespace torvane
