// Every file the program writes over another, as one table: the mask export, an undo save, a slot save and the
// slot's thumbnail. A write that fails part-way leaves every file as it was and says which file and why; a
// program killed part-way leaves the file that was there, which its reader takes as before; a shorter file over a
// longer one leaves exactly its own bytes.
#include "core/StoredAnimation.h"
#include "core/UndoStore.h"
#include "masks/AnimatedMask.h"
#include "masks/MaskFile.h"
#include "tools/stored/frmMultiAnims.h"

#include "core/FileBytes.h"
#include "support/HostFixture.h"
#include "support/QtPrint.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QImage>
#include <csignal>
#include <functional>
#include <map>
#include <memory>

using namespace lvtest;

namespace {

struct Writer {
    const char* file;                     // in the temporary folder
    std::function<void()> save;           // writes it from the host's animation
    std::function<bool()> readerTakesIt;  // the file's reader takes what is there
};

class ReplacedFilesTest : public HostFixture {
protected:
    ReplacedFilesTest() : panel(std::make_unique<lv::frmMultiAnims>()) { panel->CurrentSlot = 1; }

    std::vector<Writer> writers() {
        const auto saveSlot = [this] { panel->SaveAnimToSlot(); };
        const auto slotReads = [this] {
            try {
                lv::StoredAnimation s(temp("AnimSlot 1.dat"));
                return s.frames() > 0;
            } catch (const lv::FileError&) {
                return false;
            }
        };
        return {
            {"out.msk",
             [this] {
                 ui.fileAnswers = {temp("out.msk")};
                 lv::AMaskExport();
             },
             [this] {
                 try {
                     return lv::MaskReader(temp("out.msk")).frames() > 0;
                 } catch (const lv::FileError&) {
                     return false;
                 }
             }},
            {"AnimUndo.dat", [] { (void)lv::SaveAnimUndo(); },
             [this] {
                 try {
                     return lv::StoredAnimation(temp("AnimUndo.dat"), lv::StoredAnimation::Layout::Undo).frames() > 0;
                 } catch (const lv::FileError&) {
                     return false;
                 }
             }},
            {"AnimSlot 1.dat", saveSlot, slotReads},
            {"AnimThumb 1.bmp", saveSlot, [this] { return !QImage(temp("AnimThumb 1.bmp")).isNull(); }},
        };
    }

    // Every file in the temporary folder with its bytes.
    std::map<QString, QByteArray> files() const {
        std::map<QString, QByteArray> out;
        for (const QString& name : QDir(tempDir.path()).entryList(QDir::Files | QDir::Hidden))
            out[name] = fileBytes(temp(name));
        return out;
    }

    void clear() {
        for (const QString& name : QDir(tempDir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(temp(name));
    }

    std::unique_ptr<lv::frmMultiAnims> panel;
};

TEST_F(ReplacedFilesTest, AWriteThatFailsPartWayLeavesEveryFileAsItWasAndSaysWhichAndWhy) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.file);
        clear();
        makeAnimation(3, 2, 5);
        w.save();
        const std::map<QString, QByteArray> before = files();
        ASSERT_TRUE(before.contains(w.file));

        makeAnimation(8, 6, 12);
        ui.clear();
        {
            WriteFault full(w.file, 20);
            w.save();
        }
        EXPECT_EQ(ui.messages, QStringList{"Error when writing file: " + temp(w.file) + "\nthe disk is full"});
        EXPECT_TRUE(files() == before);  // byte for byte, and nothing unfinished beside them
        EXPECT_TRUE(w.readerTakesIt());
    }
}

TEST_F(ReplacedFilesTest, AShorterFileOverALongerOneLeavesExactlyItsBytes) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.file);
        clear();
        makeAnimation(3, 2, 2);
        w.save();
        std::map<QString, QByteArray> alone = files();
        for (const auto& [name, bytes] : alone) writeBytes(temp(name), QByteArray(3 * bytes.size() + 100, '\xEE'));
        w.save();
        // A set's record names where its files lie on the disk, which differs from save to save.
        std::map<QString, QByteArray> now = files();
        for (auto* m : {&alone, &now}) std::erase_if(*m, [](const auto& f) { return f.first.endsWith(".set"); });
        EXPECT_TRUE(now == alone);
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    }
}

TEST_F(ReplacedFilesTest, AProgramKilledPartWayLeavesTheFileThatWasThereForItsReader) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.file);
        clear();
        makeAnimation(3, 2, 5);
        w.save();
        const QByteArray old = fileBytes(temp(w.file));

        makeAnimation(8, 6, 12);
        EXPECT_EXIT(
            {
                WriteFault killed(w.file, 20, WriteFault::Killed);
                w.save();
            },
            ::testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(fileBytes(temp(w.file)), old);
        EXPECT_TRUE(w.readerTakesIt());
        // What it was writing is left beside it, under a name no reader looks for.
        EXPECT_EQ(QDir(tempDir.path()).entryList({QString(w.file) + ".part*"}, QDir::Files).size(), 1);
    }
}

}  // namespace
