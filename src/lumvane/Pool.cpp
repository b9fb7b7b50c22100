// The library's threads: one per core less the caller, made on the first call that shares its work, waiting on a
// condition variable between calls, joined when the library is unloaded or the process ends.
#include "lumvane/Pool.h"

#include <sched.h>
#include <unistd.h>

#include <emmintrin.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "lumvane/Tuning.h"

namespace lvk {

namespace {

constexpr size_t kDefaultBandBytes = size_t{128} << 10;
constexpr size_t kBandsPerThread = 4;  // more bands than threads: a core that is busy elsewhere takes fewer
constexpr int kSpins = 20000;          // about 100 microseconds

std::atomic<int> g_threads{0};  // 0: one per core
std::atomic<size_t> g_bandBytes{kDefaultBandBytes};
std::atomic<bool> g_closed{false};  // the pool is gone (library unloading): work alone

int cores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int threadsWanted() {
    static const int n = cores();
    const int t = g_threads.load(std::memory_order_relaxed);
    return t > 0 ? t : n;
}

class Pool {
public:
    Pool() : pid_(getpid()) {
        const int n = cores() - 1;
        workers_.reserve(static_cast<size_t>(std::max(0, n)));
        for (int i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
    }
    ~Pool() {
        g_closed.store(true);
        {
            std::lock_guard<std::mutex> lk(m_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_) t.join();
    }

    // Runs the bands with up to `helpers` of the pool's threads beside the caller; false when the pool is busy
    // or was made by another process (after a fork), and the caller is to work alone. The caller takes bands
    // too and returns when every band is done; a thread that wakes late finds nothing left (the claims carry
    // the job's number) and touches nothing of the caller's.
    bool run(const Bands& b, void* ctx, BandFn fn, size_t helpers) {
        if (workers_.empty() || getpid() != pid_ || !use_.try_lock()) return false;
        uint64_t job;
        {
            std::lock_guard<std::mutex> lk(m_);
            job = ++job_;
            bands_ = b;
            ctx_ = ctx;
            fn_ = fn;
            helpers_ = std::min(helpers, workers_.size());
            joined_ = 0;
            done_.store(0, std::memory_order_relaxed);
            ticket_.store(job << 32, std::memory_order_release);
        }
        wake_.notify_all();
        const size_t mine = drain(job, b, ctx, fn);
        if (done_.fetch_add(mine, std::memory_order_acq_rel) + mine != b.n) {
            // the last bands are in other threads' hands: they end soon, so wait briefly before sleeping
            for (int spin = 0; spin < kSpins && done_.load(std::memory_order_acquire) != b.n; ++spin) _mm_pause();
            std::unique_lock<std::mutex> lk(m_);
            finished_.wait(lk, [&] { return done_.load(std::memory_order_acquire) == b.n; });
        }
        use_.unlock();
        return true;
    }

private:
    // Claims and runs bands of job `job` while there are any; the number run.
    size_t drain(uint64_t job, const Bands& b, void* ctx, BandFn fn) {
        size_t ran = 0;
        uint64_t t = ticket_.load(std::memory_order_acquire);
        for (;;) {
            if ((t >> 32) != job || (t & 0xffffffffu) >= b.n) return ran;
            if (!ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel)) continue;
            const size_t i = t & 0xffffffffu;
            fn(ctx, b.begin(i), b.end(i));
            ++ran;
            t = ticket_.load(std::memory_order_acquire);
        }
    }

    void work() {
        std::unique_lock<std::mutex> lk(m_);
        uint64_t seen = 0;
        for (;;) {
            wake_.wait(lk, [&] { return stop_ || job_ != seen; });
            if (stop_) return;
            seen = job_;
            if (joined_ >= helpers_) continue;
            ++joined_;
            const Bands b = bands_;
            void* const ctx = ctx_;
            const BandFn fn = fn_;
            lk.unlock();
            const size_t ran = drain(seen, b, ctx, fn);
            if (ran && done_.fetch_add(ran, std::memory_order_acq_rel) + ran == b.n) {
                std::lock_guard<std::mutex> g(m_);
                finished_.notify_all();
            }
            lk.lock();
        }
    }

    const pid_t pid_;
    std::mutex use_;  // one job at a time
    std::mutex m_;
    std::condition_variable wake_, finished_;
    // the job: its number, bands and work, under m_; claims and completions are atomic
    uint64_t job_ = 0;
    Bands bands_;
    void* ctx_ = nullptr;
    BandFn fn_ = nullptr;
    size_t helpers_ = 0, joined_ = 0;
    std::atomic<uint64_t> ticket_{0};  // job number << 32 | next band
    std::atomic<size_t> done_{0};      // bands finished
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

Bands bandsFor(size_t items, size_t itemBytes, size_t align, Work work) {
    Bands b;
    b.items = items;
    b.per = items;
    // By default a pass bound by memory runs on the caller's thread alone; a count chosen (tests, benchmarks) holds
    // for every pass.
    const bool chosen = g_threads.load(std::memory_order_relaxed) > 0;
    const size_t threads = chosen || work == Work::Compute ? static_cast<size_t>(threadsWanted()) : 1;
    b.threads = threads;
    const size_t band = std::max<size_t>(1, g_bandBytes.load(std::memory_order_relaxed));
    align = std::max<size_t>(1, align);
    const size_t total = items * itemBytes;
    if (threads <= 1 || total < 2 * band || items < 2 * align) return b;
    size_t n = std::min({total / band, threads * kBandsPerThread, items / align});
    b.per = (items + n - 1) / n;
    b.per = (b.per + align - 1) / align * align;
    b.n = (items + b.per - 1) / b.per;
    return b;
}

void runBands(const Bands& b, void* ctx, BandFn fn) {
    if (b.n > 1 && !g_closed.load(std::memory_order_relaxed)) {
        const size_t helpers = b.threads - 1;
        if (helpers > 0 && pool().run(b, ctx, fn, helpers)) return;
    }
    for (size_t i = 0; i < b.n; ++i) fn(ctx, b.begin(i), b.end(i));
}

}  // namespace lvk

extern "C" void LumvaneUseThreads(int32_t threads, int32_t bandBytes) {
    lvk::g_threads.store(std::max(0, threads));
    lvk::g_bandBytes.store(bandBytes > 0 ? static_cast<size_t>(bandBytes) : lvk::kDefaultBandBytes);
}
