#include "ui/study_runner.h"

#include <QMetaObject>

#include <exception>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace kalvo {

namespace {

// The workers yield to the window's thread: its 1 ms timer wakes it often and
// briefly, and it must not wait behind a worker for its turn on a core (at the
// same priority, a study on every core costs the main window's experiment a
// tenth to a fifth of its steps). A lower priority, not the idle class: that
// would leave the study only what the other programs of a busy machine do not
// want.
void yieldToWindow() {
#ifdef __linux__
  thread_local bool lowered = false;
  if (lowered) return;
  lowered = true;
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace

StudyRunner::StudyRunner(QObject* parent) : QObject(parent) {}

StudyRunner::~StudyRunner() {
  cancel();
  join();
}

void StudyRunner::join() {
  if (m_thread.joinable()) m_thread.join();
}

void StudyRunner::cancel() { m_cancel = true; }

void StudyRunner::start(const WindowStudy& study, int jobs) {
  join();
  m_cancel = false;
  {
    std::lock_guard lock(m_mutex);
    m_pending.clear();
    m_posted = false;
  }
  m_thread = std::thread([this, study, jobs] {
    auto cancelled = [this] { return m_cancel.load(); };
    StudyPlan plan = windowStudyPlan(study, cancelled);
    plan.run = [run = plan.run](Model& m, MemoryPanel& p) {
      yieldToWindow();
      run(m, p);
    };
    StudyControl control;
    control.jobs = jobs;
    control.cancel = cancelled;
    bool wasCancelled = false;
    QString error;
    try {
      wasCancelled = runStudy(plan, control, [this](StudyPoint&& point) {
                       deliver(studyRecord(std::move(point)));
                       return true;
                     }).cancelled;
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    }
    QMetaObject::invokeMethod(
        this,
        [this, wasCancelled, error] {
          join();
          emit finished(wasCancelled, error);
        },
        Qt::QueuedConnection);
  });
}

// One notice per batch of records: a fast study does not flood the window's
// event queue with one event per experiment.
void StudyRunner::deliver(StudyRecord&& r) {
  std::lock_guard lock(m_mutex);
  m_pending.push_back(std::move(r));
  if (m_posted) return;
  m_posted = true;
  QMetaObject::invokeMethod(
      this, [this] { emit recordsReady(); }, Qt::QueuedConnection);
}

std::vector<StudyRecord> StudyRunner::takeRecords() {
  std::lock_guard lock(m_mutex);
  m_posted = false;
  return std::exchange(m_pending, {});
}

}  // namespace kalvo
