#pragma once
// A study in the background: the engine's workers on every core, at a lower
// priority than the window so that its own experiment keeps its pace; the records
// handed over to the window's thread in combination order.
#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "study/window_study.h"

namespace kalvo {

class StudyRunner : public QObject {
  Q_OBJECT

 public:
  explicit StudyRunner(QObject* parent = nullptr);
  // Cancels a running study and waits for its workers.
  ~StudyRunner() override;

  // Starts the study; jobs 0 is one worker per core. Not while one runs.
  void start(const WindowStudy& study, int jobs = 0);
  // Asks the study to stop: the experiments under way end at their next step and
  // are dropped, the finished ones have been or will be handed over.
  void cancel();
  bool running() const { return m_thread.joinable(); }

  // The records finished since the last call, in order.
  std::vector<StudyRecord> takeRecords();

 signals:
  void recordsReady();  // takeRecords has something
  // The study has ended; error is empty unless it failed as a whole.
  void finished(bool cancelled, const QString& error);

 private:
  void deliver(StudyRecord&& r);
  void join();

  std::thread m_thread;
  std::atomic<bool> m_cancel{false};
  std::mutex m_mutex;
  std::vector<StudyRecord> m_pending;
  bool m_posted = false;
};

}  // namespace kalvo
