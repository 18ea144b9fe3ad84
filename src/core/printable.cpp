#include "core/printable.h"

#include <cstdio>

namespace kalvo {

namespace {

// The length of the well-formed UTF-8 sequence at s[i] (1 to 4), 0 when the
// bytes there are not one.
size_t utf8Length(std::string_view s, size_t i) {
  auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = at(i);
  size_t n = b < 0x80 ? 1 : b >= 0xc2 && b <= 0xdf ? 2 : b >= 0xe0 && b <= 0xef ? 3 : b >= 0xf0 && b <= 0xf4 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((at(i + k) & 0xc0) != 0x80) return 0;
  // Overlong forms, surrogates and code points beyond U+10FFFF.
  if ((b == 0xe0 && at(i + 1) < 0xa0) || (b == 0xed && at(i + 1) > 0x9f) || (b == 0xf0 && at(i + 1) < 0x90) ||
      (b == 0xf4 && at(i + 1) > 0x8f))
    return 0;
  return n;
}

void escapeByte(std::string& out, unsigned char b) {
  char buf[5];
  std::snprintf(buf, sizeof buf, "\\x%02x", b);
  out += buf;
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    size_t n = utf8Length(text, i);
    // C1 controls (U+0080…U+009F) are terminal commands as much as ESC is.
    bool c1 = n == 2 && b == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
    if (n == 1 && b >= 0x20 && b != 0x7f)
      out += text[i];
    else if (b == '\n')
      out += "\\n";
    else if (b == '\r')
      out += "\\r";
    else if (b == '\t')
      out += "\\t";
    else if (n > 1 && !c1)
      out.append(text.substr(i, n));
    else {
      for (size_t k = 0; k < (n == 0 ? 1 : n); ++k) escapeByte(out, static_cast<unsigned char>(text[i + k]));
    }
    i += n == 0 ? 1 : n;
  }
  return out;
}

}  // namespace kalvo
