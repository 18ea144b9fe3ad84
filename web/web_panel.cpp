#include "web_panel.h"

#include <utility>

#include "io/english_texts.h"

namespace kalvo {

WebPanel::WebPanel(NumberFormat fmt, std::filesystem::path dataDir, Hooks hooks)
    : m_state(fmt), m_data(dataDir / "kalvo.dat"), m_hooks(std::move(hooks)) {}

void WebPanel::setLanguage(Language language) {
  m_language = language;
  m_state.setNumberFormat(language == Language::English ? NumberFormat{'.'} : NumberFormat{',', true});
}

void WebPanel::message(const Message& m) { say(m_language == Language::English ? englishMessage(m) : messageText(m)); }

// A message said by an earlier run of the same operation is not said again.
// The page's own messages are Russian as written; in English the catalogue's.
void WebPanel::say(std::string text) {
  if (m_said++ < m_saidBefore) return;
  m_messages.push_back(m_language == Language::English ? englishText(text) : std::move(text));
}

bool WebPanel::ask(const Message& m) {
  if (m_asked < m_answers.size()) return m_answers[m_asked++];
  m_question = m_language == Language::English ? englishMessage(m) : messageText(m);
  m_saidBefore = m_said;
  m_drawn1 = m_canvas1.callsMade();
  m_drawn2 = m_canvas2.callsMade();
  throw Unanswered{};
}

void WebPanel::beginAsking() { askAgain({}); }

void WebPanel::askAgain(std::vector<bool> answers) {
  if (answers.empty()) m_saidBefore = m_drawn1 = m_drawn2 = 0;
  m_answers = std::move(answers);
  m_asked = 0;
  m_said = 0;
  m_question.clear();
  m_canvas1.skipCalls(m_drawn1);
  m_canvas2.skipCalls(m_drawn2);
}

}  // namespace kalvo
