/*
 * Checks that lv::openForm hands back one live form of a type until lv::formDone releases it, and
 * that lv::showMainPanel copes with no panel. The panel is registered with setMainPanel first and
 * cleared at the end, so later tests find none.
 */
#include "core/FormHost.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace {

// Counts ProbeForm constructions, which tells a reused form from a newly built one.
int g_built = 0;

class ProbeForm : public QWidget {
public:
    ProbeForm() { ++g_built; }
};

TEST(FormHost, OneLiveInstanceUntilDoneThenAFreshOne) {
    QWidget panel;
    lv::setMainPanel(&panel);
    g_built = 0;

    ProbeForm& first = lv::openForm<ProbeForm>();
    first.show();
    panel.hide();
    EXPECT_EQ(&lv::openForm<ProbeForm>(), &first);
    EXPECT_EQ(g_built, 1);

    lv::formDone(first);
    EXPECT_FALSE(first.isVisible());
    EXPECT_TRUE(panel.isVisible());
    // Even before the event loop has deleted the released form, the next opening builds a new one.
    ProbeForm& second = lv::openForm<ProbeForm>();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(g_built, 2);

    // Runs the deletion queued for the released first form; the second form stays the one
    // returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(&lv::openForm<ProbeForm>(), &second);
    delete &second;
    lv::setMainPanel(nullptr);
}

TEST(FormHost, ShowMainPanelWithoutPanelIsHarmless) {
    lv::setMainPanel(nullptr);
    EXPECT_EQ(lv::mainPanel(), nullptr);
    lv::showMainPanel();
}

}  // namespace
