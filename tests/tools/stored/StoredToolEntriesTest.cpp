// The panel's entries and menus of the stored-animation tools: each needs an animation and opens its tool.
#include "panel/Mainfrm.h"

#include "support/HostFixture.h"

#include <QApplication>
#include <QPointer>

using namespace lvtest;

namespace {

class StoredToolEntriesTest : public HostFixture {
protected:
    // Gathers every top-level window whose name ends in "Anims" into QPointers first, so that a
    // window destroyed along with an earlier one reads as null and its delete does nothing.
    ~StoredToolEntriesTest() override {
        std::vector<QPointer<QWidget>> tools;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().endsWith("Anims")) tools.emplace_back(w);
        for (const QPointer<QWidget>& w : tools) delete w.data();
    }
    // The visible tool window of that form, if any.
    static QWidget* shown(const QString& form) {
        // Matches the exact object name, and a hidden window of that form does not count.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == form && w->isVisible()) return w;
        return nullptr;
    }
};

}  // namespace

TEST_F(StoredToolEntriesTest, EachEntryAndMenuOpensItsToolOnlyWithAnAnimation) {
    const std::pair<const char*, const char*> entries[] = {{"Combine with Stored", "frmCombineAnims"},
                                                          {"Composite with Stored", "frmCompositeAnims"},
                                                          {"Attach to Stored", "frmAttachAnims"}};
    lv::Mainfrm panel;
    panel.show();
    for (const auto& [entry, form] : entries) {
        SCOPED_TRACE(entry);
        const lv::DispatchRow* row = lv::findRow(entry);
        ASSERT_NE(row, nullptr);
        // With no frames, "runRow" must refuse with the one message and open no tool; clearing
        // "ui" first makes the message this run's alone.
        makeAnimation(3, 2, 0);
        ui.clear();
        panel.runRow(*row, false);
        EXPECT_EQ(ui.messages, QStringList{"Must have animation in memory!"});
        EXPECT_EQ(shown(form), nullptr);

        makeAnimation(3, 2, 2);
        panel.runRow(*row, false);
        EXPECT_NE(shown(form), nullptr);
        // Opening a tool hides the panel, so it is shown again for the next entry.
        EXPECT_FALSE(panel.isVisible());
        panel.show();
    }
    for (const auto& [menu, form] : {std::pair{&lv::Mainfrm::menuCombine_Click, "frmCombineAnims"},
                                     std::pair{&lv::Mainfrm::menuComposite_Click, "frmCompositeAnims"}}) {
        // Removes the tool opened above, so only the menu handler can make the window found after
        // it.
        delete shown(form);
        (panel.*menu)();
        EXPECT_NE(shown(form), nullptr) << form;
    }
}
