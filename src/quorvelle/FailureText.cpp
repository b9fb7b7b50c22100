#include "quorvelle/FailureText.h"

#include <new>
#include <stdexcept>

namespace quorvelle {

QString notEnoughMemoryText() { return QStringLiteral("There is not enough memory for that."); }

bool isMemoryFailure(const std::exception& e) {
    // A size beyond what a container can hold is memory that cannot be had as well.
    return dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e);
}

QString failureText(const std::exception& e) {
    return isMemoryFailure(e) ? notEnoughMemoryText() : QString::fromLocal8Bit(e.what());
}

}  // namespace quorvelle
