#pragma once
// Every control of the main window under a name a person can type: the model item
// it feeds where there is one ("Xk", "C1", "Kj1"), otherwise a short word
// ("cycloid", "dataFile", "start"). The table also holds the window's label and
// what the control holds or does, with its unit: the fields' tooltips, and the
// runner's list of controls. The rows are core/control_table.def's, from which
// controls.h also makes the controls' named constants.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/controls.h"

namespace kalvo {

struct ControlInfo {
  ControlRef ref;
  const char* name;     // readable ASCII name
  const char* label;    // the window's label or caption
  const char* meaning;  // what it holds or does, with the unit
};

// Every text field, check box, option and button, in that order, each kind by number.
std::span<const ControlInfo> controlTable();
const ControlInfo* controlInfo(ControlRef ref);
// The numbered name ("Text19") or the readable one ("Xk"); nothing for any other word.
std::optional<ControlRef> findControl(std::string_view name);
// "Text19", "Check6", "Option5", "Command1".
std::string numberedName(ControlRef ref);

}  // namespace kalvo
