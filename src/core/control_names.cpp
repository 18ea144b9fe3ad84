/*
 * Builds the table of controls as a constant array from core/control_table.def and answers
 * look-ups in it. Static assertions check the order of the rows and their number per kind, so a
 * table that breaks these rules does not compile. A typed name goes through findControl to a
 * ControlRef, which controlInfo turns into its row and numberedName into its numbered form.
 */
#include "core/control_names.h"

#include <algorithm>
#include <array>

namespace kalvo {

namespace {

// A text field's name is a bare identifier in the table, hence the #; the other rows bring theirs
// as a string.
constexpr ControlInfo kControls[] = {
#define KALVO_TEXT(number, name, label, meaning) {{ControlRef::Text, number}, #name, label, meaning},
#define KALVO_CHECK(number, constant, name, label, meaning) {{ControlRef::Check, number}, name, label, meaning},
#define KALVO_TRAJECTORY_CHECK(number, name, label, meaning) {{ControlRef::Check, number}, name, label, meaning},
#define KALVO_OPTION(number, constant, name, label, meaning) {{ControlRef::Option, number}, name, label, meaning},
#define KALVO_TRAJECTORY_OPTION(number, name, label, meaning) {{ControlRef::Option, number}, name, label, meaning},
#define KALVO_COMMAND(number, enumerator, name, label, meaning) {{ControlRef::Command, number}, name, label, meaning},
#include "core/control_table.def"
};

// The rows come kind by kind, each kind by rising number; the switches and the
// buttons are numbered from 1 without a gap, as many as the window has.
constexpr bool rowsInOrder() {
  const ControlInfo* previous = nullptr;
  for (const ControlInfo& c : kControls) {
    const bool sameKind = previous && previous->ref.kind == c.ref.kind;
    if (previous && previous->ref.kind > c.ref.kind) return false;
    if (sameKind && previous->ref.n >= c.ref.n) return false;
    // Text numbers may skip, the other kinds' may not: Check4 followed by Check6 fails, since 6 is
    // not 4 + 1, and each of those kinds must open with 1.
    if (c.ref.kind != ControlRef::Text && c.ref.n != (sameKind ? previous->ref.n + 1 : 1)) return false;
    previous = &c;
  }
  return true;
}
constexpr int rowsOf(ControlRef::Kind kind) {
  int rows = 0;
  for (const ControlInfo& c : kControls) rows += c.ref.kind == kind ? 1 : 0;
  return rows;
}
static_assert(rowsInOrder());
static_assert(rowsOf(ControlRef::Text) == static_cast<int>(kTextFields.size()));
// Numbering without gaps and an equal count together make the rows exactly 1 to the count, the
// range parseControlName accepts, so a ref it returns has a row.
static_assert(rowsOf(ControlRef::Check) == kCheckBoxCount);
static_assert(rowsOf(ControlRef::Option) == kOptionButtonCount);
static_assert(rowsOf(ControlRef::Command) == kButtonCount);

}  // namespace

std::span<const ControlInfo> controlTable() { return kControls; }

const ControlInfo* controlInfo(ControlRef ref) {
  auto it = std::find_if(std::begin(kControls), std::end(kControls),
                         [&](const ControlInfo& c) { return c.ref.kind == ref.kind && c.ref.n == ref.n; });
  return it == std::end(kControls) ? nullptr : &*it;
}

std::optional<ControlRef> findControl(std::string_view name) {
  // The numbered form is tried first; a word it refuses, such as "Check0", still goes on to the
  // readable names, which must match exactly, case included.
  if (auto numbered = parseControlName(name)) return numbered;
  for (const auto& c : kControls)
    if (name == c.name) return c.ref;
  return std::nullopt;
}

std::string numberedName(ControlRef ref) {
  switch (ref.kind) {
    case ControlRef::Text:
      return controlName(TextField{ref.n});
    case ControlRef::Check:
      return controlName(CheckBox{ref.n});
    case ControlRef::Option:
      return controlName(OptionButton{ref.n});
    case ControlRef::Command:
      break;
  }
  return controlName(Command{ref.n});
}

}  // namespace kalvo
