// The actions that make large pictures, each run when memory runs short where no guard sees it coming (an
// address-space cap): every child process (action_memory_probe) ends normally, and each action is either done or
// leaves the host as it was and says so in words, never by an exception's name. The host stands on frame 1 of its
// animation: an action that fails, at its start or part-way, leaves it there, where one that is done ends where it
// ends by design. Afterwards every frame holds three planes of the host's size and the window draws each of them,
// also where the frames still share the one picture the animation was made of.
#include "masks/MaskFile.h"
#include "support/AddressSpaceLimit.h"
#include "support/ChildProbes.h"
#include "support/SlotFiles.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

constexpr int32_t kSide = 4000;
constexpr int kStoodOn = 1;  // the frame the host stands on before each action

enum class Words {
    Memory,    // "There is not enough memory for that."
    Picture,   // a file read through Qt: refused for the memory it needs, or run short while it was read
    Animation  // a stored animation read over the host's: refused for the memory it needs, or run short
};
struct Action {
    const char* name;   // the probe's
    const char* shown;  // the table's
    Words words;        // what it says when it cannot be done
    int doneOn;         // the frame the host stands on once the action is done
};
const Action kActions[] = {
    {"mask", "Animated Alpha Mask Filter > Load Mask (4000 x 4000 mask)", Words::Memory, kStoodOn},
    {"circles", "Circles, frames 0-3 of a 4000 x 4000 animation to the swap buffer", Words::Memory, kStoodOn},
    // the threshold mask ends on its range's first frame, the composite on frame 0
    {"threshold", "Threshold Mask, frames 0-3 to the swap buffer", Words::Memory, 0},
    {"alphawipe", "Alpha Wipes, frames 0-3 to the swap buffer", Words::Memory, kStoodOn},
    {"filter", "Toonify Filter on a 4000 x 4000 picture", Words::Memory, kStoodOn},
    {"composite", "Composite with Stored, Load Mask and Apply", Words::Memory, 0},
    {"open", "File > Open of a 4000 x 4000 PNG", Words::Picture, 0},  // a picture without frames
    {"swap", "Open into Swap Buffer of a 4000 x 4000 PNG", Words::Picture, kStoodOn},
};

// Over frames made of one picture, as the dialogs' offer makes them, that still share it. (The threshold mask ends
// on its range's first frame, a load on the new animation's first.)
const Action kSharedActions[] = {
    {"focus", "Focus, Focus Out over frames 0-3 of 4000 x 4000", Words::Memory, kStoodOn},
    {"toonrange", "Toonify Filter over frames 0-3", Words::Memory, kStoodOn},
    {"alphawipe", "Alpha Wipes, frames 0-3 to the swap buffer", Words::Memory, kStoodOn},
    {"threshold", "Threshold Mask, frames 0-3 to the swap buffer", Words::Memory, 0},
    {"storedwipe", "Wipes to Stored Animation #2 (3 frames of 400 x 400)", Words::Memory, kStoodOn},
    {"load", "Stored Animations, Load of slot 1 (4000 x 4000) over 640 x 480", Words::Animation, 0},
    {"import", "Import Animated Mask (4000 x 4000) over 640 x 480", Words::Animation, 0},
};

// The probe's files: the mask, the PNG and a stored animation, all of 4000 x 4000, and a stored animation of 3 frames
// of 400 x 400 (a stored wipe needs at least 3).
void writeData(const QTemporaryDir& dir) {
    lv::MaskWriter mask(dir.path() + "/mask.msk", kSide, kSide, 2);
    for (int k = 0; k < 2; ++k) mask.writePlane(lv::ColorPlane(kSide, kSide, static_cast<uint8_t>(100 + 50 * k)));
    mask.close();
    QImage png(kSide, kSide, QImage::Format_RGB32);
    png.fill(qRgb(30, 120, 210));
    png.save(dir.path() + "/big.png");
    lvtest::writeSlot(dir.path(), 0, 2, kSide, kSide);
    lvtest::writeSlot(dir.path(), 1, 3, 400, 400);
}

enum class End { Done, Kept, Stopped, Other };
struct Verdict {
    End end;
    QString words;
};

// `done` is the `after` of the run without a cap: a run stopped part-way has the frames before the one it ran short
// on as that run left them, and the others as they were, never one half-changed.
Verdict judge(const Action& a, const lvtest::Finding& f, const QStringList& done) {
    if (!f.died.isEmpty()) return {End::Other, f.died};
    const QString said = f["messages"];
    if (f["done"] == "1" && said.isEmpty()) return {End::Done, QStringLiteral("done")};
    if (f["whole"] != "1" || f["shows"] != "1") return {End::Other, QStringLiteral("a frame not whole or not shown")};
    // A sentence in words: the memory sentence (as often as something ran short: the dialog's activation after a
    // run may), or for a file read its own: refused for the memory it needs, or run short while it was read.
    const bool memory = !said.isEmpty() && said.split(" | ").removeAll("There is not enough memory for that.") ==
                                               said.split(" | ").size();
    static const QRegularExpression fileWords(
        QStringLiteral("^(Cannot read big\\.png: there is not enough memory for it\\.|big\\.png is .* which needs .* of memory; .*)$"));
    static const QRegularExpression animationWords(QStringLiteral(
        "^(Stored Animation #1|mask\\.msk) is 4000 x 4000 pixels with 2 frames, which needs .* of memory; .*\\.$"));
    const bool words = a.words == Words::Memory    ? memory
                       : a.words == Words::Picture ? fileWords.match(said).hasMatch()
                                                   : animationWords.match(said).hasMatch();
    if (f["kept"] == "1" && words) return {End::Kept, QStringLiteral("kept, \"%1\"").arg(said)};
    // Frames 0 to k - 1 as the uncapped run left them (those it leaves as they were among them: Focus Out's sharp
    // end), the others as they were, and at least one of them changed.
    const QStringList before = f["before"].split(','), after = f["after"].split(',');
    qsizetype k = 0;
    while (k < after.size() && k < done.size() && after[k] == done[k]) ++k;
    const bool restAsTheyWere = after.size() == before.size() && after.mid(k) == before.mid(k);
    if (a.words == Words::Memory && words && f["others"] == "1" && after != before && restAsTheyWere)
        return {End::Stopped, QStringLiteral("stopped: frames 0 to %1 done, the rest as they were, \"%2\"").arg(k - 1).arg(said)};
    return {End::Other, QStringLiteral("done=%1 kept=%2 changed=%3 label=%4 shown=%5, \"%6\"")
                            .arg(f["done"], f["kept"], f["changed"], f["label"], f["shown"], said)};
}

