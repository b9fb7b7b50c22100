// The stand-in host's picture model: what every effect relies on.
#include "quorvelle/Model.h"
#include "support/AddressSpaceLimit.h"
#include "support/Planes.h"

#include <memory>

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

// The swap picture is the user's: a new buffer (an import, an undo's restore, a sheet) fits it to its size as
// a picture read into the swap buffer is fitted, and one of the same size keeps every byte.
TEST(Model, ANewBufferKeepsTheSwapPictureFitted) {
    Model m(3, 2);
    m.setSwapPicture(lvtest::patterned(3, 2));
    m.setAlpha(lv::ColorPlane(3, 2, 7));
    m.newBuffer(3, 2);
    EXPECT_EQ(m.swapRef(), lvtest::patterned(3, 2));
    EXPECT_EQ(m.alpha(), lv::ColorPlane(3, 2));  // the alpha plane is cleared

    m.setSwapPicture(lvtest::solid(3, 2, 10, 200, 30));
    m.newBuffer(7, 5);
    EXPECT_EQ(m.swapRef(), lvtest::solid(7, 5, 10, 200, 30));  // the edge column and row included

    // Left stays left: a picture red on the left and blue on the right, twice as wide.
    lv::RgbPlanes halves = lvtest::solid(4, 1, 255, 0, 0);
    for (int x = 2; x <= 4; ++x) {
        halves.R.at(x, 0) = halves.R.at(x, 1) = 0;
        halves.B.at(x, 0) = halves.B.at(x, 1) = 255;
    }
    m.setSwapPicture(lvtest::solid(7, 5, 0, 0, 0));
    m.newBuffer(4, 1);
    m.setSwapPicture(halves);
    m.newBuffer(8, 2);
    EXPECT_EQ(m.swapRef().R.at(0, 0), 255);
    EXPECT_EQ(m.swapRef().B.at(0, 0), 0);
    EXPECT_EQ(m.swapRef().R.at(7, 1), 0);
    EXPECT_EQ(m.swapRef().B.at(7, 1), 255);

    m.newBuffer(0, 3);  // no pixels to fit to: black, of the new size
    EXPECT_EQ(m.swapRef(), lvtest::solid(0, 3, 0, 0, 0));
}

