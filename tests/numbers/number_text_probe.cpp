// Doubles to text and back through the model's own conversions, over many
// values: test-numbers.sh builds this with the native compiler and with
// emscripten and compares the two outputs, so that the wasm build's conversions
// (musl's strtod and printf in place of from_chars and to_chars) are shown to
// give the same digits and the same bits, also where the kalvo-batch cases never
// go: every binade, subnormals, ties of the last digit kept, texts of seventeen
// digits and more.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/numtext.h"

namespace {

uint64_t next(uint64_t& state) {  // splitmix64: the same sequence everywhere
  uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t bitsOf(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

}  // namespace

int main() {
  using kalvo::NumberFormat;
  const NumberFormat point{'.'}, comma{','};
  uint64_t state = 22;
  for (int i = 0; i < 200000; ++i) {
    double v;
    uint64_t bits = next(state);
    std::memcpy(&v, &bits, sizeof v);
    if (v != v || v - v != 0) continue;  // NaN and infinities: the model never stores them
    const int digits = 1 + static_cast<int>(next(state) % 17);
    std::string text = kalvo::formatNumber(v, i % 2 ? comma : point, digits);
    auto back = kalvo::parseNumber(text, i % 2 ? comma : point);
    std::printf("%s %016llx\n", text.c_str(), back ? static_cast<unsigned long long>(bitsOf(*back)) : 0ULL);
  }
  // Decimal texts as typed: up to 25 digits, exponents across the whole range.
  for (int i = 0; i < 200000; ++i) {
    std::string text = next(state) % 2 ? "-" : "";
    const int n = 1 + static_cast<int>(next(state) % 25);
    for (int k = 0; k < n; ++k) {
      text += static_cast<char>('0' + next(state) % 10);
      if (k == 0) text += '.';
    }
    text += "E" + std::to_string(static_cast<int>(next(state) % 680) - 345);
    auto v = kalvo::parseNumber(text, point);
    std::printf("%s %s\n", text.c_str(), v ? kalvo::formatNumber(*v, point, 17).c_str() : "-");
  }
  // Halfway cases of the digit kept: k + 1/2 units of the last digit, exact in binary.
  for (int e = -20; e <= 20; ++e)
    for (int k = 0; k < 64; ++k) {
      const double v = (2 * k + 1) * 0.5 * (e < 0 ? 1.0 / (1 << -e) : double(1 << e));
      for (int digits = 1; digits <= 17; ++digits) std::printf("%s\n", kalvo::formatNumber(v, point, digits).c_str());
    }
  return 0;
}
