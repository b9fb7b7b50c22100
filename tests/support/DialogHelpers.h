#pragma once
// Reading and driving a dialog's combo boxes in tests.
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace lvtest {

// The entries of a list, in order.
inline QStringList entries(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
}

// "from" .. "to", as a frame list shows them.
inline QStringList numbers(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << QString::number(i);
    return out;
}

// Chooses an entry by its text, as the user would; fails the test where the list lacks it.
inline void choose(QComboBox* list, const QString& text) {
    const int i = list->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    list->setCurrentIndex(i);
}

// A click of the left button in the middle of w, posted as the window system delivers one.
inline void postClick(QWidget* w) {
    const QPointF at = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(at);
    QCoreApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// Makes a shown window the active one, through the platform as a user's click on it would.
inline void activate(QWidget* window) {
    window->activateWindow();
    QApplication::processEvents();
}

// The widget the Tab key moves to from w: the next in the focus chain that takes focus by Tab.
inline QWidget* nextByTab(QWidget* w) {
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
}

// Sets a dialog's frame range by list position.
template <class Dialog>
void range(Dialog& d, int first, int last) {
    d.cboFrameStart->setCurrentIndex(first);
    d.cboFrameEnd->setCurrentIndex(last);
}

// Readies an "Apply" as a refusal test meets it: the source chosen, then both frame lists emptied or the range
// set (start < 0 leaves the lists as they are), and "Save Undo" ticked so that a refusal can show it wrote none.
template <class Dialog>
void readyApply(Dialog& d, const QString& source, bool emptyLists, int start, int end) {
    choose(d.sourceList, source);
    if (emptyLists) {
        d.cboFrameStart->clear();
        d.cboFrameEnd->clear();
    } else if (start >= 0) {
        range(d, start, end);
    }
    d.chkUndoSave->setChecked(true);
}

}  // namespace lvtest
