#pragma once
// The examples' Russian titles and descriptions, as the catalogue holds them.
#include <vector>

namespace kalvo {

const std::vector<const char*>& exampleTexts();

}  // namespace kalvo
