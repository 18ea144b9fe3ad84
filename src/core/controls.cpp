/*
 * Turns controls into their names and such names back into a ControlRef, and finds the frame an
 * option button belongs to. Parsing accepts only controls that exist, while controlName formats
 * whatever number it is given.
 */
#include "core/controls.h"

#include <algorithm>
#include <charconv>

namespace kalvo {

bool isTextField(int n) { return std::find(kTextFields.begin(), kTextFields.end(), n) != kTextFields.end(); }

const OptionFrame& frameOf(OptionButton o) {
  for (const auto& f : kOptionFrames)
    if (std::find(f.options.begin(), f.options.end(), o) != f.options.end()) return f;
  // A button of no frame gets the first one, Frame2; number 0 does not come this far, since it
  // equals the unused slots and finds Frame3.
  return kOptionFrames.front();
}

std::string controlName(TextField t) { return "Text" + std::to_string(t.n); }
std::string controlName(CheckBox c) { return "Check" + std::to_string(c.n); }
std::string controlName(OptionButton o) { return "Option" + std::to_string(o.n); }
std::string controlName(Command c) { return "Command" + std::to_string(static_cast<int>(c)); }

std::optional<ControlRef> parseControlName(std::string_view name) {
  struct Prefix {
    std::string_view text;
    ControlRef::Kind kind;
  };
  constexpr Prefix prefixes[] = {{"Text", ControlRef::Text},
                                 {"Check", ControlRef::Check},
                                 {"Option", ControlRef::Option},
                                 {"Command", ControlRef::Command}};
  for (const auto& p : prefixes) {
    if (!name.starts_with(p.text)) continue;
    std::string_view digits = name.substr(p.text.size());
    // A leading zero is refused so that each control has a single spelling: "Check6" parses,
    // "Check06" does not.
    if (digits.empty() || digits.front() == '0') return std::nullopt;
    int n = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // "Check6x" fails because ptr stops at the x, a number too large for int fails by ec;
    // "Check-3" passes here as -3 and is refused by the range test below.
    if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
    bool exists = false;
    switch (p.kind) {
      case ControlRef::Text:
        exists = isTextField(n);
        break;
      case ControlRef::Check:
        exists = n >= 1 && n <= kCheckBoxCount;
        break;
      case ControlRef::Option:
        exists = n >= 1 && n <= kOptionButtonCount && n != 0;
        break;
      case ControlRef::Command:
        exists = n >= 1 && n <= kButtonCount;
        break;
    }
    if (!exists) return std::nullopt;
    return ControlRef{p.kind, n};
  }
  return std::nullopt;
}

}  // namespace kalvo
