// The undo's three files are one set, and so are a stored slot and its thumbnail: "Undo" restores the three of
// one save whole or nothing, and says why; a slot shows only the thumbnail saved with it. Each case starts from
// two saves, the later one in place, and puts files of the earlier save among them.
#include "core/StoredAnimation.h"
#include "core/UndoStore.h"
#include "tools/stored/frmMultiAnims.h"

#include "core/FileBytes.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"

#include <QDir>
#include <cstdio>
#include <functional>
#include <map>

using namespace lvtest;

namespace {

struct HostState {
    std::vector<lv::RgbPlanes> frames;
    lv::ColorPlane alpha;
    lv::RgbPlanes swap;
    int32_t current = 0;
    bool operator==(const HostState&) const = default;
};

class FileSetsTest : public HostFixture {
protected:
    quorvelle::Model& model() { return host->model(); }

    HostState state() {
        HostState s;
        for (int32_t i = 0; i < model().totalFrames(); ++i) s.frames.push_back(model().frameRef(i));
        s.alpha = model().alpha();
        s.swap = model().swapRef();
        s.current = model().currentFrame();
        return s;
    }

    // Save k's animation: 3 + k frames, with an alpha plane and a swap picture of its own.
    void makeSave(int k) {
        makeAnimation(2, 1, 3 + k);
        model().setAlpha(pattern(2, 1, 10 + k));
        model().setSwap(quorvelle::Channel::G, pattern(2, 1, 20 + k));
    }

    std::map<QString, QByteArray> filesOf(const QStringList& names) {
        std::map<QString, QByteArray> out;
        for (const QString& n : names) out[n] = fileBytes(temp(n));
        return out;
    }

    void clearFolder() {
        for (const QString& name : QDir(tempDir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(temp(name));
    }

    // The earlier save's file, written over the later one's where it lies.
    void putBack(const QString& name) { writeBytes(temp(name), earlier.at(name)); }

    std::map<QString, QByteArray> earlier;
};

const QStringList kUndoFiles = {"AnimUndo.dat", "AlphaUndo.dat", "SwapUndo.dat", "AnimUndo.set"};

TEST_F(FileSetsTest, UndoRestoresTheThreeFilesOfOneSaveOrNothingAndSaysWhy) {
    const struct {
        const char* what;
        std::function<void()> mix;
        QString why;  // empty: the later save is restored whole
    } cases[] = {
        {"the later save as it was saved", [] {}, ""},
        {"the earlier animation", [this] { putBack("AnimUndo.dat"); },
         "AnimUndo.dat is not the one saved with the others"},
        {"the earlier alpha plane", [this] { putBack("AlphaUndo.dat"); },
         "AlphaUndo.dat is not the one saved with the others"},
        {"the earlier swap picture", [this] { putBack("SwapUndo.dat"); },
         "SwapUndo.dat is not the one saved with the others"},
        {"the earlier animation, moved in under its name",
         [this] {
             writeBytes(temp("kept.dat"), earlier.at("AnimUndo.dat"));
             ASSERT_EQ(std::rename(qPrintable(temp("kept.dat")), qPrintable(temp("AnimUndo.dat"))), 0);
         },
         "AnimUndo.dat is not the one saved with the others"},
        // As a kill between the renames leaves them: the new animation beside the old others and old record.
        {"the later animation with the earlier rest",
         [this] {
             for (const char* n : {"AlphaUndo.dat", "SwapUndo.dat", "AnimUndo.set"}) putBack(n);
         },
         "AnimUndo.dat is not the one saved with the others"},
        // A whole set put back from elsewhere is refused too: it cannot be told from a mix by its record.
        {"the earlier save whole",
         [this] {
             for (const QString& n : kUndoFiles) putBack(n);
         },
         "AnimUndo.dat is not the one saved with the others"},
        {"no record", [this] { QFile::remove(temp("AnimUndo.set")); }, "AnimUndo.set is missing"},
        {"a torn record",
         [this] {
             const QByteArray r = fileBytes(temp("AnimUndo.set"));
             writeBytes(temp("AnimUndo.set"), r.left(r.size() / 2));
         },
         "AnimUndo.set is damaged"},
        {"no alpha file", [this] { QFile::remove(temp("AlphaUndo.dat")); },
         "AlphaUndo.dat is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearFolder();
        makeSave(0);
        ASSERT_TRUE(lv::SaveAnimUndo());
        earlier = filesOf(kUndoFiles);
        makeSave(1);
        ASSERT_TRUE(lv::SaveAnimUndo());
        const HostState saved = state();
        c.mix();
        // The user has gone on: another picture, standing on a frame other than the first.
        makeAnimation(3, 2, 6);
        model().gotoFrame(4);
        model().setAlpha(pattern(3, 2, 40));
        const HostState now = state();
        ui.clear();

        lv::RestoreAnimUndo();

        if (c.why.isEmpty()) {
            EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
            HostState restored = saved;
            restored.current = 0;
            EXPECT_TRUE(state() == restored);
        } else {
            EXPECT_EQ(ui.messages,
                      QStringList{"The undo files do not belong together: " + c.why + ". Nothing was restored."});
            EXPECT_TRUE(state() == now);
        }
        EXPECT_FALSE(host->locked());
    }
}

TEST_F(FileSetsTest, ASlotShowsOnlyTheThumbnailSavedWithIt) {
    lv::frmMultiAnims panel;
    panel.CurrentSlot = 1;
    const QStringList slotFiles = {"AnimSlot 1.dat", "AnimThumb 1.bmp", "AnimSlot 1.set"};
    const struct {
        const char* what;
        std::function<void()> mix;
        bool shown;
        int frames;  // of the slot file in place
    } cases[] = {
        {"the later save as it was saved", [] {}, true, 4},
        {"the earlier thumbnail", [this] { putBack("AnimThumb 1.bmp"); }, false, 4},
        {"the earlier slot file", [this] { putBack("AnimSlot 1.dat"); }, false, 3},
        {"the earlier record", [this] { putBack("AnimSlot 1.set"); }, false, 4},
        {"the earlier record, torn",
         [this] { writeBytes(temp("AnimSlot 1.set"), earlier.at("AnimSlot 1.set").left(20)); }, false, 4},
        // A slot stored before slots had records keeps showing its thumbnail.
        {"no record", [this] { QFile::remove(temp("AnimSlot 1.set")); }, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearFolder();
        makeSave(0);
        panel.SaveAnimToSlot();
        earlier = filesOf(slotFiles);
        makeSave(1);
        panel.SaveAnimToSlot();
        ASSERT_TRUE(ui.messages.isEmpty());
        c.mix();

        EXPECT_EQ(!lv::slotThumbnail(1).isNull(), c.shown);
        panel.Refresh_Slots();
        EXPECT_EQ(!panel.picThumbnail[1]->picture().isNull(), c.shown);
        EXPECT_EQ(panel.lblSlots[1]->text(), lv::frmMultiAnims::slotSummary(c.frames, 2, 1));  // the slot stays listed
    }
}

}  // namespace
