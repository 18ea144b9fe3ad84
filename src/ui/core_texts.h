#pragma once
// The core's Russian texts the window translates, as the catalogue holds them.
#include <vector>

namespace kalvo {

const std::vector<const char*>& coreTexts();

}  // namespace kalvo
