#pragma once
// What the frame tools' tests share: the host fixture with the program's input box answered from a queue,
// and the host's frames told apart by the colours makeAnimation gave them.
#include "support/HostFixture.h"
#include "support/InputBoxScript.h"

#include <QApplication>
#include <QStringList>
#include <memory>

namespace lvtest {

class FrameToolTest : public HostFixture {
protected:
    ~FrameToolTest() override { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    template <class Form>
    std::unique_ptr<Form> open() {
        return std::make_unique<Form>();
    }

    // The host's frames in order, each as the number of makeAnimation's frame it equals ("?" for none).
    QString sequence() const {
        QStringList out;
        const auto& m = host->model();
        for (int32_t k = 0; k < m.totalFrames(); ++k) {
            QString id = QStringLiteral("?");
            for (int i = 0; i < 25; ++i)
                if (m.frameRef(k) == animationFrame(m.width(), m.height(), i)) id = QString::number(i);
            out << id;
        }
        return out.join(' ');
    }

    InputBoxScript input;
};

}  // namespace lvtest
