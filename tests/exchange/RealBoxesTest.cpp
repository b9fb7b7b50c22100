// The exports as a user meets them: the host's own Qt requester and boxes, typed into and clicked, over the export
// dialog shown on the screen.
#include "exchange/frmSave2AnimGif.h"
#include "exchange/frmSave2MNG.h"
#include "exchange/frmSave2PNG.h"
#include "ExchangeFixture.h"
#include "core/FileBytes.h"
#include "quorvelle/QtHostUi.h"
#include "support/BoxDriver.h"
#include "support/DialogHelpers.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

using namespace lvtest;

namespace {

class RealBoxesTest : public ExchangeFixture {
protected:
    RealBoxesTest() {
        makeAnimation(4, 3, 3);
        host->workSaved();
        host->setUi(qtUi);
    }
    ~RealBoxesTest() override { host->setUi(ui); }

    // The user's click on "Save" of a dialog on the screen, and all that follows from it.
    static void clickSave(QWidget& dialog, QPushButton* save) {
        dialog.show();
        activate(&dialog);
        postClick(save);
        QCoreApplication::processEvents();
    }

    quorvelle::QtHostUi qtUi;
    QTemporaryDir outDir;  // a name a requester reads as it stands (it takes '"' for a list of names)
};

struct Export {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> make;
    const char* ext;
};

const Export kExports[] = {
    {"GIF, one delay",
     [] {
         auto d = std::make_unique<lv::frmSave2AnimGif>();
         d->chkGlobalDelay->setChecked(true);
         return std::unique_ptr<QWidget>(std::move(d));
     },
     "gif"},
    {"GIF, per frame", [] { return std::unique_ptr<QWidget>(std::make_unique<lv::frmSave2AnimGif>()); }, "gif"},
    {"MNG", [] { return std::unique_ptr<QWidget>(std::make_unique<lv::frmSave2MNG>()); }, "mng"},
    {"PNG", [] { return std::unique_ptr<QWidget>(std::make_unique<lv::frmSave2PNG>()); }, "png"},
};

QPushButton* saveOf(QWidget& dialog) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == "Save") return b;
    return nullptr;
}

}  // namespace

// Whatever the user typed for it ("x.", "x.gif ", "x.gif", "x"), the file the export writes is the one the
// requester asks about, once, before anything is written; No (or Escape) and then Cancel keep it byte for byte,
// Yes replaces it.
TEST_F(RealBoxesTest, TheRequesterAsksAboutTheFileTheExportWrites) {
    for (const Export& e : kExports) {
        const QString ext = e.ext, x = outDir.filePath("x." + ext);
        const QString question = "x." + ext + " already exists.\nDo you want to replace it?";
        const struct {
            QString typed;
            bool replace;
            bool escape;  // the question left with Escape rather than No
        } cases[] = {{"x.", false, false},      {"x." + ext + " ", false, true}, {"x." + ext, false, false},
                     {"x", false, true},        {"x.", true, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(e.what) + " | \"" + c.typed.toStdString() + "\"");
            writeBytes(x, "old");
            const std::unique_ptr<QWidget> dialog = e.make();
            QStringList asked, told;
            int requesterShown = 0;
            BoxDriver user([&](QWidget* box) {
                if (auto* m = qobject_cast<QMessageBox*>(box)) {
                    if (m->icon() == QMessageBox::Information) {
                        told << m->text();
                        return m->accept();
                    }
                    asked << m->text();
                    if (c.replace) return m->button(QMessageBox::Yes)->click();
                    if (c.escape) return user.press(Qt::Key_Escape);
                    return m->button(QMessageBox::No)->click();
                }
                auto* requester = qobject_cast<QFileDialog*>(box);
                if (!requester) return;
                if (++requesterShown == 1) user.typeAndReturn(outDir.filePath(c.typed));
                else requester->reject();
            });
            clickSave(*dialog, saveOf(*dialog));
            EXPECT_EQ(asked, QStringList{question});
            EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();
            if (c.replace) EXPECT_NE(fileBytes(x), "old");
            else EXPECT_EQ(fileBytes(x), "old");
            EXPECT_EQ(QDir(outDir.path()).entryList(QDir::Files), QStringList{"x." + ext});
            EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(' ').toStdString();
        }
        QFile::remove(x);
    }
}

// A converter killed while it works is told in a sentence, over the export dialog whose "Save" started it, however
// the export runs it; the file that was there stays.
TEST_F(RealBoxesTest, AKilledConverterIsToldInASentenceOverTheExportDialog) {
    fakeConverter("kill -9 $$");
    for (const Export& e : kExports) {
        SCOPED_TRACE(e.what);
        const QString out = outDir.filePath(QStringLiteral("out.") + e.ext);
        writeBytes(out, "old");
        const std::unique_ptr<QWidget> dialog = e.make();
        QStringList told;
        QWidget* over = nullptr;
        BoxDriver user([&](QWidget* box) {
            if (auto* m = qobject_cast<QMessageBox*>(box)) {
                if (m->icon() != QMessageBox::Information) return m->button(QMessageBox::Yes)->click();  // replace it
                told << m->text();
                over = m->parentWidget();
                return m->accept();
            }
            if (auto* requester = qobject_cast<QFileDialog*>(box)) {
                if (told.isEmpty()) user.typeAndReturn(out);
                else requester->reject();
            }
        });
        clickSave(*dialog, saveOf(*dialog));
        EXPECT_EQ(told, QStringList{"Export failed: " + out +
                                    "\nthe converter stopped before it finished: it was ended by signal 9 (killed)"});
        EXPECT_EQ(over, dialog.get());
        EXPECT_EQ(fileBytes(out), "old");
        EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(' ').toStdString();
    }
}
