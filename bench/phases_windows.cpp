// Windows: no phases. Its start-up is measured from outside, under Wine
// (bench/wine_startup.sh), where the process's own counts are Wine's.

#include "bench/phases.h"

namespace bench {

void startPhases() {}

void phase(const char*) {}

} // namespace bench
