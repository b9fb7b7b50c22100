#pragma once
// What the filter tests share: a picture as the night-vision kernel makes it, and the host calls of a run
// with its plane reads and writes left out.
#include "kernels/Kernels.h"
#include "planes/ColorPlane.h"

#include <QStringList>

namespace lvtest {

inline lv::RgbPlanes nightVision(lv::RgbPlanes p) {
    lv::kern::NightVision(p.R.data(), p.G.data(), p.B.data(), p.W(), p.H());
    return p;
}

// The recorded calls without the plane setters (the progress stays).
inline QStringList around(const QStringList& calls) {
    QStringList out;
    for (const QString& c : calls)
        if (!c.startsWith("Quo_Set") || c.startsWith("Quo_SetProgress")) out << c;
    return out;
}

}  // namespace lvtest
