/*
 * Turns the texts of a study's request into sweeps and columns, and counts through the
 * combinations. buildAxis makes a Sweep or a refusal with its reason, which axisMessage words for
 * the forms and parseSweep for the command line. combinationCount bounds the product of the
 * counts, and combinationTexts splits a combination's number into one text per sweep. parseColumns
 * settles what is read after each run. The functions that take `why` write it only when they
 * return nothing.
 */
#include "study/sweep.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <type_traits>

#include "core/control_names.h"
#include "core/model.h"
#include "core/model_items.h"
#include "study/study_quantities.h"

namespace kalvo {

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string item;
  std::stringstream ss(s);
  while (std::getline(ss, item, sep)) parts.push_back(item);
  // getline gives no item after a final separator, so "4:12:" would make two parts. The added
  // empty part makes three, and its empty text is then refused as a number.
  if (!s.empty() && s.back() == sep) parts.push_back("");
  return parts;
}

}  // namespace

std::variant<Sweep, AxisRefusal> buildAxis(const AxisTexts& axis, NumberFormat typed, NumberFormat written,
                                           int64_t most) {
  const bool byPoints = axis.by == AxisTexts::Points;
  const std::string* texts[] = {&axis.from, &axis.to, &axis.spacing};
  double v[3];
  for (int k = 0; k < 3; ++k) {
    auto parsed = parseNumber(*texts[k], typed);
    // The third text has two captions: box 2 for a step, box 3 for a number of points.
    if (!parsed) return AxisRefusal{AxisRefusal::NotANumber, k == 2 && byPoints ? 3 : k, most};
    v[k] = *parsed;
  }
  const double from = v[0], to = v[1];
  Sweep s{axis.field, {}, from, 0, 1, written};
  if (byPoints) {
    // Written as a negated range test so that NaN is refused too; the cast below needs a value
    // already known to be in range.
    if (!(v[2] >= 1 && v[2] <= static_cast<double>(most)) || v[2] != std::floor(v[2]))
      return AxisRefusal{AxisRefusal::PointsNotWhole, 0, most};
    s.count = static_cast<int64_t>(v[2]);
    // Five points from 4 to 12 give the step 8 / 4 = 2. A single point has no interval, and 0
    // avoids dividing by zero.
    s.step = s.count > 1 ? (to - from) / static_cast<double>(s.count - 1) : 0;
    return s;
  }
  const double step = v[2];
  // FROM equal to TO makes the product 0 and passes with either sign of the step, giving one
  // value.
  if (step == 0 || (to - from) * step < 0) return AxisRefusal{AxisRefusal::WrongStep, 0, most};
  // From 0 to 0.3 by 0.1 the quotient is just below 3, and floor alone would drop 0.3; the small
  // addition gives 3 + 1 = 4 values.
  const double count = std::floor((to - from) / step + 1e-9) + 1;  // TO counts when reached within rounding
  // Must come before the cast to int64_t; the negated form also refuses NaN.
  if (!(count <= static_cast<double>(most))) return AxisRefusal{AxisRefusal::TooMany, 0, most};
  // Below one only when (TO − FROM)·STEP underflowed to 0 on the wrong way.
  if (count < 1) return AxisRefusal{AxisRefusal::WrongStep, 0, most};
  s.step = step;
  s.count = static_cast<int64_t>(count);
  return s;
}

Message axisMessage(const AxisRefusal& refusal, int field) {
  const StudyField* f = findStudyField(field);
  std::string label = f ? f->label : controlName(TextField{field});
  switch (refusal.reason) {
    case AxisRefusal::NotANumber:
      return {MessageId::AxisNotANumber, {label, kAxisBoxes[refusal.box]}};
    case AxisRefusal::WrongStep:
      return {MessageId::AxisWrongStep, {label}};
    case AxisRefusal::PointsNotWhole:
      return {MessageId::AxisPointsNotWhole, {label, std::to_string(refusal.most)}};
    case AxisRefusal::TooMany:
      break;
  }
  return {MessageId::AxisTooMany, {label, std::to_string(refusal.most)}};
}

namespace {

// The fields the program writes and no run reads: the read-outs of a body's
// values, the guide values a start computes (R2, K3, R4), the time, the travel
// times and the indicators. Text41 (the cycloid's end angle before a start) and
// Dfi (the angle search's precision) are read as well and can be swept.
bool writtenByTheRun(int n) {
  if (n == field::R2.n || n == field::K3.n || n == field::R4.n) return true;
  // Goes by number: a field numbered between these two is refused for sweeping unless it is
  // excepted here.
  if (n >= field::outX.n && n <= field::outEj1.n) return n != field::X40.n && n != field::fiK2.n && n != field::Dfi.n;
  return n >= field::T.n && n <= field::IndTpU5.n;
}

}  // namespace

