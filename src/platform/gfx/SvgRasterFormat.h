#pragma once
// The pre-rasterised form of an SVG drawing, made at build time by
// tools/raster/svg_raster.cpp and embedded as "raster/<path under assets>.px":
// the drawing at scale 1, premultiplied ARGB32, compressed with a small
// run/difference code (the QOI scheme) that decodes far faster than the
// drawing renders. The header carries a hash of the SVG text it was made
// from, so a drawing that changed since (or a test's replacement) is rendered
// from its vectors instead. Shared by the generator and the runtime; no
// dependency beyond the standard library.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace plat::svgraster {

constexpr char kMagic[4] = {'T', 'V', 'P', 'X'};
constexpr uint32_t kVersion = 1;
// The largest side of a raster (pixels); a larger drawing gets none.
constexpr uint32_t kMaxSide = 16384;

struct Header {
  uint32_t width = 0, height = 0;  // pixels: ceil of the natural size
  double docW = 0, docH = 0;       // natural size of the drawing
  uint64_t svgHash = 0;
};
constexpr size_t kHeaderBytes = 4 + 4 + 4 + 4 + 8 + 8 + 8;

inline uint64_t Hash(std::string_view bytes) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The embedded name of a drawing's raster: "assets/a/b.svg" -> "raster/a/b.svg.px".
inline std::string RasterName(std::string_view svgName) {
  constexpr std::string_view kAssets = "assets/";
  if (svgName.substr(0, kAssets.size()) == kAssets) svgName.remove_prefix(kAssets.size());
  return "raster/" + std::string(svgName) + ".px";
}

namespace detail {
template <class T>
void Put(std::string& out, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  out.append(b, sizeof(T));
}
template <class T>
T Get(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}
inline uint32_t HashPx(uint32_t p) {
  const uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
  return (r * 3 + g * 5 + b * 7 + a * 11) & 63;
}
}  // namespace detail

// px: width * height pixels, row-major.
inline std::string Encode(const Header& h, const uint32_t* px) {
  using namespace detail;
  std::string out(kMagic, 4);
  Put(out, kVersion);
  Put(out, h.width);
  Put(out, h.height);
  Put(out, h.docW);
  Put(out, h.docH);
  Put(out, h.svgHash);
  uint32_t index[64] = {};
  uint32_t prev = 0;  // transparent black
  int run = 0;
  const size_t n = size_t(h.width) * h.height;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t p = px[i];
    if (p == prev) {
      if (++run == 62 || i + 1 == n) {
        out.push_back(char(0xC0 | (run - 1)));
        run = 0;
      }
      continue;
    }
    if (run > 0) {
      out.push_back(char(0xC0 | (run - 1)));
      run = 0;
    }
    const uint32_t slot = HashPx(p);
    if (index[slot] == p) {
      out.push_back(char(slot));
    } else {
      index[slot] = p;
      if ((p >> 24) == (prev >> 24)) {
        const int dr = int((p >> 16) & 255) - int((prev >> 16) & 255);
        const int dg = int((p >> 8) & 255) - int((prev >> 8) & 255);
        const int db = int(p & 255) - int(prev & 255);
        const int8_t vr = int8_t(dr), vg = int8_t(dg), vb = int8_t(db);
        const int vgr = vr - vg, vgb = vb - vg;
        if (vr > -3 && vr < 2 && vg > -3 && vg < 2 && vb > -3 && vb < 2) {
          out.push_back(char(0x40 | ((vr + 2) << 4) | ((vg + 2) << 2) | (vb + 2)));
        } else if (vgr > -9 && vgr < 8 && vg > -33 && vg < 32 && vgb > -9 && vgb < 8) {
          out.push_back(char(0x80 | (vg + 32)));
          out.push_back(char(((vgr + 8) << 4) | (vgb + 8)));
        } else {
          out.push_back(char(0xFE));
          out.push_back(char((p >> 16) & 255));
          out.push_back(char((p >> 8) & 255));
          out.push_back(char(p & 255));
        }
      } else {
        out.push_back(char(0xFF));
        out.push_back(char((p >> 16) & 255));
        out.push_back(char((p >> 8) & 255));
        out.push_back(char(p & 255));
        out.push_back(char(p >> 24));
      }
    }
    prev = p;
  }
  return out;
}

// Reads the header; false when the bytes are not a raster of this version.
inline bool ReadHeader(std::string_view bytes, Header* h) {
  using namespace detail;
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0) return false;
  const char* p = bytes.data() + 4;
  if (Get<uint32_t>(p) != kVersion) return false;
  h->width = Get<uint32_t>(p + 4);
  h->height = Get<uint32_t>(p + 8);
  h->docW = Get<double>(p + 12);
  h->docH = Get<double>(p + 20);
  h->svgHash = Get<uint64_t>(p + 28);
  // The natural size is what the drawing is measured by, so it must be the
  // one the pixels were made at.
  return h->width <= kMaxSide && h->height <= kMaxSide && std::isfinite(h->docW) && std::isfinite(h->docH) &&
         h->docW >= 0 && h->docH >= 0 && std::ceil(h->docW) == h->width && std::ceil(h->docH) == h->height;
}

// Decodes into out (width * height pixels); false on damaged data.
inline bool Decode(std::string_view bytes, const Header& h, uint32_t* out) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes.data()) + kHeaderBytes;
  const unsigned char* end = reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size();
  const size_t n = size_t(h.width) * h.height;
  uint32_t index[64] = {};
  uint32_t p = 0;
  size_t i = 0;
  while (i < n) {
    if (s >= end) return false;
    const unsigned char b = *s++;
    if (b == 0xFE || b == 0xFF) {
      const int need = b == 0xFE ? 3 : 4;
      if (end - s < need) return false;
      const uint32_t a = b == 0xFF ? s[3] : (p >> 24);
      p = (a << 24) | (uint32_t(s[0]) << 16) | (uint32_t(s[1]) << 8) | s[2];
      s += need;
    } else if ((b & 0xC0) == 0x00) {
      p = index[b];
      out[i++] = p;
      continue;
    } else if ((b & 0xC0) == 0x40) {
      const uint32_t r = (((p >> 16) & 255) + ((b >> 4) & 3) - 2) & 255;
      const uint32_t g = (((p >> 8) & 255) + ((b >> 2) & 3) - 2) & 255;
      const uint32_t bl = ((p & 255) + (b & 3) - 2) & 255;
      p = (p & 0xFF000000u) | (r << 16) | (g << 8) | bl;
    } else if ((b & 0xC0) == 0x80) {
      if (s >= end) return false;
      const int vg = int(b & 63) - 32;
      const unsigned char b2 = *s++;
      const uint32_t r = uint32_t(int((p >> 16) & 255) + vg - 8 + ((b2 >> 4) & 15)) & 255;
      const uint32_t g = uint32_t(int((p >> 8) & 255) + vg) & 255;
      const uint32_t bl = uint32_t(int(p & 255) + vg - 8 + (b2 & 15)) & 255;
      p = (p & 0xFF000000u) | (r << 16) | (g << 8) | bl;
    } else {
      size_t run = (b & 63) + 1;
      if (run > n - i) return false;
      for (; run > 0; --run) out[i++] = p;
      continue;
    }
    index[detail::HashPx(p)] = p;
    out[i++] = p;
  }
  return true;
}

}  // namespace plat::svgraster
