#pragma once

#include <QSize>

namespace bench {

// The empty reference windows' size: the title screen's, whose first paint
// and round they stand beside.
inline constexpr QSize referenceWindowSize{1084, 762};

} // namespace bench
