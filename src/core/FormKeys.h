#pragma once
// The keys every form answers as a dialog does: Escape presses its "Done" (or "Cancel"), and Tab walks its
// controls in an order a user can follow.
#include <QAbstractButton>
#include <QWidget>
#include <vector>

namespace lv {

// Escape pressed anywhere in the window (an open list takes it first, to close itself) presses `done` while
// that button is shown and enabled.
void escapePresses(QWidget& window, QAbstractButton& done);

// The window's controls that Tab reaches: `first` in its order, then every other in reading order, by rows
// from the top and each row from the left. A row is what lies level with the topmost control not yet placed:
// a control joins it when its middle lies within that control's height. The first of them takes the focus when
// the window opens, unless a control was given it.
void setFocusOrder(QWidget& window, const std::vector<QWidget*>& first = {});

}  // namespace lv
