// real-anim-783.gif imported, exported by either GIF export and imported again: the same frames byte for
// byte, with the delays and loop count the export was given as an independent reader takes them.
#include "exchange/ImportGif.h"
#include "exchange/frmSave2AnimGif.h"
#include "ExchangeFixture.h"

#include <QFileInfo>
#include <memory>

using namespace lvtest;

namespace {

class RoundTripTest : public ExchangeFixture {
protected:
    void importGif(const QString& gif) {
        ui.fileAnswers.push_back(gif);
        lv::Import_Anim_Gif();
        ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
        ASSERT_EQ(host->model().totalFrames(), 783);
    }
    // A digest of each frame's planes (FNV-1a over their bytes), to compare frames without keeping them.
    std::vector<uint64_t> frames() {
        std::vector<uint64_t> all;
        for (int i = 0; i < host->model().totalFrames(); ++i) {
            uint64_t h = 14695981039346656037u;
            for (int c = 0; c < 3; ++c)
                for (uint8_t b : host->model().frameRef(i)[c].px) h = (h ^ b) * 1099511628211u;
            all.push_back(h);
        }
        return all;
    }
    // Exports the host's frames with the dialog set up by `setUp`, checks what Qt reads of the file, and
    // imports it again over other frames.
    template <class SetUp>
    void roundTrip(SetUp setUp, const std::vector<int>& delays, int qtLoops) {
        importGif(dataFile("real-anim-783.gif"));
        const std::vector<uint64_t> before = frames();
        auto d = std::make_unique<lv::frmSave2AnimGif>();
        setUp(*d);
        const QString out = oddTemp.path() + "/out.gif";
        ui.fileAnswers.push_back(out);
        d->cmdSave->click();
        ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
        const Animation read = readAnimation(out, 100000, false);
        EXPECT_EQ(read.delays.size(), 783u);
        EXPECT_EQ(read.delays, delays);
        EXPECT_EQ(read.loops, qtLoops);
        makeAnimation(2, 2, 3);
        host->workSaved();  // as opened: nothing to lose
        importGif(out);
        EXPECT_EQ(frames(), before);
    }
};

TEST_F(RoundTripTest, OneDelayForAllFrames) {
    roundTrip(
        [](lv::frmSave2AnimGif& d) {
            d.chkGlobalDelay->setChecked(true);
            d.txtDelay->setText("7");
            d.txtLoops->setText("2");
        },
        std::vector<int>(783, 7), 1);
}

TEST_F(RoundTripTest, ADelayForEachFrame) {
    std::vector<int> delays;
    for (int i = 0; i < 783; ++i) delays.push_back(i % 9 + 2);  // Qt reads a delay of 1 as 10
    roundTrip(
        [&](lv::frmSave2AnimGif& d) {
            for (int i = 0; i < 783; ++i) d.FrameDelays[static_cast<size_t>(i)] = delays[static_cast<size_t>(i)];
            d.txtLoops->setText("0");
        },
        delays, -1);
    // Frames added one at a time are written as the rectangles they change in, as the one-shot export writes
    // them: the file is about as large as the one-shot's of the same frames.
    auto d = std::make_unique<lv::frmSave2AnimGif>();
    d->chkGlobalDelay->setChecked(true);
    ui.fileAnswers.push_back(oddTemp.path() + "/one.gif");
    d->cmdSave->click();
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    EXPECT_LE(QFileInfo(oddTemp.path() + "/out.gif").size(), QFileInfo(oddTemp.path() + "/one.gif").size() * 3 / 2);
}

}  // namespace
