#include "core/InputBlock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

namespace lv {

namespace {

constexpr QEvent::Type kUserInput[] = {
    QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::Wheel,
    QEvent::KeyPress,         QEvent::KeyRelease,         QEvent::ShortcutOverride,    QEvent::Shortcut,
    QEvent::ContextMenu,
};

bool isUserInput(QEvent::Type type) {
    for (QEvent::Type t : kUserInput)
        if (t == type) return true;
    return false;
}

class Dropper : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        // A box that the run itself opens (a message, a question) still takes its answer; the box's modality
        // keeps the other windows from it.
        return isUserInput(e->type()) && !QGuiApplication::modalWindow();
    }
};

int depth = 0;
Dropper* dropper = nullptr;

}  // namespace

InputBlock::InputBlock() {
    if (depth++ > 0 || !QCoreApplication::instance()) return;
    dropper = new Dropper;
    QCoreApplication::instance()->installEventFilter(dropper);
}

InputBlock::~InputBlock() {
    if (--depth > 0 || !dropper) return;
    // What was queued while the run held the thread (the window system's input, posted events) is delivered
    // now, into the dropper. Timers and sockets wait for the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    QCoreApplication::instance()->removeEventFilter(dropper);
    delete dropper;
    dropper = nullptr;
}

}  // namespace lv
