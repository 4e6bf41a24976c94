/*
 * Decoding goes through Next, which DecodeInto and Decode call until the index reaches the end;
 * encoding goes through Append, which Encode calls per code point.
 */
#pragma once
// UTF-8 to code points and back. Malformed bytes read as U+FFFD.
#include <string>
#include <string_view>

namespace plat::utf8 {

// The code point starting at s[i]; moves i past it.
inline char32_t Next(std::string_view s, size_t& i) {
  // Needs i < s.size(), since the lead byte is read unchecked.
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // n counts the continuation bytes the lead byte calls for, or is -1 when it cannot start a
  // sequence: 0xE2 >> 4 is 14, so n is 2.
  const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  char32_t cp = n <= 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
  bool ok = n >= 0;
  for (int k = 1; ok && k <= n; ++k) {
    if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 2) {
      ok = false;
    } else {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
  }
  // Skips only one byte, so the following ones get a fresh reading: C3 41 gives U+FFFD, then 'A'.
  if (!ok) {
    ++i;
    return 0xFFFD;
  }
  i += n + 1;
  return cp;
}

// Decodes into out, reusing its capacity.
inline void DecodeInto(std::string_view s, std::u32string& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) out.push_back(Next(s, i));
}

inline std::u32string Decode(std::string_view s) {
  std::u32string out;
  // Each code point takes at least one byte, so this is enough room.
  out.reserve(s.size());
  DecodeInto(s, out);
  return out;
}

// U+20AC takes the three-byte branch and becomes E2 82 AC.
inline void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

inline std::string Encode(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) Append(out, c);
  return out;
}

}  // namespace plat::utf8
