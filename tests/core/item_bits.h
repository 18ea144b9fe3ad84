#pragma once
// Every item of the model and the integrator as its bits, under its name: two
// runs compare equal only when they agree to the last bit, and a failure names
// the item.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model_items.h"

namespace kalvo::testing {

inline std::vector<std::string> itemBits(const Model& m, const IntegratorState& rk = {}) {
  std::vector<std::string> out;
  visitModelAndIntegratorItems(m, rk, [&](const char* name, const auto& item) {
    std::string text = name;
    auto add = [&](double v) { text += " " + std::to_string(std::bit_cast<uint64_t>(v)); };
    if constexpr (requires { item.size(); }) {
      for (const auto& x : item) add(static_cast<double>(x));
    } else {
      add(static_cast<double>(item));
    }
    out.push_back(text);
  });
  return out;
}

}  // namespace kalvo::testing
