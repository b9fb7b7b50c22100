#pragma once
// The dispatch: what a double-click on an effect entry (or a menu item) does, as a row keyed by the entry's
// text. The rows stand in the panel's table (PanelTable.h); a text that matches no row does nothing.
#include "core/FormHost.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace lv {

class Mainfrm;

enum class Condition {
    None,
    FrameTest,  // refused with "Must have animation in memory!" while the host has no frames
    Question,   // runs unless the answer to the row's question is 2
};

struct DispatchRow {
    QString entry = {};
    Condition condition = Condition::None;
    QString question = {};
    std::function<QWidget*()> open = {};           // shows the dialog; the panel then hides
    std::function<void(QWidget&)> afterShow = {};  // after showing, before the panel hides; effect entries only
    std::function<void(Mainfrm&)> run = {};        // a direct action; the panel stays shown
};

// Shows Form's one live instance, modeless and without owner, where the panel stands.
template <class Form>
DispatchRow dialogRow(const QString& entry, Condition condition = Condition::None,
                      void (Form::*afterShow)() = nullptr) {
    return {.entry = entry,
            .condition = condition,
            .open =
                [] {
                    Form& f = openForm<Form>();
                    placeAtPanel(f);
                    f.show();
                    return static_cast<QWidget*>(&f);
                },
            .afterShow = afterShow ? [afterShow](QWidget& w) { (static_cast<Form&>(w).*afterShow)(); }
                                   : std::function<void(QWidget&)>()};
}

inline DispatchRow actionRow(const QString& entry, std::function<void(Mainfrm&)> run,
                             Condition condition = Condition::None, const QString& question = {}) {
    return {.entry = entry, .condition = condition, .question = question, .run = std::move(run)};
}

inline DispatchRow actionRow(const QString& entry, void (*run)(), Condition condition = Condition::None,
                             const QString& question = {}) {
    return actionRow(entry, [run](Mainfrm&) { run(); }, condition, question);
}

// The questions of the direct actions.
inline const QString kAskFrameToAlpha =
    QStringLiteral("\nOverwrite Alpha Channel with Current Frame?\n\nWarning: This cannot be undone.");
inline const QString kAskSwapToAlpha =
    QStringLiteral("\nOverwrite Alpha Channel with Swap Buffer?\n\nWarning: This cannot be undone.");
inline const QString kAskOverwriteBuffer = QStringLiteral("\nThis will overwrite the current buffer!\n\nProceed?");

// The menu item "Open AnimGif" has a row of its own under this key, which no effect entry carries.
inline const QString kOpenAnimGifMenu = QStringLiteral("Open AnimGif");

// The row of an entry of the panel's table, or the menu's own; none for any other text.
const DispatchRow* findRow(const QString& entry);

}  // namespace lv
