#pragma once

#include <QString>

namespace assets::detail {

// Adds one font file to the application's fonts and checks it holds the family we rely on.
// Throws std::runtime_error naming the file otherwise.
void loadFont(const QString& resource, const QString& family);

} // namespace assets::detail
