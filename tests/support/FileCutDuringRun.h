#pragma once
// A slot file damaged while a run reads it.
#include "quorvelle/HostUi.h"
#include "support/SlotFiles.h"

#include <QFile>
#include <QString>

namespace lvtest {

// Set as the host's view: at the host's first change (a run's first move, once it has opened the slot and checked
// its header against its length) the slot file is cut down to its header and `frames` frames of w x h, so that the
// run's reading fails part-way. The frames must be larger than the reader's buffer (16 KB) for the cut to be met.
class SlotCutDuringRun : public quorvelle::HostView {
public:
    SlotCutDuringRun(const QString& tempDir, int slot, int frames, int32_t w, int32_t h)
        : path_(slotPath(tempDir, slot)), bytes_(6 + qint64{frames} * 3 * (w + 1) * (h + 1)) {}
    void modelChanged() override {
        if (!cut_) cut_ = QFile::resize(path_, bytes_);
    }

private:
    QString path_;
    qint64 bytes_;
    bool cut_ = false;
};

}  // namespace lvtest
