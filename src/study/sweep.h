#pragma once
// What a parameter study varies and what it reports: swept fields (arithmetic
// series of texts), the cartesian product of them (the last sweep varying
// fastest) and the columns read after each run.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/message_table.h"
#include "core/numtext.h"

namespace kalvo {

// One swept field: the texts FROM, FROM+STEP, … up to TO, as typed into TextN.
struct Sweep {
  int field = 0;     // TextN
  std::string name;  // as given ("Text19", "Xk"); empty: TextN
  double from = 0;
  double step = 1;
  int64_t count = 1;  // number of values, TO included when reached within rounding
  NumberFormat format;

  // The k-th value (k from 0) and its text, formatted as the field shows numbers.
  // Made on demand, so that a sweep of any length costs no memory.
  double value(int64_t k) const { return from + static_cast<double>(k) * step; }
  std::string text(int64_t k) const { return formatNumber(value(k), format); }
};

// An axis as a study's form or --sweep gives it: the field swept and the texts
// typed for "от", "до" and "шаг" or "число точек". N points from A to B are the
// step (B − A) / (N − 1): the same values as --sweep with that step.
struct AxisTexts {
  enum Spacing { Step, Points };
  int field = 0;  // TextN
  std::string from, to, spacing;
  Spacing by = Step;
};

// Why an axis's texts make no values.
struct AxisRefusal {
  enum Reason {
    NotANumber,      // a text is empty or does not convert
    WrongStep,       // a step of 0, or one leading away from "до"
    PointsNotWhole,  // the number of points is not a whole number from 1 to the most
    TooMany,         // the step gives more values than the most
  };
  Reason reason = NotANumber;
  int box = 0;       // of NotANumber, into kAxisBoxes: 0 "от", 1 "до", 2 "шаг", 3 "число точек"
  int64_t most = 0;  // the most values allowed
};

// The values of an axis, read in `typed` and written in `written`: FROM,
// FROM + STEP, … while TO is not passed (TO counts when reached within rounding),
// or the N points from FROM to TO. The one rule of every study: kalvo-batch
// --sweep, the window's and the page's. At most `most` values.
std::variant<Sweep, AxisRefusal> buildAxis(const AxisTexts& axis, NumberFormat typed, NumberFormat written,
                                           int64_t most);

// A refusal as the study's forms say it: its message (core/message_table.h)
// with the field's label, the box's name or the most.
Message axisMessage(const AxisRefusal& refusal, int field);

// The names of the boxes the messages speak of.
inline constexpr const char* kAxisBoxes[] = {"от", "до", "шаг", "число точек"};

// More combinations than this are refused: at a few microseconds each, a billion
// already take hours on a whole machine; beyond it is surely a typing error.
constexpr int64_t kMaxCombinations = 1000000000;

// "Text19=4:12:2" → the texts 4, 6, 8, 10, 12; nothing with a one-line reason
// when it is unusable (not a TextN, not three numbers, a step of 0 or the wrong
// way, more than kMaxCombinations values).
std::optional<Sweep> parseSweep(const std::string& arg, NumberFormat fmt, std::string& why);

// The number of combinations of the sweeps (1 for none); nothing with the reason
// when the product exceeds kMaxCombinations (it is computed without overflow).
std::optional<int64_t> combinationCount(const std::vector<Sweep>& sweeps, std::string& why);

// The swept texts of combination k (0 ≤ k < combinationCount), in sweep order.
std::vector<std::string> combinationTexts(const std::vector<Sweep>& sweeps, int64_t k);

// One column of a study: a field's text after the run, the messages shown (joined
// by " | "), or a model item (an array item with its 1-based index, "Tk[2]").
struct Column {
  enum Kind { Field, Messages, Item } kind = Item;
  std::string name;  // as given, also the CSV heading
  int field = 0;
  std::string item;
  int index = 0;  // 1-based index of an array item, 0 for a single value
};

// "Text61,Tk[2],messages" → the columns; nothing with the reason for an unknown one.
std::optional<std::vector<Column>> parseColumns(const std::string& list, std::string& why);

}  // namespace kalvo
