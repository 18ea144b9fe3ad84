/*
 * Drives a window held in memory: a test sets controls, clicks buttons through ClickButton, then
 * reads back texts, messages and the data file. Building a Window hands a data folder to the panel
 * and then runs LoadWindow on model and panel. The setters return the window, so they can be
 * chained before start.
 */
#pragma once
// The main window right after opening, in memory, with its own data folder.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/memory_panel.h"
#include "core/model.h"
#include "core/print_real.h"
#include "core/program.h"
#include "core/setup/window_load.h"

namespace kalvo::testing {

inline std::filesystem::path freshDataDir() {
  static std::atomic<int> counter{0};
  // The process number separates test runs going on side by side, the counter separates windows
  // within one run.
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

struct Window {
  Model m;
  MemoryPanel p;
  explicit Window(NumberFormat fmt = {}, std::filesystem::path dir = freshDataDir())
      : p(fmt, dir, /*keepCalls=*/true), dataDir(std::move(dir)) {
    LoadWindow(m, p);
  }
  ~Window() { std::filesystem::remove_all(dataDir); }

  Window& set(int field, const std::string& text) {
    p.setText(TextField{field}, text);
    return *this;
  }
  Window& check(int box, bool on) {
    p.setChecked(CheckBox{box}, on);
    return *this;
  }
  Window& option(int o) {
    p.select(OptionButton{o});
    return *this;
  }
  void click(int button) { ClickButton(m, p, Button{button}); }
  void start() { click(1); }
  std::string text(int field) const { return p.text(TextField{field}); }
  std::string dataFile() const { return readFile(p.dataFilePath()); }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> out;
    for (const auto& msg : p.messages()) out.push_back(msg.text);
    return out;
  }

  // Must stay declared after p: members are built in declaration order, and p has to get dir
  // before it is moved in here.
  std::filesystem::path dataDir;
};

}  // namespace kalvo::testing
