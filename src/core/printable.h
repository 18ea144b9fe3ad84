#pragma once
// Names that come from outside (file names, keys of a set-up file) shown on a
// terminal: control characters (a newline, an escape sequence) and bytes that are
// not UTF-8 would start new lines or drive the terminal, so they are shown as
// \n, \r, \t or \xNN; the rest, Cyrillic too, stays as it is.
#include <string>
#include <string_view>

namespace kalvo {

std::string printable(std::string_view text);

}  // namespace kalvo
