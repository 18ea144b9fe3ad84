// The page's lesson view: the session's rules (session/lesson_view.h) for
// the page's script, which draws the scene and passes the pointer on.
#include "core/integration/race_end.h"
#include "page.h"

namespace kalvo {

std::string Page::lessonScene(double w, double h, double textZoom, const std::string& language) {
  m_lesson.setLanguage(language == "en" ? Language::English : Language::Russian);
  m_lesson.setTextZoom(textZoom);
  m_lesson.setSize(w, h);
  if (m_lesson.empty()) m_lesson.previewFrom(m_panel);  // before any start: the set-up's guides
  const bool over = EveryRacerArrived(model(), m_panel);
  return sceneJson(m_lesson.scene(model(), m_panel, over, m_session.arrivalNoteShown()));
}

int Page::lessonHandle(double x, double y) const {
  if (m_panel.timerOn()) return 0;
  return static_cast<int>(m_lesson.handleAt(m_session.model(), x, y));
}

void Page::lessonDrop(int handle, double x, double y) {
  const ViewTransform& v = m_lesson.transform();
  MovePointAndStart(m_panel, static_cast<LessonView::Handle>(handle), v.mx(x), v.my(y),
                    [this] { click(static_cast<int>(Command::Start)); });
}

void Page::lessonReplay(double part) {
  if (part < 0 || m_panel.timerOn()) {
    m_lesson.endReplay();
    return;
  }
  const double from = m_lesson.recordedFrom(), until = m_lesson.recordedUntil();
  m_lesson.replayAt(from + (until - from) * part);
}

}  // namespace kalvo
