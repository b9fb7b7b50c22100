// The library's threads: callers on several threads at once each get their own bytes, and unloading the library
// ends its threads (so none is left running in unloaded code, and none holds up the end of the process).
#include "Pic.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

using namespace kt;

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

TEST(Threads, UnloadingTheLibraryEndsItsThreads) {
    // a copy of the library under another name loads apart from the one this binary is linked to
    Dl_info self{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&MixBuffers), &self), 0);
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("lumvane-copy-" + std::to_string(getpid()) + ".so");
    std::filesystem::copy_file(self.dli_fname, copy, std::filesystem::copy_options::overwrite_existing);
    Pic p = Pic::patterned(300, 200, 1), q = Pic::patterned(300, 200, 2), want = p;
    MixBuffers(want.r(), want.g(), want.b(), q.r(), q.g(), q.b(), 30, 300, 200);  // the linked library's threads first
    const int before = threadCount();
    void* lib = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Mix = void (*)(uint8_t*, uint8_t*, uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, int32_t,
                         int32_t, int32_t);
    using Threads = void (*)(int32_t, int32_t);
    auto mix = reinterpret_cast<Mix>(dlsym(lib, "MixBuffers"));
    auto threads = reinterpret_cast<Threads>(dlsym(lib, "LumvaneUseThreads"));
    ASSERT_TRUE(mix && threads);
    threads(4, 1);
    mix(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), 30, 300, 200);
    EXPECT_EQ(p, want);
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_GT(threadCount(), before);
    }
    EXPECT_EQ(dlclose(lib), 0);
    EXPECT_EQ(threadCount(), before);
    std::filesystem::remove(copy);
}

}  // namespace
