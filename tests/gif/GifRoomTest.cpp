// Whether a GIF's frames fit: the sentence for each reason, the bytes weighed against the memory free now, and
// that figure as read from the kernel's and the control groups' files.
#include "gif/GifRoom.h"
#include "gif/Refusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(GifRoom, EachReasonHasItsSentence) {
    // The limits the sentences quote: 32766 x 32766 pixels and 100000 frames, no bytes beside, and
    // 24 << 30 = 25,769,803,776 bytes free, which the sentence shows as 25.8 GB; false keeps the
    // wording about the system rather than a limit.
    const lv::GifRoom room{32766, 32766, 100000, 0, {uint64_t{24} << 30, false}};
    lv::GifRoom limited = room;
    // With byLimit set, the last sentence speaks of the memory limit instead of the system, and
    // 2,100,000,000 bytes shows as 2.1 GB.
    limited.free = {2'100'000'000, true};
    // An empty sentence means the GIF fits; 32766 x 32767 shows one axis one past its limit is
    // enough, and 100001 frames is one past the frame limit.
    const struct {
        lv::GifScan scan;
        lv::GifRoom room;
        const char* sentence;
    } cases[] = {
        {{true, 640, 421, 783, false}, room, ""},
        {{true, 65535, 65535, 2, false}, room,
         "a.gif is 65535 x 65535 pixels, larger than the 32766 x 32766 the host holds."},
        {{true, 32766, 32767, 2, false}, room,
         "a.gif is 32766 x 32767 pixels, larger than the 32766 x 32766 the host holds."},
        {{true, 1, 1, 100001, false}, room, "a.gif has 100001 frames, more than the 100000 the host holds."},
        {{true, 30000, 30000, 2000, false}, room,
         "a.gif is 30000 x 30000 pixels with 2000 frames, which needs %1 of memory; the system has 25.8 GB of "
         "memory available now."},
        {{true, 10000, 10000, 10, false}, limited,
         "a.gif is 10000 x 10000 pixels with 10 frames, which needs %1 of memory; the memory limit this program "
         "runs under leaves 2.1 GB free now."},
    };
    for (const auto& c : cases) {
        // The byte figure comes from gifPeakBytes with the same arguments, so these cases fix the
        // wording and which reason is chosen, not the sum itself.
        const QString need = lv::memoryAmount(lv::gifPeakBytes(c.scan, 0, c.room));
        // Only the sentences holding %1 are changed by replace; the others are compared as
        // written.
        EXPECT_EQ(lv::gifRefusal("a.gif", c.scan, 0, c.room), QString(c.sentence).replace("%1", need));
    }
    const lv::GifScan scan{true, 10000, 10000, 10, false};
    // Running out while reading reuses the same need figure but ends without any free memory
    // figure.
    EXPECT_EQ(lv::gifOutOfMemory("a.gif", scan, 0, room),
              "a.gif is 10000 x 10000 pixels with 10 frames, which needs " +
                  lv::memoryAmount(lv::gifPeakBytes(scan, 0, room)) +
                  " of memory; the memory ran out while it was read.");
}

