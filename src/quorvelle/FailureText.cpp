#include "quorvelle/FailureText.h"

#include <new>

namespace quorvelle {

QString notEnoughMemoryText() { return QStringLiteral("There is not enough memory for that."); }

QString failureText(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return notEnoughMemoryText();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace quorvelle