// What ending the program would lose is what changed the picture, its frames or the alpha plane; moving
// through the frames and the swap buffer's own changes are not work on the picture.
TEST(Model, EditsCountTheChangesOfThePicture) {
    struct Case {
        const char* what;
        void (*change)(Model&);
        bool counted;
    };
    const Case cases[] = {
        {"set the buffer", [](Model& m) { m.setBuffer(Channel::R, lv::ColorPlane(3, 2, 9)); }, true},
        {"set a frame", [](Model& m) { m.setFrame(Channel::G, lv::ColorPlane(3, 2, 9), 1); }, true},
        {"set the alpha", [](Model& m) { m.setAlpha(lv::ColorPlane(3, 2, 9)); }, true},
        {"insert a frame", [](Model& m) { m.insertFrame(0); }, true},
        {"create an animation", [](Model& m) { m.createAnim(4); }, true},
        {"no frames", [](Model& m) { m.createAnimAdv(0, 2); }, true},
        {"a new buffer", [](Model& m) { m.newBuffer(5, 5); }, true},
        {"the picture traded", [](Model& m) { m.exchangeCurrent(lvtest::solid(3, 2, 1, 1, 1)); }, true},
        {"main and swap exchanged", [](Model& m) { m.exchangeSwap(); }, true},
        {"go to a frame", [](Model& m) { m.gotoFrame(1); }, false},
        {"set the swap", [](Model& m) { m.setSwap(Channel::B, lv::ColorPlane(3, 2, 9)); }, false},
        {"a swap picture", [](Model& m) { m.setSwapPicture(lvtest::solid(3, 2, 4, 5, 6)); }, false},
    };
    for (const Case& c : cases) {
        Model m = animation(3);
        const uint64_t before = m.edits();
        c.change(m);
        EXPECT_EQ(m.edits() != before, c.counted) << c.what;
    }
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

// The frames of a new animation share the picture they copy: each behaves as a copy of its own from the start.
TEST(Model, FramesShareTheirPictureUntilEachIsWritten) {
    Model m(3, 2);
    m.setCurrent(lvtest::solid(3, 2, 5, 0, 0));
    m.createAnim(4);
    const uint64_t plane = 4 * 3;
    EXPECT_EQ(m.heldBytes(), 7 * plane);  // the shared picture once, the swap buffer and the alpha plane

    m.setFrame(Channel::G, lv::ColorPlane(3, 2, 9), 2);
    m.setFrame(lvtest::solid(3, 2, 7, 7, 7), 3);
    m.gotoFrame(1);
    m.setBuffer(Channel::B, lv::ColorPlane(3, 2, 4));
    EXPECT_EQ(reds(m), (std::vector<int>{5, 5, 5, 7}));
    EXPECT_EQ(m.frameRef(0), lvtest::solid(3, 2, 5, 0, 0));
    EXPECT_EQ(m.frameRef(1), lvtest::solid(3, 2, 5, 0, 4));
    EXPECT_EQ(m.frameRef(2), lvtest::solid(3, 2, 5, 9, 0));
    EXPECT_EQ(m.heldBytes(), 16 * plane);

    m.gotoFrame(0);
    m.insertFrame(3);  // a shared frame inserted stays shared
    EXPECT_EQ(reds(m), (std::vector<int>{5, 5, 5, 7, 5}));
    EXPECT_EQ(m.heldBytes(), 16 * plane);
    EXPECT_EQ(m.exchangeCurrent(lvtest::solid(3, 2, 1, 1, 1)), lvtest::solid(3, 2, 5, 0, 0));
    EXPECT_EQ(reds(m), (std::vector<int>{1, 5, 5, 7, 5}));
    EXPECT_EQ(m.heldBytes(), 19 * plane);
    m.gotoFrame(4);  // the last frame that shares the picture takes it over: nothing is copied, nothing stays behind
    m.setBuffer(Channel::G, lv::ColorPlane(3, 2, 6));
    EXPECT_EQ(m.heldBytes(), 19 * plane);
    EXPECT_EQ(m.frameRef(4), lvtest::solid(3, 2, 5, 6, 0));

    m.gotoFrame(3);
    m.createAnim(2);  // from a frame written on its own
    EXPECT_EQ(reds(m), (std::vector<int>{7, 7}));
    m.createAnimAdv(0, 2);
    EXPECT_EQ(m.current(), lvtest::solid(3, 2, 7, 7, 7));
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

TEST(Model, ALoadOfMismatchedOrTooManyPicturesIsRefusedAndChangesNothing) {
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
        {"more frames than the host holds", lvtest::solid(0, 0, 1, 1, 1),
         std::vector<lv::RgbPlanes>(Model::kMostFrames + 1, lvtest::solid(0, 0, 1, 1, 1))},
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

// A new picture there is no memory for is refused before anything is given up.
TEST(Model, ANewPictureThereIsNoMemoryForChangesNothing) {
    if (!lvtest::ADDRESS_SPACE_LIMIT_WORKS) GTEST_SKIP() << "no address-space limit under the address sanitizer";
    Model m = animation(2);
    m.gotoFrame(1);
    m.setSwapPicture(lvtest::solid(3, 2, 7, 8, 9));
    {
        lvtest::AddressSpaceLimit limit(uint64_t{256} << 20);
        EXPECT_THROW(m.newBuffer(32766, 32766), std::bad_alloc);
    }
    EXPECT_EQ(m.width(), 3);
    EXPECT_EQ(m.height(), 2);
    EXPECT_EQ(reds(m), (std::vector<int>{1, 2}));
    EXPECT_EQ(m.currentFrame(), 1);
    EXPECT_EQ(m.swapRef(), lvtest::solid(3, 2, 7, 8, 9));
}

// A file read over the picture: what the first new picture replaces is kept aside and given back whole (frames,
// current frame, swap picture, alpha plane, count of changes), by newBuffer and by load, with the swap refitted
// or not; dropped, it is gone and the new picture stays; with nothing replaced, restoring changes nothing.
TEST(Model, APictureKeptAsideIsGivenBackWholeOrDropped) {
    struct Case {
        const char* what;
        void (*replace)(Model&);
        bool restore;
    };
    const Case cases[] = {
        {"newBuffer of another size, restored", [](Model& m) { m.newBuffer(20, 10); }, true},
        {"newBuffer of the same size, restored", [](Model& m) { m.newBuffer(3, 2); }, true},
        {"load, restored", [](Model& m) { m.load(lvtest::solid(5, 5, 1, 1, 1), {}); }, true},
        {"newBuffer, dropped", [](Model& m) { m.newBuffer(20, 10); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model m = animation(3);
        m.gotoFrame(2);
        m.setSwapPicture(lvtest::patterned(3, 2));
        m.setAlpha(lv::ColorPlane(3, 2, 7));
        const uint64_t edits = m.edits();
        m.keepReplaced();
        c.replace(m);
        m.setBuffer(Channel::R, lv::ColorPlane(m.width(), m.height(), 99));  // the reading's own first frame
        const int32_t newWidth = m.width();
        if (c.restore) {
            EXPECT_TRUE(m.restoreReplaced());
            EXPECT_EQ(reds(m), (std::vector<int>{1, 2, 3}));
            EXPECT_EQ(m.currentFrame(), 2);
            EXPECT_EQ(m.width(), 3);
            EXPECT_EQ(m.swapRef(), lvtest::patterned(3, 2));
            EXPECT_EQ(m.alpha(), lv::ColorPlane(3, 2, 7));
            EXPECT_EQ(m.edits(), edits);
        } else {
            m.dropReplaced();
            EXPECT_FALSE(m.restoreReplaced());
            EXPECT_EQ(m.width(), newWidth);
            EXPECT_EQ(m.buffer(Channel::R), lv::ColorPlane(newWidth, m.height(), 99));
        }
        // Only the first new picture is kept: a second one after it replaces for good.
        m.keepReplaced();
        m.newBuffer(4, 4);
        m.newBuffer(6, 6);
        EXPECT_TRUE(m.restoreReplaced());
        EXPECT_EQ(m.width(), c.restore ? 3 : newWidth);
    }
    Model m = animation(2);
    m.keepReplaced();
    EXPECT_FALSE(m.restoreReplaced());  // nothing replaced: nothing changes
    EXPECT_EQ(reds(m), (std::vector<int>{1, 2}));
    m.newBuffer(4, 4);  // no longer kept
    EXPECT_FALSE(m.restoreReplaced());
    EXPECT_EQ(m.width(), 4);
}

// Memory that runs out between two planes of a copy (room for one plane of 4000 x 4000, not two) leaves whatever the
// copy was going into as it was: a picture never holds R copied and G and B of another size or none, a frame that
// cannot have its own copy still shares the animation's picture, and every frame can still be shown.
TEST(Model, ACopyThatRunsOutOfMemoryBetweenPlanesLeavesItsTargetWhole) {
    if (!lvtest::ADDRESS_SPACE_LIMIT_WORKS) GTEST_SKIP() << "no address-space limit under the address sanitizer";
    constexpr int32_t kSide = 4000;
    const lv::RgbPlanes big = lvtest::solid(kSide, kSide, 30, 60, 90);
    const auto roomForOnePlane = [] {
        lv::givePlaneBlocksBack();  // no freed block of that size to take without the system
        return std::make_unique<lvtest::AddressSpaceLimit>(uint64_t{26} << 20);
    };

    lv::RgbPlanes small = lvtest::patterned(3, 2);
    {
        const auto limit = roomForOnePlane();
        EXPECT_THROW(small = big, std::bad_alloc);
    }
    EXPECT_EQ(small, lvtest::patterned(3, 2));

    struct Case {
        const char* what;
        void (*change)(Model&, const lv::RgbPlanes&);
    };
    const Case cases[] = {
        {"a plane set on a frame that shares the picture",
         [](Model& m, const lv::RgbPlanes& p) { m.setFrame(Channel::R, p.R, 2); }},
        {"the main buffer set on a frame that shares the picture",
         [](Model& m, const lv::RgbPlanes& p) { m.gotoFrame(2); m.setBuffer(Channel::G, p.G); }},
        {"a whole frame copied over one that shares", [](Model& m, const lv::RgbPlanes& p) { m.setFrame(p, 2); }},
        {"the current picture copied", [](Model& m, const lv::RgbPlanes& p) { m.gotoFrame(2); m.setCurrent(p); }},
        {"a frame of its own inserted", [](Model& m, const lv::RgbPlanes&) { m.gotoFrame(1); m.insertFrame(3); }},
        {"the swap buffer traded with a frame that shares", [](Model& m, const lv::RgbPlanes&) { m.gotoFrame(2); m.exchangeSwap(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Four frames made of one picture, as an animation is made; frame 1 written on its own.
        Model m(kSide, kSide);
        m.setCurrent(lvtest::solid(kSide, kSide, 1, 2, 3));
        m.createAnim(4);
        m.setFrame(lvtest::solid(kSide, kSide, 4, 5, 6), 1);
        m.setSwapPicture(lvtest::solid(kSide, kSide, 7, 8, 9));
        const uint64_t held = m.heldBytes();
        {
            const auto limit = roomForOnePlane();
            EXPECT_THROW(c.change(m, big), std::bad_alloc);
        }
        EXPECT_EQ(m.heldBytes(), held);
        EXPECT_EQ(m.totalFrames(), 4);
        for (int32_t f = 0; f < 4; ++f) {
            const lv::RgbPlanes& frame = m.frameRef(f);
            for (int c = 0; c < 3; ++c) ASSERT_TRUE(frame[c].W == kSide && frame[c].H == kSide) << "frame " << f;
            EXPECT_EQ(frame.R.at(kSide / 2, kSide / 2), f == 1 ? 4 : 1) << "frame " << f;
            EXPECT_EQ(frame.B.at(kSide, kSide), f == 1 ? 6 : 3) << "frame " << f;
        }
        EXPECT_EQ(m.swapRef().G.at(0, 0), 8);
    }
}
