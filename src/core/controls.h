#pragma once
// Control names of the main window. The same names are the objectName of the
// widgets, so a window finds a control by the name the core asks for.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kalvo {

// Text fields: TextField{29} is "Text29".
struct TextField {
  int n;
  friend constexpr bool operator==(TextField, TextField) = default;
};
// Check boxes: CheckBox{17} is "Check17".
struct CheckBox {
  int n;
  friend constexpr bool operator==(CheckBox, CheckBox) = default;
};
// Option buttons: OptionButton{5} is "Option5".
struct OptionButton {
  int n;
  friend constexpr bool operator==(OptionButton, OptionButton) = default;
};

// The text fields by the item they feed or the value they show, as the control
// table names them (core/control_table.def): field::Xk is Text19, field::Mx
// Text29, field::outVX the read-out "VX".
namespace field {
#define KALVO_TEXT(number, name, label, meaning) inline constexpr TextField name{number};
#include "core/control_table.def"
}  // namespace field

// The push buttons by their captions: Command::Start is "Command1",
// "Начать    эксперимент".
enum class Command {
#define KALVO_COMMAND(number, enumerator, name, label, meaning) enumerator = number,
#include "core/control_table.def"
};

// The numbers of the text fields, rising; the numbers between them have no field.
inline constexpr std::array kTextFields = {
#define KALVO_TEXT(number, name, label, meaning) number,
#include "core/control_table.def"
};
inline constexpr int kCheckBoxCount = 21;      // Check1..Check21
inline constexpr int kOptionButtonCount = 19;  // Option1..Option19
inline constexpr int kButtonCount = 12;        // Command1..Command12

// ---- the switches the model reads, by their captions (core/control_table.def) ----

// Frame1 "траектория": "1-прямая" … "5-нет", trajectory i = 1..5 takes part.
constexpr CheckBox trajectoryOn(int i) { return CheckBox{i}; }
#define KALVO_CHECK(number, constant, name, label, meaning) inline constexpr CheckBox constant{number};
#include "core/control_table.def"

// Frame2: the trajectory i = 1..5 whose values the read-outs and the oscillogram
// show ("1-прямая" … "4-дуга", then "5-" as Option7).
constexpr OptionButton trajectoryShown(int i) { return OptionButton{i == 5 ? 7 : i}; }
#define KALVO_OPTION(number, constant, name, label, meaning) inline constexpr OptionButton constant{number};
#include "core/control_table.def"

// Each option button belongs to one frame; selecting it deselects the others there.
struct OptionFrame {
  const char* name;
  std::array<OptionButton, 5> options;  // OptionButton{0}: an unused slot
};
inline constexpr std::array<OptionFrame, 7> kOptionFrames = {{
    {"Frame2", {trajectoryShown(1), trajectoryShown(2), trajectoryShown(3), trajectoryShown(4), trajectoryShown(5)}},
    {"Frame3", {kPlaneField, kSphereField}},
    {"Frame4", {kOverTime, kOverPath}},
    {"Frame5", {kDegree1, kDegree2}},
    {"Frame6", {kArrivalXAbove, kArrivalXBelow, kArrivalYAbove, kArrivalYBelow}},
    {"Frame7", {kConstLaw, kVarLaw}},
    {"Frame8", {kGrowing, kFalling}},
}};

bool isTextField(int n);
const OptionFrame& frameOf(OptionButton o);

std::string controlName(TextField t);
std::string controlName(CheckBox c);
std::string controlName(OptionButton o);
std::string controlName(Command c);

// A parsed control name such as "Text29", "Check17", "Option5", "Command1".
struct ControlRef {
  enum Kind { Text, Check, Option, Command } kind;
  int n;
};
std::optional<ControlRef> parseControlName(std::string_view name);

}  // namespace kalvo
