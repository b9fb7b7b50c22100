// Every dialog the effects panel opens answers the keys as a dialog does: Tab walks its controls in reading
// order (top to bottom, each row from the left) where its design gives no order of its own (the transitions'
// dialogs keep their design's, which their own tests hold), and Escape does what its "Done" does. A new entry
// is walked with no line added here.
#include "app/ProgramWindows.h"
#include "dialog/EffectDialog.h"
#include "dialog/InputBox.h"
#include "panel/Dispatch.h"
#include "panel/Mainfrm.h"
#include "panel/PanelTable.h"
#include "support/HostFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace lv;

namespace {

std::vector<QString> dialogEntries() {
    std::vector<QString> out;
    for (const Category& c : categories())
        for (const DispatchRow& r : c.rows)
            if (r.open) out.push_back(r.entry);
    return out;
}

std::string testName(const ::testing::TestParamInfo<QString>& info) {
    std::string s;
    for (QChar c : info.param)
        if (c.isLetterOrNumber()) s += c.toLatin1();
    return s;
}

// The controls Tab reaches in the window, in the order it reaches them.
std::vector<QWidget*> tabWalk(QWidget* window) {
    std::vector<QWidget*> out;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled() && !w->isWindow())
            out.push_back(w);
    return out;
}

QRect placeIn(QWidget* window, QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

QString nameOf(const QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName();
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return QString::fromLatin1(w->metaObject()->className()) + (b ? " \"" + b->text() + "\"" : QString());
}

}  // namespace

class DialogKeys : public lvtest::HostFixture, public ::testing::WithParamInterface<QString> {
protected:
    ~DialogKeys() override {
        setInputBoxAnswer({});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_P(DialogKeys, TabReadsTheDialogAndEscapeIsDone) {
    makeAnimation(39, 29, 10);
    ProgramWindows windows(*host);
    windows.panel().endProgram = [] {};
    windows.show();
    windows.panel().runRow(*findRow(GetParam()), false);
    QApplication::processEvents();
    std::vector<QWidget*> dialogs;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &windows.panel() && w != &windows.hostWindow() && w->isVisible()) dialogs.push_back(w);
    ASSERT_EQ(dialogs.size(), 1u);
    QWidget* dialog = dialogs.front();

    const std::vector<QWidget*> walk = tabWalk(dialog);
    EXPECT_FALSE(walk.empty());
    if (!qobject_cast<EffectDialog*>(dialog) && walk.size() > 1) {
        // Once round: down the window, along a row only to the right, and back up to the top once, from the
        // last control to the first.
        QStringList backUps;
        for (size_t i = 0; i < walk.size(); ++i) {
            QWidget* from = walk[i];
            QWidget* to = walk[(i + 1) % walk.size()];
            const QRect a = placeIn(dialog, from), b = placeIn(dialog, to);
            const int middle = b.top() + b.height() / 2;
            const bool level = middle >= a.top() && middle <= a.bottom();
            if (!(level ? b.left() > a.left() : b.top() > a.top()))
                backUps << QStringLiteral("%1 (%2,%3) to %4 (%5,%6)")
                               .arg(nameOf(from)).arg(a.x()).arg(a.y()).arg(nameOf(to)).arg(b.x()).arg(b.y());
        }
        EXPECT_EQ(backUps.size(), 1) << backUps.join(" | ").toStdString();
    }

    QWidget* focus = walk.empty() ? dialog : walk.front();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(windows.panel().isVisible());
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(PanelDialogs, DialogKeys, ::testing::ValuesIn(dialogEntries()), testName);
