#include "quorvelle/FailureText.h"

#include <new>
#include <stdexcept>

namespace quorvelle {

QString notEnoughMemoryText() { return QStringLiteral("There is not enough memory for that."); }

QString failureText(const std::exception& e) {
    // A size beyond what a container can hold is memory that cannot be had as well.
    if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e))
        return notEnoughMemoryText();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace quorvelle
