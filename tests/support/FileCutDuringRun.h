#pragma once
// A file damaged while a run reads it.
#include "quorvelle/HostUi.h"
#include "support/SlotFiles.h"

#include <QFile>
#include <QString>

namespace lvtest {

// Set as the host's view: at the host's first change (a run's first move or new picture, once it has opened the
// file and checked its header against its length) the file is cut down to `bytes`, so that the run's reading fails
// part-way. What the run reads first must be larger than the reader's buffer (16 KB) for the cut to be met.
class FileCutDuringRun : public quorvelle::HostView {
public:
    FileCutDuringRun(QString path, qint64 bytes) : path_(std::move(path)), bytes_(bytes) {}
    void modelChanged() override {
        if (!cut_) cut_ = QFile::resize(path_, bytes_);
    }

private:
    QString path_;
    qint64 bytes_;
    bool cut_ = false;
};

// A slot file's bytes up to the end of its frame `frames` - 1, of w x h.
inline qint64 slotBytes(int frames, int32_t w, int32_t h) { return 6 + qint64{frames} * 3 * (w + 1) * (h + 1); }

}  // namespace lvtest
