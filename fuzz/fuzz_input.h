#pragma once
// Turns arbitrary bytes into what a user could do with the main window — field
// texts, switch states, button clicks, timer ticks, answers to the questions — and
// runs it on the model core through the window-free panel.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kalvo::fuzz {

struct Outcome {
  long steps = 0;
  long messages = 0;
  std::string dataFile;  // what the data file holds afterwards
};

// Runs the input against a fresh window whose data file lies in dataDir (emptied
// first). Throws std::logic_error when the data file ever holds anything but whole
// CR LF lines or loses earlier content.
Outcome RunInput(const uint8_t* data, size_t size, const std::filesystem::path& dataDir);

}  // namespace kalvo::fuzz
