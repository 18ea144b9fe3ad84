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
struct TextField { int n; };
// Check boxes: CheckBox{17} is "Check17".
struct CheckBox { int n; };
// Option buttons: OptionButton{5} is "Option5".
struct OptionButton { int n; };
// Push buttons: Button{1} is "Command1".
struct Button { int n; };

inline constexpr std::array<int, 77> kTextFields = {
    1,  2,  3,  4,  5,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
    22, 23, 24, 25, 26, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
    44, 45, 46, 47, 48, 49, 50, 51, 54, 55, 57, 60, 61, 62, 63, 64, 65, 66, 67, 68,
    69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85};
inline constexpr int kCheckBoxCount = 21;     // Check1..Check21
inline constexpr int kOptionButtonCount = 19;  // Option1..Option19
inline constexpr int kButtonCount = 12;        // Command1..Command12

// Each option button belongs to one frame; selecting it deselects the others there.
struct OptionFrame {
  const char* name;
  std::array<int, 5> options;  // 0 = unused slot
};
inline constexpr std::array<OptionFrame, 7> kOptionFrames = {{
    {"Frame2", {1, 2, 3, 4, 7}},    // selected trajectory
    {"Frame3", {5, 6, 0, 0, 0}},    // plane / sphere
    {"Frame4", {8, 9, 0, 0, 0}},    // integral by time / by path
    {"Frame5", {10, 11, 0, 0, 0}},  // degree 1 / 2
    {"Frame6", {12, 13, 14, 15, 0}},  // arrival condition
    {"Frame7", {16, 17, 0, 0, 0}},  // const / var
    {"Frame8", {18, 19, 0, 0, 0}},  // sign of the degree
}};

bool isTextField(int n);
const OptionFrame& frameOf(OptionButton o);

std::string controlName(TextField t);
std::string controlName(CheckBox c);
std::string controlName(OptionButton o);
std::string controlName(Button b);

// A parsed control name such as "Text29", "Check17", "Option5", "Command1".
struct ControlRef {
  enum Kind { Text, Check, Option, Command } kind;
  int n;
};
std::optional<ControlRef> parseControlName(std::string_view name);

}  // namespace kalvo
