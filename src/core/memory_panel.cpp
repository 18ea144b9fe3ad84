#include "core/memory_panel.h"

namespace kalvo {

MemoryPanel::MemoryPanel(NumberFormat fmt, std::filesystem::path dataDir, bool keepCalls)
    : m_fmt(fmt), m_dataDir(std::move(dataDir)), m_picture1(keepCalls), m_picture2(keepCalls) {
  for (int n : kTextFields) m_texts[n] = "";
  for (int n = 1; n <= kCheckBoxCount; ++n) m_checks[n] = false;
  for (int n = 1; n <= kOptionButtonCount; ++n) m_options[n] = false;
}

std::string MemoryPanel::text(TextField t) const {
  auto it = m_texts.find(t.n);
  return it == m_texts.end() ? std::string() : it->second;
}

void MemoryPanel::setText(TextField t, std::string_view text) { m_texts[t.n] = std::string(text); }

bool MemoryPanel::checked(CheckBox c) const {
  auto it = m_checks.find(c.n);
  return it != m_checks.end() && it->second;
}

void MemoryPanel::setChecked(CheckBox c, bool on) { m_checks[c.n] = on; }

bool MemoryPanel::selected(OptionButton o) const {
  auto it = m_options.find(o.n);
  return it != m_options.end() && it->second;
}

void MemoryPanel::select(OptionButton o) {
  for (int n : frameOf(o).options)
    if (n != 0) m_options[n] = false;
  m_options[o.n] = true;
}

void MemoryPanel::message(std::string_view text) { m_messages.push_back({std::string(text), false, true}); }

bool MemoryPanel::ask(std::string_view text) {
  bool yes = true;
  if (!m_answers.empty()) {
    yes = m_answers.front();
    m_answers.pop_front();
  }
  m_messages.push_back({std::string(text), true, yes});
  return yes;
}

void MemoryPanel::queueAnswers(std::vector<bool> answers) {
  for (bool a : answers) m_answers.push_back(a);
}

}  // namespace kalvo
