#pragma once
// An experiment in memory: the main window as it opens (LoadWindow defaults),
// with a data folder of its own whose kalvo.dat is written as the programs write
// it (io/data_file.h), fields and switches set by the test, then a real start and
// steps through the program's own buttons and timer. Used by the tests and by
// bench/.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "core/memory_panel.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/print_real.h"
#include "core/program.h"
#include "core/setup/window_load.h"
#include "io/data_file.h"

namespace kalvo::testing {

// An empty folder of its own under the temporary folder, for one panel's kalvo.dat.
inline std::filesystem::path freshDataDir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("kalvo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Scenario {
  Model m;
  IntegratorState rk;  // the last step's integrator values
  DataFileSink data;   // kalvo.dat in dataDir
  MemoryPanel p;
  std::filesystem::path dataDir;

  // The pictures count every drawing call; keepCalls also records them, for tests
  // that look at what was drawn (p.picture1().calls() is empty without it).
  // Benchmarks leave it off so that memory stays bounded over millions of steps.
  explicit Scenario(bool keepCalls = false, std::filesystem::path dir = freshDataDir())
      : Scenario(NumberFormat{}, std::move(dir), keepCalls) {}
  // A window in another locale's number format (the decimal comma).
  explicit Scenario(NumberFormat fmt, std::filesystem::path dir = freshDataDir(), bool keepCalls = false)
      : data(dir / "kalvo.dat"), p(fmt, &data, keepCalls), dataDir(std::move(dir)) {
    LoadWindow(m, p);
  }
  ~Scenario() {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  Scenario& set(TextField field, const std::string& text) {
    p.setText(field, text);
    return *this;
  }
  Scenario& set(TextField field, double v) { return set(field, formatNumber(v, p.numberFormat())); }
  Scenario& check(CheckBox box, bool on) {
    p.setChecked(box, on);
    return *this;
  }
  Scenario& option(OptionButton o) {
    p.select(o);
    return *this;
  }
  // Switches on exactly the given trajectories of "траектория" (1..5).
  Scenario& only(std::initializer_list<int> trajectories) {
    for (int i = 1; i <= 5; ++i) p.setChecked(trajectoryOn(i), false);
    for (int i : trajectories) p.setChecked(trajectoryOn(i), true);
    return *this;
  }

  void click(Command button) { ClickButton(m, rk, p, button); }
  // "Начать    эксперимент".
  void start() { click(Command::Start); }
  // n presses of "Сделать 1 шаг решения".
  void step(int n = 1) {
    for (int k = 0; k < n; ++k) click(Command::OneStep);
  }
  // n ticks of Timer1 (each one a step while stepping is on).
  void tick(int n = 1) {
    for (int k = 0; k < n; ++k) TimerTick(m, rk, p);
  }

  std::string text(TextField field) const { return p.text(field); }
  std::filesystem::path dataFile() const { return data.path(); }
  std::string dataFileText() const { return readFile(data.path()); }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& msg : p.messages()) out.push_back(msg.text);
    return out;
  }
};

}  // namespace kalvo::testing
