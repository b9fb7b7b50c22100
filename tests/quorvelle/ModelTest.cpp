// The stand-in host's picture model: what every effect relies on.
#include "quorvelle/Model.h"
#include "support/Planes.h"

#include <gtest/gtest.h>

using quorvelle::Channel;
using quorvelle::HostError;
using quorvelle::Model;

namespace {

// Frames whose red plane holds 1, 2, 3 ... so their order can be read back.
Model animation(int frames) {
    Model m(3, 2);
    std::vector<lv::RgbPlanes> fs;
    for (int i = 0; i < frames; ++i) fs.push_back(lvtest::solid(3, 2, i + 1, 0, 0));
    m.load(lvtest::solid(3, 2, 0, 0, 0), fs);
    return m;
}

std::vector<int> reds(const Model& m) {
    std::vector<int> out;
    for (int i = 0; i < m.totalFrames(); ++i) out.push_back(m.frame(Channel::R, i).px[0]);
    return out;
}

}  // namespace

TEST(Model, StartsAsBlankWhitePictureWithoutFrames) {
    Model m;
    EXPECT_EQ(m.width(), 320);
    EXPECT_EQ(m.height(), 240);
    EXPECT_EQ(m.totalFrames(), 0);
    const auto r = m.buffer(Channel::R);
    EXPECT_EQ(r.size(), 321u * 241u);
    EXPECT_EQ(r.px.front(), 255);
    EXPECT_EQ(m.alpha().size(), 321u * 241u);
    EXPECT_EQ(m.swap(Channel::B).size(), 321u * 241u);
}

TEST(Model, MainBufferWritesThroughIntoTheCurrentFrame) {
    Model m = animation(3);
    m.gotoFrame(1);
    m.setBuffer(Channel::G, lv::ColorPlane(3, 2, 77));
    EXPECT_EQ(m.frame(Channel::G, 1).px[5], 77);
    EXPECT_EQ(m.frame(Channel::G, 0).px[5], 0);
    m.setFrame(Channel::B, lv::ColorPlane(3, 2, 9), 1);
    EXPECT_EQ(m.buffer(Channel::B).px[0], 9);  // and a set of the current frame shows in the main buffer
}

TEST(Model, GetsAreIndependentCopies) {
    Model m = animation(2);
    auto r = m.buffer(Channel::R);
    r.px[0] = 200;
    EXPECT_EQ(m.buffer(Channel::R).px[0], 1);
    auto a = m.alpha();
    a.px[0] = 1;
    EXPECT_EQ(m.alpha().px[0], 0);
}

TEST(Model, GotoFrameOutsideTheAnimationChangesNothing) {
    Model m = animation(3);
    m.gotoFrame(2);
    m.gotoFrame(3);
    m.gotoFrame(-1);
    EXPECT_EQ(m.currentFrame(), 2);
}

TEST(Model, InsertFrameCopiesTheCurrentFrameAfterK) {
    // The usual caller goes to k first: the copy of k lands at k + 1.
    Model m = animation(3);
    m.gotoFrame(1);
    m.insertFrame(1);
    EXPECT_EQ(reds(m), (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(m.currentFrame(), 1);

    // The ping-pong case: the current frame is elsewhere, so a copy of it goes after k.
    Model p = animation(3);
    p.gotoFrame(0);
    p.insertFrame(2);
    EXPECT_EQ(reds(p), (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(p.currentFrame(), 0);
}

TEST(Model, CreateAnimAndNewBuffer) {
    Model m(3, 2);
    m.setBuffer(Channel::R, lv::ColorPlane(3, 2, 5));
    m.createAnim(2.5);  // halves to even: 2 frames
    EXPECT_EQ(m.totalFrames(), 2);
    EXPECT_EQ(reds(m), (std::vector<int>{5, 5}));
    m.createAnim(0.4);  // below one does nothing
    EXPECT_EQ(m.totalFrames(), 2);

    m.newBuffer(4, 1);
    EXPECT_EQ(m.totalFrames(), 0);
    EXPECT_EQ(m.width(), 4);
    EXPECT_EQ(m.buffer(Channel::R), lv::ColorPlane(4, 1, 255));
    EXPECT_EQ(m.swap(Channel::R).size(), 10u);
    EXPECT_EQ(m.alpha().size(), 10u);
}

TEST(Model, CreateAnimAdvKeepsThePictureAsFrameZero) {
    Model m(3, 2);
    m.newBuffer(3, 2);
    m.setBuffer(Channel::R, lv::ColorPlane(3, 2, 42));
    m.createAnimAdv(0, 2);
    EXPECT_EQ(m.totalFrames(), 0);
    EXPECT_EQ(m.buffer(Channel::R).px[0], 42);
    m.createAnimAdv(4, 2);
    EXPECT_EQ(reds(m), (std::vector<int>{42, 42, 42, 42}));
    EXPECT_EQ(m.currentFrame(), 0);
}

TEST(Model, WrongSizesAndFramesAreRefusedAndChangeNothing) {
    Model m = animation(2);
    const auto before = m.frameRef(0);
    EXPECT_THROW(m.setBuffer(Channel::R, lv::ColorPlane(2, 2, 9)), HostError);
    EXPECT_THROW(m.setFrame(Channel::R, lv::ColorPlane(3, 3, 9), 0), HostError);
    EXPECT_THROW(m.setFrame(Channel::R, lv::ColorPlane(3, 2, 9), 2), HostError);
    EXPECT_THROW(m.frame(Channel::R, -1), HostError);
    EXPECT_THROW(m.setSwap(Channel::G, lv::ColorPlane()), HostError);
    EXPECT_THROW(m.setAlpha(lv::ColorPlane(4, 2)), HostError);
    EXPECT_THROW(m.insertFrame(5), HostError);
    EXPECT_EQ(m.frameRef(0), before);
    EXPECT_EQ(m.totalFrames(), 2);
}

TEST(Model, ALoadOfMismatchedPicturesIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        lv::RgbPlanes picture;
        std::vector<lv::RgbPlanes> frames;
    };
    lv::RgbPlanes ragged = lvtest::solid(4, 4, 1, 1, 1);
    ragged.B = lv::ColorPlane(4, 3, 1);
    const std::vector<Case> cases = {
        {"a frame of another size", lvtest::solid(4, 4, 1, 1, 1),
         {lvtest::solid(4, 4, 1, 1, 1), lvtest::solid(4, 5, 1, 1, 1)}},
        {"a picture whose planes differ", ragged, {}},
        {"a frame whose planes differ", lvtest::solid(4, 4, 1, 1, 1), {ragged}},
        {"an impossible size", lvtest::solid(40000, 0, 1, 1, 1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m = animation(2);
        m.gotoFrame(1);
        EXPECT_THROW(m.load(c.picture, c.frames), HostError);
        EXPECT_EQ(m.width(), 3);
        EXPECT_EQ(m.height(), 2);
        EXPECT_EQ(reds(m), (std::vector<int>{1, 2}));
        EXPECT_EQ(m.currentFrame(), 1);
    }
}
