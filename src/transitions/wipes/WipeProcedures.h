#pragma once
// The sixteen wipes: an edge crosses the picture over the range, the source on one side of it.
// To turns the range into the source by its last frame; From starts from the source on the first frame.
// The plain wipes take the range from the dialog's lists as they stood when "Apply" started and write it
// back into their arguments; the stored wipes take the first (To) or last (From) frame and a slot.
#include "run/RunSnapshot.h"

#include <QString>
#include <cstdint>

namespace lv {

void Wipe2RightTo(int32_t& first, int32_t& last, const QString& source, const RunSnapshot& dialog);
void Wipe2LeftTo(int32_t& first, int32_t& last, const QString& source, const RunSnapshot& dialog);
void Wipe2BottomTo(int32_t& first, int32_t& last, const QString& source, const RunSnapshot& dialog);
void Wipe2TopTo(int32_t& first, int32_t& last, const QString& source, const RunSnapshot& dialog);
void Wipe2RightFrom(int32_t& first, int32_t& last, const QString& source, const RunSnapshot& dialog);
void Wipe2LeftFrom(int32_t& first, int32_t& last, const QString& source, const RunSnapshot& dialog);
void Wipe2BottomFrom(int32_t& first, int32_t& last, const QString& source, const RunSnapshot& dialog);
void Wipe2TopFrom(int32_t& first, int32_t& last, const QString& source, const RunSnapshot& dialog);

void Wipe2RightToStored(int32_t& first, int16_t& slot);
void Wipe2LeftToStored(int32_t& first, int16_t& slot);
void Wipe2BottomToStored(int32_t& first, int16_t& slot);
void Wipe2TopToStored(int32_t& first, int16_t& slot);
void Wipe2RightFromStored(int32_t& last, int16_t& slot);
void Wipe2LeftFromStored(int32_t& last, int16_t& slot);
void Wipe2BottomFromStored(int32_t& last, int16_t& slot);
void Wipe2TopFromStored(int32_t& last, int16_t& slot);

}  // namespace lv