TEST(GifRoom, ThePeakBytesAreWeighedAgainstTheMemoryFreeNow) {
    // 2 frames of 16000 x 16000: three planes of 16001 x 16001 each, for three frames, in the blocks the plane
    // memory takes for them, and the file twice (mapped, and a frame's data gathered from it).
    const lv::GifScan scan{true, 16000, 16000, 2, false};
    // Built from planeBlocksCost, not written out, so the test pins how the parts add up whatever
    // that function charges.
    const uint64_t decoding = lv::planeBlocksCost(size_t{16001} * 16001, 9) + 2 * 348000;
    EXPECT_EQ(lv::gifDecodingBytes(scan, 348000), decoding);
    // Free memory is set to exactly the peak, so the next two checks sit on the boundary.
    lv::GifRoom room{32766, 32766, 100000, 7'000'000, {decoding + 7'000'000, false}};
    // The peak is the decoding cost plus the room's bytes beside, here 7,000,000.
    EXPECT_EQ(lv::gifPeakBytes(scan, 348000, room), decoding + 7'000'000);
    // A peak equal to the free memory still fits.
    EXPECT_EQ(lv::gifRefusal("a.gif", scan, 348000, room), "");
    room.free.bytes -= 1;
    // One byte less free and the same GIF is refused.
    EXPECT_NE(lv::gifRefusal("a.gif", scan, 348000, room), "");
    // More than 2^64 bytes is every byte there is, the bytes beside included.
    const lv::GifScan huge{true, 65535, 65535, int64_t{1} << 40, false};
    // 65535 x 65535 pixels for 2^40 frames overflows 64 bits; the cost saturates at UINT64_MAX
    // instead of wrapping to a small number.
    EXPECT_EQ(lv::gifDecodingBytes(huge, 0), UINT64_MAX);
    // The frame limit of 2^41 lets 2^40 frames pass the frame check.
    const lv::GifRoom all{32766, 32766, int64_t{1} << 41, 100, {UINT64_MAX - 1, false}};
    // Bytes beside of UINT64_MAX plus any decoding cost also saturates rather than wrapping.
    EXPECT_EQ(lv::gifPeakBytes({true, 1, 1, 1, false}, 0, {0, 0, 0, UINT64_MAX, {}}), UINT64_MAX);
    // 65535 / 2 is 32767 in integer division.
    EXPECT_NE(lv::gifRefusal("a.gif", {true, 65535 / 2, 1, int64_t{1} << 40, false}, 0, all), "");
}