std::optional<Sweep> parseSweep(const std::string& arg, NumberFormat fmt, std::string& why) {
  auto eq = arg.find('=');
  auto ref = findControl(arg.substr(0, eq));
  if (eq == std::string::npos || !ref || ref->kind != ControlRef::Text) {
    why = "--sweep '" + arg + "': expected FIELD=FROM:TO:STEP, FIELD a text field (TextN or its name, as Xk)";
    return std::nullopt;
  }
  if (writtenByTheRun(ref->n)) {
    why = "--sweep '" + arg + "': " + arg.substr(0, eq) +
          " is a read-out, which the run writes and never reads: a swept value would not reach the model";
    return std::nullopt;
  }
  // The numbers are read with '.' whatever fmt is; fmt only sets how the values are written. A
  // wrong number of parts becomes a NotANumber refusal, so it shares the message below.
  auto parts = split(arg.substr(eq + 1), ':');
  auto built = parts.size() == 3
                   ? buildAxis({ref->n, parts[0], parts[1], parts[2], AxisTexts::Step}, {'.'}, fmt, kMaxCombinations)
                   : AxisRefusal{AxisRefusal::NotANumber, 0, kMaxCombinations};
  if (auto* s = std::get_if<Sweep>(&built)) {
    s->name = arg.substr(0, eq);
    return *s;
  }
  switch (std::get<AxisRefusal>(built).reason) {
    // PointsNotWhole arises only with Points spacing, and the call above asks for Step.
    case AxisRefusal::NotANumber:
    case AxisRefusal::PointsNotWhole:
      why = "--sweep '" + arg + "': FROM, TO and STEP must be numbers (with '.')";
      break;
    case AxisRefusal::WrongStep:
      why = "--sweep '" + arg + "': STEP must be non-zero and lead from FROM towards TO";
      break;
    case AxisRefusal::TooMany:
      why = "--sweep '" + arg + "': more than a billion values";
      break;
  }
  return std::nullopt;
}

std::optional<int64_t> combinationCount(const std::vector<Sweep>& sweeps, std::string& why) {
  int64_t total = 1;
  for (const auto& s : sweeps) {
    // total·count > max ⇔ total > max / count (integer division, both positive).
    if (s.count < 1 || total > kMaxCombinations / s.count) {
      why = "--sweep: more than a billion combinations";
      return std::nullopt;
    }
    // Cannot overflow, since the test above keeps the product within kMaxCombinations: a total of
    // 40000 with a count of 30000 is refused, as 1000000000 / 30000 is 33333.
    total *= s.count;
  }
  return total;
}

std::vector<std::string> combinationTexts(const std::vector<Sweep>& sweeps, int64_t k) {
  std::vector<std::string> texts(sweeps.size());
  // Takes k apart from the last sweep, the fastest, to the first. With counts 5 and 3, k = 7 gives
  // 7 % 3 = 1 for the second sweep and 7 / 3 = 2 for the first.
  for (size_t s = sweeps.size(); s-- > 0;) {
    texts[s] = sweeps[s].text(k % sweeps[s].count);
    k /= sweeps[s].count;
  }
  return texts;
}

std::optional<std::vector<Column>> parseColumns(const std::string& list, std::string& why) {
  std::vector<Column> cols;
  // Serves only to look up the item names and array sizes; no experiment runs on it.
  Model probe;
  for (const std::string& name : split(list, ',')) {
    Column c{Column::Item, name, 0, {}, 0};
    if (name == "messages") {
      c.kind = Column::Messages;
    } else if (auto ref = parseControlName(name); ref && ref->kind == ControlRef::Text) {
      c.kind = Column::Field;
      c.field = ref->n;
    } else {
      auto open = name.find('[');
      c.item = name.substr(0, open);
      if (open != std::string::npos) {
        // Digits only, all of them: "Tk[2abc]", "Tk[ 2]" and a number beyond int are no index.
        const std::string_view digits = std::string_view(name).substr(open + 1);
        int index = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        const bool closed = !digits.empty() && digits.back() == ']' && end == digits.data() + digits.size() - 1;
        // -1 marks a bad index and 0 the absence of a bracket, so "Tk[0]" is refused rather than
        // taken for a single value.
        c.index = ec == std::errc() && closed && index > 0 ? index : -1;
      }
      bool found = false, valid = false;
      visitModelItems(probe, [&](const char* itemName, const auto& item) {
        if (c.item != itemName) return;
        found = true;
        // The branch is chosen at compile time because a plain number has no size(). For arrays
        // the index runs from 1 to size() - 1, as element 0 is not offered.
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(item)>>) {
          valid = c.index == 0;
        } else {
          valid = c.index >= 1 && c.index < static_cast<int>(item.size());
        }
      });
      // A field's readable name, unless it is a model item's too ("m1", "T"): the
      // model item then, as before the names existed.
      auto named = found ? std::nullopt : findControl(name);
      if (named && named->kind == ControlRef::Text) {
        c = Column{Column::Field, name, named->n, {}, 0};
      } else if (!found || !valid) {
        why = found ? "--columns: '" + name + "' needs a valid index (arrays) or none (single values)"
                    : "--columns: unknown column '" + name + "'";
        return std::nullopt;
      }
    }
    cols.push_back(c);
  }
  if (cols.empty() || list.empty()) {
    why = "--columns: no columns given";
    return std::nullopt;
  }
  return cols;
}

}  // namespace kalvo
