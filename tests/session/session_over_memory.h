#pragma once
// A session over a panel in memory, as the window and the page hold theirs.
#include <filesystem>

#include "core/memory_panel.h"
#include "core/setup/window_load.h"
#include "io/data_file.h"
#include "session/session.h"
#include "test_folder.h"

namespace kalvo {

// A session over a panel in memory, as the window and the page hold theirs,
// on a clock that each reading moves on by a millisecond: at "максимум" a
// tick makes a dozen steps, whatever the machine.
struct SessionOverMemory {
  SessionOverMemory()
      : dir(testing::freshTestFolder("kalvo-session-")),
        session([t = 0.0]() mutable { return t += 1e-3; }),
        dataFile(dir / "kalvo.dat"),
        panel(NumberFormat{','}, &dataFile) {
    session.attach(panel, view, oscillogram);
    panel.setRunListeners([this] { session.runStarted(); }, [this] { session.readoutsWritten(); });
    LoadWindow(session.model(), panel);
    session.setPace(Tempo::Pace::Maximum);
  }
  SessionOverMemory(const SessionOverMemory&) = delete;
  SessionOverMemory& operator=(const SessionOverMemory&) = delete;
  ~SessionOverMemory() { std::filesystem::remove_all(dir); }

  // Ticks until stepping stops or `ticks` have run; the number of pauses at
  // the arrival among them.
  int run(int ticks = 100000) {
    int pauses = 0;
    for (int k = 0; k < ticks && panel.timerOn(); ++k) pauses += session.tick() ? 1 : 0;
    return pauses;
  }

  std::filesystem::path dir;
  Session session;
  DataFileSink dataFile;
  MemoryPanel panel;
  RunDrawing view{panel.picture1()}, oscillogram{panel.picture2()};
  const Model& model() const { return session.model(); }
};

}  // namespace kalvo
