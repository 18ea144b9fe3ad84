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
};
// Check boxes: CheckBox{17} is "Check17".
struct CheckBox {
  int n;
};
// Option buttons: OptionButton{5} is "Option5".
struct OptionButton {
  int n;
};
// Push buttons: Button{1} is "Command1".
struct Button {
  int n;
};

inline constexpr std::array<int, 77> kTextFields = {
    1,  2,  3,  4,  5,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 29,
    30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 54, 55, 57, 60,
    61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85};
inline constexpr int kCheckBoxCount = 21;      // Check1..Check21
inline constexpr int kOptionButtonCount = 19;  // Option1..Option19
inline constexpr int kButtonCount = 12;        // Command1..Command12

// Each option button belongs to one frame; selecting it deselects the others there.
struct OptionFrame {
  const char* name;
  std::array<int, 5> options;  // 0 = unused slot
};
inline constexpr std::array<OptionFrame, 7> kOptionFrames = {{
    {"Frame2", {1, 2, 3, 4, 7}},      // selected trajectory
    {"Frame3", {5, 6, 0, 0, 0}},      // plane / sphere
    {"Frame4", {8, 9, 0, 0, 0}},      // integral by time / by path
    {"Frame5", {10, 11, 0, 0, 0}},    // degree 1 / 2
    {"Frame6", {12, 13, 14, 15, 0}},  // arrival condition
    {"Frame7", {16, 17, 0, 0, 0}},    // const / var
    {"Frame8", {18, 19, 0, 0, 0}},    // sign of the degree
}};

// ---- the switches the model reads, by their captions ----

// Frame1 "траектория": "1-прямая" … "5-нет", trajectory i = 1..5 takes part.
constexpr CheckBox trajectoryOn(int i) { return CheckBox{i}; }
inline constexpr CheckBox kDataFile{6};         // "File": records in the data file
inline constexpr CheckBox kCycloidEndAngle{7};  // cycloid with the end angle fiK2 given
// Beside the indicator headings "m1 * V", "T -- U", "T", "T + U": the average
// instead of the integral, and the oscillogram channel of that indicator.
inline constexpr CheckBox kIndicatorMV{8};
inline constexpr CheckBox kIndicatorTmU{9};
inline constexpr CheckBox kIndicatorT{10};
inline constexpr CheckBox kIndicatorTpU{11};
inline constexpr CheckBox kArcCentreGiven{12};   // arc with the centre abscissa X40 given
inline constexpr CheckBox kRotatedParabola{13};  // parabola Y = Y30 + K3·(X30 − X)²
inline constexpr CheckBox kAutoDn{14};           // layer indices by the law with Dn
inline constexpr CheckBox kAutoPn{15};           // rays go on without asking
inline constexpr CheckBox kArrivalXY{16};        // "X,Y": arrival position in two read-outs
inline constexpr CheckBox kMass3{17};            // "m3, q3"
// Oscillogram channels, in front of the read-out rows "X", "VX", "FX", "Fm".
inline constexpr CheckBox kChannelXY{18};
inline constexpr CheckBox kChannelV{19};
inline constexpr CheckBox kChannelF{20};
inline constexpr CheckBox kChannelFmFq{21};

// Frame2: the trajectory i = 1..5 whose values the read-outs and the oscillogram
// show ("1-прямая" … "4-дуга", then "5-" as Option7).
constexpr OptionButton trajectoryShown(int i) { return OptionButton{i == 5 ? 7 : i}; }
inline constexpr OptionButton kPlaneField{5};   // Frame3 "Поле": "плоское"
inline constexpr OptionButton kSphereField{6};  //                "сфера"
inline constexpr OptionButton kOverPath{9};     // Frame4 "Интеграл": "путь" (else "время")
inline constexpr OptionButton kDegree1{10};     // Frame5 "Степень": "1"
inline constexpr OptionButton kDegree2{11};     //                   "2"
// Frame6 "Tmax ": the arrival condition.
inline constexpr OptionButton kArrivalXAbove{12};  // "X>Xk"
inline constexpr OptionButton kArrivalXBelow{13};  // "X<Xk"
inline constexpr OptionButton kArrivalYAbove{14};  // "Y>Yk"
inline constexpr OptionButton kConstLaw{16};       // Frame7 "Поле": "const"
inline constexpr OptionButton kVarLaw{17};         //                "var"
inline constexpr OptionButton kGrowing{18};        // Frame8: "+", the force grows with distance
inline constexpr OptionButton kFalling{19};        //         "--", it falls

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
