#pragma once
// An experiment in memory: the main window as it opens (LoadWindow defaults),
// fields and switches set by the test, then a real start and steps through the
// program's own buttons. Used by the tests and by bench/.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/memory_panel.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/print_real.h"
#include "core/program.h"
#include "core/setup/window_fixture.h"
#include "core/setup/window_load.h"

namespace kalvo::testing {

struct Scenario {
  Model m;
  MemoryPanel p;
  std::filesystem::path dataDir;

  // keepCalls records every drawing call (tests of drawing); benchmarks leave it
  // off so that memory stays bounded over millions of steps.
  explicit Scenario(bool keepCalls = false, std::filesystem::path dir = freshDataDir())
      : p(NumberFormat{}, dir, keepCalls), dataDir(std::move(dir)) {
    LoadWindow(m, p);
  }
  ~Scenario() {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  Scenario& set(int field, const std::string& text) {
    p.setText(TextField{field}, text);
    return *this;
  }
  Scenario& set(int field, double v) { return set(field, formatNumber(v, p.numberFormat())); }
  Scenario& check(int box, bool on) {
    p.setChecked(CheckBox{box}, on);
    return *this;
  }
  Scenario& option(int o) {
    p.select(OptionButton{o});
    return *this;
  }
  // Switches on exactly the given trajectories of "траектория" (1..5).
  Scenario& only(std::initializer_list<int> trajectories) {
    for (int i = 1; i <= 5; ++i) p.setChecked(CheckBox{i}, false);
    for (int i : trajectories) p.setChecked(CheckBox{i}, true);
    return *this;
  }

  void click(int button) { ClickButton(m, p, Button{button}); }
  // "Начать    эксперимент".
  void start() { click(1); }
  // n presses of "Сделать 1 шаг решения".
  void step(int n = 1) {
    for (int k = 0; k < n; ++k) click(10);
  }
  // n ticks of Timer1 (each one a step while stepping is on).
  void tick(int n = 1) {
    for (int k = 0; k < n; ++k) TimerTick(m, p);
  }

  std::string text(int field) const { return p.text(TextField{field}); }
  std::filesystem::path dataFile() const { return p.dataFilePath(); }
  std::string dataFileText() const { return readFile(p.dataFilePath()); }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& msg : p.messages()) out.push_back(msg.text);
    return out;
  }
};

}  // namespace kalvo::testing