// A system's files under a folder of the test's own.
class SystemFiles {
public:
    // Writes the text at the given system path under the temporary folder, creating its parent
    // folders; WriteOnly truncates, so a second put to the same path replaces the old text.
    void put(const QString& path, const QByteArray& text) {
        const QString full = dir_.path() + path;
        QDir().mkpath(QFileInfo(full).path());
        QFile f(full);
        // An ASSERT in this void helper only returns from put; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The temporary folder is passed as the root under which every system path is read, and each
    // call reads the files again, so a put between reads changes the figure.
    lv::FreeMemory read() const { return lv::readFreeMemory(dir_.path()); }

private:
    // Removed with the SystemFiles object, so each scoped block below starts from an empty tree.
    QTemporaryDir dir_;
};

TEST(GifRoom, TheFreeMemoryIsTheLeastOfWhatTheKernelAndTheControlGroupsLeave) {
    const QByteArray meminfo = "MemTotal:       24682156 kB\nMemFree:         1000000 kB\nMemAvailable:    5000 kB\n";
    // kB is read as 1024 bytes: 5000 kB gives 5,120,000 bytes.
    const uint64_t available = 5000 * 1024;
    {
        SCOPED_TRACE("no control group");
        SystemFiles s;
        s.put("/proc/meminfo", meminfo);
        // The root group with no mounts file leaves the kernel's figure as it is.
        s.put("/proc/self/cgroup", "0::/\n");
        EXPECT_EQ(s.read().bytes, available);
        EXPECT_FALSE(s.read().byLimit);
    }
    {
        SCOPED_TRACE("a kernel that reports no available memory: its free memory, or none");
        SystemFiles s;
        s.put("/proc/meminfo", "MemTotal:       24682156 kB\nMemFree:         1000000 kB\n");
        // With no MemAvailable line, MemFree is used: 1,000,000 kB is 1,024,000,000 bytes.
        EXPECT_EQ(s.read().bytes, 1000000u * 1024);
        s.put("/proc/meminfo", "MemTotal:       24682156 kB\n");
        // With neither line, nothing is free.
        EXPECT_EQ(s.read().bytes, 0u);
    }
    {
        SCOPED_TRACE("cgroup v2: the process's group and the one above it, each with a limit");
        SystemFiles s;
        s.put("/proc/meminfo", meminfo);
        s.put("/proc/self/mounts", "proc /proc proc rw 0 0\ncgroup2 /sys/fs/cgroup cgroup2 rw,nosuid 0 0\n");
        s.put("/proc/self/cgroup", "0::/user/app\n");
        s.put("/sys/fs/cgroup/user/app/memory.max", "3000000\n");
        s.put("/sys/fs/cgroup/user/app/memory.current", "1000000\n");
        s.put("/sys/fs/cgroup/user/memory.max", "max\n");
        s.put("/sys/fs/cgroup/user/memory.current", "90000000\n");
        // The group allows 3,000,000 - 1,000,000 = 2,000,000 bytes, the parent's max sets no
        // limit, and 2,000,000 is below the kernel's 5,120,000, so the limit decides.
        EXPECT_EQ(s.read().bytes, 2000000u);
        EXPECT_TRUE(s.read().byLimit);
        s.put("/sys/fs/cgroup/user/memory.max", "91500000\n");
        // The parent now leaves 91,500,000 - 90,000,000 = 1,500,000, less than the group's own
        // 2,000,000, so the walk up the tree counts each ancestor.
        EXPECT_EQ(s.read().bytes, 1500000u);
        s.put("/sys/fs/cgroup/user/memory.current", "95000000\n");  // over its limit: nothing to take
        // Usage above the limit gives 0, not a wrapped unsigned difference.
        EXPECT_EQ(s.read().bytes, 0u);
    }
    {
        SCOPED_TRACE("cgroup v1 beside a v2 mount that has no controller");
        SystemFiles s;
        s.put("/proc/meminfo", meminfo);
        s.put("/proc/self/mounts",
              "cgroup2 /sys/fs/cgroup/unified cgroup2 rw 0 0\ncgroup /sys/fs/cgroup/memory cgroup rw,nosuid,memory 0 0\n"
              "cgroup /sys/fs/cgroup/cpu cgroup rw,cpu 0 0\n");
        // Only the line naming the memory controller picks the group, /jobs/7 under the mount
        // whose options include memory; the cpu line and the v2 line are passed over.
        s.put("/proc/self/cgroup", "5:cpu:/x\n4:memory:/jobs/7\n0::/\n");
        s.put("/sys/fs/cgroup/memory/jobs/7/memory.limit_in_bytes", "9223372036854771712\n");  // no limit
        s.put("/sys/fs/cgroup/memory/jobs/7/memory.usage_in_bytes", "8384512\n");
        // That limit minus its usage is far above 5,120,000, so the kernel's figure stays the
        // least and byLimit stays false.
        EXPECT_EQ(s.read().bytes, available);
        EXPECT_FALSE(s.read().byLimit);
        s.put("/sys/fs/cgroup/memory/jobs/memory.limit_in_bytes", "4000000\n");
        s.put("/sys/fs/cgroup/memory/jobs/memory.usage_in_bytes", "3000000\n");
        s.put("/sys/fs/cgroup/cpu/x/memory.limit_in_bytes", "1\n");  // not the memory controller's
        // The parent group leaves 4,000,000 - 3,000,000 = 1,000,000, under the kernel's figure; a
        // result of 1,000,000 also shows the cpu file was not read.
        EXPECT_EQ(s.read().bytes, 1000000u);
        EXPECT_TRUE(s.read().byLimit);
    }
}

TEST(GifRoom, ATestPutsAFigureInPlaceOfTheSystems) {
    // setFreeMemorySource returns the source it replaces; putting it back afterwards keeps later
    // tests on the system's figure.
    const lv::FreeMemorySource system = lv::setFreeMemorySource([] { return lv::FreeMemory{12345, true}; });
    EXPECT_EQ(lv::freeMemory().bytes, 12345u);
    EXPECT_TRUE(lv::freeMemory().byLimit);
    lv::setFreeMemorySource(system);
    EXPECT_GT(lv::freeMemory().bytes, 0u);  // this machine's kernel reports what is available
}

}  // namespace
