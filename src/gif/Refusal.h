#pragma once
// The sentences of the guards that weigh a reading before it is made, shared by the GIF guard and the guard of
// pictures read through Qt's image reader: what the file is and needs, and why that is not there.
#include "gif/FreeMemory.h"

#include <QString>
#include <cstdint>

namespace lv {

// "a.gif is 65535 x 65535 pixels, larger than the 32766 x 32766 the host holds."; empty when it is not larger.
QString sizeRefusal(const QString& fileName, int64_t width, int64_t height, int32_t largestWidth,
                    int32_t largestHeight);
// "5403.1 GB", "16.1 MB" or "13.9 KB": a small figure does not read as none.
QString memoryAmount(uint64_t bytes);
// "a.png is 7000 x 7000 pixels, which needs 352.3 MB of memory; " and the memory free now that falls short of it,
// `what` being the file's pixels (and frames); empty when the need fits.
QString memoryRefusal(const QString& fileName, const QString& what, uint64_t need, const FreeMemory& free);
// The same for a reading let through whose memory then could not be had after all.
QString memoryRanOut(const QString& fileName, const QString& what, uint64_t need);

}  // namespace lv
