// The library's threads: callers on several threads at once each get their own bytes, unloading the library ends
// its threads (so none is left running in unloaded code, and none holds up the end of the process), and the
// scratch the threads of a call work in is taken on the caller's thread, where memory that cannot be had is told.
#include "Pic.h"
#include "lumvane/Fused.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <thread>

using namespace kt;

// Plain operator new fails once when this many more allocations have been made (-1: never): a test of the pool's
// making arms it around one call.
std::atomic<int> g_newsLeft{-1};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // the pair below is the malloc and free it calls
void* operator new(std::size_t n) {
    if (g_newsLeft.load(std::memory_order_relaxed) >= 0 && g_newsLeft.fetch_sub(1) == 0) throw std::bad_alloc();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

int threadCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

TEST(Threads, CallersOnSeveralThreadsAtOnceEachGetTheirBytes) {
    const int W = 639, H = 479;
    const Pic a = Pic::of(W, H, hashed(W, H, 1), hashed(W, H, 2), hashed(W, H, 3));
    const Pic b = Pic::of(W, H, hashed(W, H, 4), hashed(W, H, 5), hashed(W, H, 6));
    auto work = [&](int k, Pic& out) {  // a mix, then a blur and a resize of it, each large enough to share
        out = a;
        MixBuffers(out.r(), out.g(), out.b(), b.r(), b.g(), b.b(), 10 * k, W, H);
        BoxBlur(out.r(), out.g(), out.b(), out.r(), out.g(), out.b(), W, H);
        Pic small(W / 3, H / 2);
        ResizeBuffer(small.r(), small.g(), small.b(), out.r(), out.g(), out.b(), W / 3, H / 2, W, H);
        ResizeBuffer(out.r(), out.g(), out.b(), small.r(), small.g(), small.b(), W, H, W / 3, H / 2);
    };
    use({0, 1, 0});
    Pic want[4];
    for (int k = 0; k < 4; ++k) work(k, want[k]);
    use({0, 0, 4096});
    for (int round = 0; round < 3; ++round) {
        Pic got[4];
        std::vector<std::thread> callers;
        for (int k = 0; k < 4; ++k) callers.emplace_back([&, k] { work(k, got[k]); });
        for (std::thread& t : callers) t.join();
        for (int k = 0; k < 4; ++k) EXPECT_EQ(got[k], want[k]) << "caller " << k << " round " << round;
    }
    use(startWay);
}

TEST(Threads, LargePassesBoundByMemoryShareByDefaultAndGiveTheBytesOfOneThread) {
    // a 4K mix is large enough for the default way to share it; mixed again over its own result, as a run does
    const int W = 3840, H = 2160;
    const Pic a = Pic::of(W, H, hashed(W, H, 7), hashed(W, H, 8), hashed(W, H, 9));
    const Pic b = Pic::of(W, H, hashed(W, H, 10), hashed(W, H, 11), hashed(W, H, 12));
    auto mixes = [&](Pic& p) {
        for (int level = 0; level < 256; level += 51) MixBuffers(p.r(), p.g(), p.b(), b.r(), b.g(), b.b(), level, W, H);
    };
    use({0, 1, 0});
    Pic want = a;
    mixes(want);
    use({0, 0, 0});
    Pic got = a;
    mixes(got);
    EXPECT_EQ(got, want);
    use(startWay);
}

// Every procedure whose threads work in scratch of their own (rows of a resampling or of a sweep of blurs, a
// squeeze's row buffers), with that scratch capped from a byte to more than it needs: the call either fails on the
// caller's thread with std::bad_alloc before it writes a byte, or gives its whole result, in every way the library
// works (one thread, or tiny bands over four).
TEST(Threads, ScratchOfTheThreadsThatCannotBeHadFailsTheCallBeforeItWritesAByte) {
    const int W = 199, H = 149;
    const Pic a = Pic::of(W, H, hashed(W, H, 1), hashed(W, H, 2), hashed(W, H, 3));
    const Pic b = Pic::of(W, H, hashed(W, H, 4), hashed(W, H, 5), hashed(W, H, 6));
    const struct {
        const char* name;
        std::function<void(Pic&)> call;  // on a copy of a, or a smaller picture for the reduction
        bool smaller = false;
    } cases[] = {
        {"ResizeBuffer, a reduction of both axes",
         [&](Pic& d) { ResizeBuffer(d.r(), d.g(), d.b(), a.r(), a.g(), a.b(), d.W, d.H, W, H); }, true},
        {"StretchOverlay into the upper half",
         [&](Pic& d) { StretchOverlay(d.r(), d.g(), d.b(), b.r(), b.g(), b.b(), W, H, W, H / 2, 0, 0, 3); }},
        {"SqueezeOverlay, two parts one above the other, the lower one reduced more",
         [&](Pic& d) {
             SqueezeOverlay(d.r(), d.g(), d.b(), b.r(), b.g(), b.b(), a.r(), a.g(), a.b(), W, H, W, H - 10, 0, 0, 2);
         }},
        {"SqueezeOverlay, the right-hand part from the written planes",
         [&](Pic& d) {
             SqueezeOverlay(d.r(), d.g(), d.b(), b.r(), b.g(), b.b(), d.r(), d.g(), d.b(), W, H, W / 3, H, 0, 0, 1);
         }},
        {"LumvaneBlurPasses", [](Pic& d) { LumvaneBlurPasses(d.r(), d.g(), d.b(), 3, 1, d.W, d.H); }},
        {"LumvaneToon", [](Pic& d) { LumvaneToon(d.r(), d.g(), d.b(), 2, 0, d.W, d.H); }},
        {"LumvaneSketchSoft", [](Pic& d) { LumvaneSketchSoft(d.r(), d.g(), d.b(), 0, 2, d.W, d.H); }},
        {"LumvaneSketchSoft, grey", [](Pic& d) { LumvaneSketchSoft(d.r(), d.g(), d.b(), 1, 2, d.W, d.H); }},
        {"LumvaneSketchHard", [](Pic& d) { LumvaneSketchHard(d.r(), d.g(), d.b(), 2, 200, d.W, d.H); }},
    };
    for (const auto& c : cases) {
        const Pic before = c.smaller ? Pic::patterned(W / 3, H / 2, 7) : a;
        Pic want = before;
        c.call(want);
        ASSERT_NE(want, before) << c.name;
        bool refused = false;
        for (int64_t cap = 1; cap <= int64_t{1} << 24; cap *= 2) {
            Pic d = before;
            LumvaneLimitWorkerScratch(cap);
            try {
                c.call(d);
                EXPECT_EQ(d, want) << c.name << ", " << cap << " bytes";
            } catch (const std::bad_alloc&) {
                refused = true;
                EXPECT_EQ(d, before) << c.name << ", " << cap << " bytes";
            }
        }
        LumvaneLimitWorkerScratch(0);
        EXPECT_TRUE(refused) << c.name << ": a byte is not enough";
    }
}

// A copy of the library under another name, loaded apart from the one this binary is linked to: its pool of threads
// is its own, made at its first call that shares its work and ended when it is unloaded.
class LibraryCopy {
public:
    LibraryCopy() {
        Dl_info self{};
        dladdr(reinterpret_cast<void*>(&MixBuffers), &self);
        std::filesystem::copy_file(self.dli_fname, path_, std::filesystem::copy_options::overwrite_existing);
        lib_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
        mix = reinterpret_cast<decltype(&MixBuffers)>(lib_ ? dlsym(lib_, "MixBuffers") : nullptr);
        threads = reinterpret_cast<decltype(&LumvaneUseThreads)>(lib_ ? dlsym(lib_, "LumvaneUseThreads") : nullptr);
    }
    ~LibraryCopy() {
        unload();
        std::filesystem::remove(path_);
    }
    bool loaded() const { return mix && threads; }
    int unload() {
        const int r = lib_ ? dlclose(lib_) : 0;
        lib_ = nullptr;
        return r;
    }

    decltype(&MixBuffers) mix = nullptr;
    decltype(&LumvaneUseThreads) threads = nullptr;

private:
    std::filesystem::path path_ =
        std::filesystem::temp_directory_path() / ("lumvane-copy-" + std::to_string(getpid()) + ".so");
    void* lib_ = nullptr;
};

TEST(Threads, UnloadingTheLibraryEndsItsThreads) {
    Pic p = Pic::patterned(300, 200, 1), q = Pic::patterned(300, 200, 2), want = p;
    MixBuffers(want.r(), want.g(), want.b(), q.r(), q.g(), q.b(), 30, 300, 200);  // the linked library's threads first
    const int before = threadCount();
    LibraryCopy copy;
    ASSERT_TRUE(copy.loaded()) << dlerror();
    copy.threads(4, 1);
    copy.mix(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), 30, 300, 200);
    EXPECT_EQ(p, want);
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_GT(threadCount(), before);
    }
    EXPECT_EQ(copy.unload(), 0);
    EXPECT_EQ(threadCount(), before);
}

// The pool is made at the first call that shares its work: where the memory for one of its threads cannot be had
// after it made another, it keeps the one it made and the call gives its bytes.
TEST(Threads, APoolShortOfMemoryForItsThreadsWorksWithThoseItMade) {
    if (std::thread::hardware_concurrency() < 3) GTEST_SKIP() << "a thread made before another fails needs 3 cores";
    Pic p = Pic::patterned(300, 200, 1), q = Pic::patterned(300, 200, 2), want = p;
    MixBuffers(want.r(), want.g(), want.b(), q.r(), q.g(), q.b(), 30, 300, 200);
    LibraryCopy copy;
    ASSERT_TRUE(copy.loaded()) << dlerror();
    copy.threads(4, 1);
    g_newsLeft = 3;  // the lists of the threads and of their scratch, and the first thread's state
    copy.mix(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), 30, 300, 200);
    g_newsLeft = -1;
    EXPECT_EQ(p, want);
}

}  // namespace
