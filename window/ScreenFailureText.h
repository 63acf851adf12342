#pragma once
#include "platform/ScreenFailure.h"

#include <QString>

namespace zv {

// The message that tells the user why edge snapping and the loupe are off for this run.
QString screenFailureMessage(ScreenFailure why);
// The message that tells the user why the spacing mode does not start.
QString spacingFailureMessage(ScreenFailure why);

} // namespace zv
