#pragma once
// The block every run puts on the user's input, with the painting it still lets through: see RunHold.
#include "quorvelle/RunHold.h"

namespace lv {

using InputBlock = quorvelle::RunHold;

}  // namespace lv
