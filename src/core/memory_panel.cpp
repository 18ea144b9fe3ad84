#include "core/memory_panel.h"

#include <stdexcept>

namespace kalvo {

namespace {

// The panel has exactly the window's controls; any other number is a slip of the
// program, as it is for the window.
template <class Array>
auto& control(Array& a, int n) {
  if (n < 1 || static_cast<size_t>(n) >= a.size()) throw std::out_of_range("no such control");
  return a[static_cast<size_t>(n)];
}

}  // namespace

MemoryPanel::MemoryPanel(NumberFormat fmt, DataSink* data, bool keepCalls)
    : m_fmt(fmt), m_data(data), m_picture1(keepCalls), m_picture2(keepCalls) {}

DataSink& MemoryPanel::dataSink() {
  // A panel with no data file: its groups go nowhere.
  class Nowhere final : public DataSink {
   public:
    DataAppendResult append(std::string_view, DataGroup) override { return {}; }
  };
  static Nowhere nowhere;
  return m_data ? *m_data : nowhere;
}

MemoryPanel::Field& MemoryPanel::field(TextField t) const { return control(m_fields, t.n); }

std::string MemoryPanel::text(TextField t) const {
  Field& f = field(t);
  if (f.numberOnly) {
    f.text = formatNumber(f.number, m_fmt);
    f.numberOnly = false;
  }
  return f.text;
}

void MemoryPanel::setText(TextField t, std::string_view text) {
  Field& f = field(t);
  if (t.n == kEndAngleField.n) m_endAngle.reset();
  f.text.assign(text);
  f.numberOnly = false;
  f.read.reset();
}

void MemoryPanel::setNumber(TextField t, double v) {
  Field& f = field(t);
  if (t.n == kEndAngleField.n) m_endAngle.reset();
  f.number = v;
  f.numberOnly = true;
  f.read.reset();
}

// The number of the text, which is the written number only when its 15-digit
// form gives it back.
double MemoryPanel::number(TextField t) const {
  Field& f = field(t);
  if (!f.read) f.read = readNumber(text(t), m_fmt);
  return *f.read;
}

// The angle's text is kept at the first read-out over it: one formatting a run.
void MemoryPanel::setYReadout(double v) {
  std::optional<std::string> angle = m_endAngle ? std::move(m_endAngle) : text(kEndAngleField);
  setNumber(kEndAngleField, v);
  m_endAngle = std::move(angle);
}

void MemoryPanel::setNumberFormat(NumberFormat fmt) {
  auto rewrite = [&](std::string& text) {
    if (!parseNumber(text, m_fmt)) return;
    for (char& c : text)
      if (c == m_fmt.decimal || (m_fmt.pointToo && c == '.')) c = fmt.decimal;
  };
  for (Field& f : m_fields)
    if (!f.numberOnly) rewrite(f.text);
  if (m_endAngle) rewrite(*m_endAngle);
  m_fmt = fmt;
}

std::string MemoryPanel::endAngleText() const { return m_endAngle ? *m_endAngle : text(kEndAngleField); }

bool MemoryPanel::checked(CheckBox c) const { return control(m_checks, c.n); }

void MemoryPanel::setChecked(CheckBox c, bool on) { control(m_checks, c.n) = on; }

bool MemoryPanel::selected(OptionButton o) const { return control(m_options, o.n); }

void MemoryPanel::select(OptionButton o) {
  bool& chosen = control(m_options, o.n);
  for (OptionButton other : frameOf(o).options)
    if (other.n != 0) m_options[static_cast<size_t>(other.n)] = false;
  chosen = true;
}

void MemoryPanel::message(const kalvo::Message& m) { m_messages.push_back({messageText(m), false, true, m.id}); }

bool MemoryPanel::ask(const kalvo::Message& m) {
  bool yes = true;
  if (!m_answers.empty()) {
    yes = m_answers.front();
    m_answers.pop_front();
  }
  m_messages.push_back({messageText(m), true, yes, m.id});
  return yes;
}

void MemoryPanel::queueAnswers(std::vector<bool> answers) {
  for (bool a : answers) m_answers.push_back(a);
}

}  // namespace kalvo
