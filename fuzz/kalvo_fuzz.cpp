// libFuzzer entry: any input is a session at the main window.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = std::filesystem::temp_directory_path() / ("kalvo-fuzz-" + std::to_string(::getpid()));
  kalvo::fuzz::RunInput(data, size, dir);
  return 0;
}
