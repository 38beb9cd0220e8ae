#include "app/startup.h"

namespace startup {

// Windows' heap gives large blocks back to the system as they are freed.
void prepareProcess() {}

} // namespace startup