// Where the host is to stand after the action ended so: where the user stood, unless it was done.
int placeAfter(const Action& a, End end) { return end == End::Done ? a.doneOn : kStoodOn; }

// Each action under each cap, eight children side by side, in a table; every child ends normally, each action is
// done, or keeps the host with a sentence, or stops part-way with the frames not reached as they were; not done with
// the least room (refused, or where `partWayAtLeast` stopped part-way) and done with the most; and the host on the
// frame the user stood on unless the action was done.
void runTable(const std::vector<Action>& actions, const std::vector<int>& capsInMegabytes, const QStringList& extra,
              bool partWayAtLeast) {
    QTemporaryDir data;
    writeData(data);
    QStringList caps;
    for (int mb : capsInMegabytes) caps << QString::number(static_cast<uint64_t>(mb) << 20);
    caps << QStringLiteral("none");
    std::vector<QStringList> args;
    for (const Action& a : actions)
        for (const QString& cap : caps) args.push_back(QStringList{a.name, cap, data.path()} + extra);
    std::vector<lvtest::Finding> found;
    for (size_t from = 0; from < args.size(); from += 8) {
        const std::vector<QStringList> some(args.begin() + from, args.begin() + std::min(from + 8, args.size()));
        for (lvtest::Finding& f : lvtest::runProbes(QStringLiteral(ACTION_MEMORY_PROBE), some)) found.push_back(f);
    }
    std::cout << "| action | cap over what is mapped | what happened | frame after |\n|---|---|---|---|\n";
    for (size_t i = 0; i < actions.size(); ++i) {
        const Action& a = actions[i];
        const auto row = found.begin() + static_cast<std::ptrdiff_t>(i * caps.size());
        const QStringList done = row[caps.size() - 1]["after"].split(',');
        std::vector<End> ends;
        for (qsizetype k = 0; k < caps.size(); ++k) {
            const Verdict v = judge(a, row[k], done);
            ends.push_back(v.end);
            const QString cap = caps[k] == "none" ? QStringLiteral("no cap") : QStringLiteral("%1 MB").arg(caps[k].toULongLong() >> 20);
            const QString current = row[k]["current"];
            std::cout << "| " << a.shown << " | " << cap.toStdString() << " | " << v.words.toStdString() << " | "
                      << current.toStdString() << " |\n";
            EXPECT_NE(v.end, End::Other) << a.shown << " at " << cap.toStdString() << ": " << v.words.toStdString();
            if (v.end != End::Other) {
                EXPECT_EQ(current.toInt(), placeAfter(a, v.end))
                    << a.shown << " at " << cap.toStdString() << ": " << v.words.toStdString();
            }
        }
        EXPECT_TRUE(ends.front() == End::Kept || (partWayAtLeast && ends.front() == End::Stopped)) << a.shown;
        EXPECT_EQ(ends.back(), End::Done) << a.shown;
    }
}

// Caps from a little over what is mapped to more than each action needs, in coarse steps, and no cap at all. (With
// no room at all not even Qt's own small allocations succeed.)
TEST(ActionMemory, UnderAnAddressSpaceCapEachActionIsDoneOrKeepsTheHostAndSaysWhy) {
    if (!lvtest::ADDRESS_SPACE_LIMIT_WORKS) GTEST_SKIP() << "the sanitizers' shadow memory cannot live under an address-space cap";
    // Among them, caps at which the mask's picture, the circles' surface and the filter's preview were written
    // through images that could not be had (130-180, 10-120 and 200-240, 10-50 MB).
    runTable({std::begin(kActions), std::end(kActions)}, {8, 20, 40, 90, 120, 140, 170, 220, 280}, {}, false);
}

// The same over frames that still share the one picture the animation was made of: a frame's first plane written
// once copied that picture into it, and memory that ran out in that copy left a frame of one plane, which the next
// drawing of it read past (76-104 MB and 124-152 MB for Focus Out, narrow bands for the others and the loads). A
// frame written whole takes no copy, so a run may do its first frames with the least room and stop after them.
TEST(ActionMemory, OverFramesThatShareOnePictureEveryFrameStaysWholeAndShows) {
    if (!lvtest::ADDRESS_SPACE_LIMIT_WORKS) GTEST_SKIP() << "the sanitizers' shadow memory cannot live under an address-space cap";
    std::vector<int> caps{8, 20, 40};
    for (int mb = 60; mb <= 200; mb += 8) caps.push_back(mb);
    caps.push_back(280);
    runTable({std::begin(kSharedActions), std::end(kSharedActions)}, caps, {QStringLiteral("shared")}, true);
}

}  // namespace
