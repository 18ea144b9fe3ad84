#include "batch/batch.h"
namespace kalvo {
int RunBatch(const std::vector<std::string>&, std::ostream&, std::ostream&) { return 0; }
}  // namespace kalvo
