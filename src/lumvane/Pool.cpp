// The library's threads: one per core less the caller, made on the first call that shares its work, sleeping on a
// futex between calls, joined when the library is unloaded or the process ends. A call wakes only as many of them
// as it can use, and wakes one itself: waking a sleeping thread costs the waker a system call (about 25
// microseconds on a virtual machine, where it interrupts another virtual processor), which a caller that woke every
// helper paid before doing any of its own work. Each thread that joins wakes up to two more while bands are left,
// so the wakes are paid for by threads that have nothing of their own to do yet. A plain futex rather than a
// condition variable: signalling one may wait for threads woken before to leave it, and here they are often slow
// to run.
#include "lumvane/Pool.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <emmintrin.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "lumvane/Tuning.h"

namespace lvk {

namespace {

constexpr size_t kDefaultBandBytes = size_t{128} << 10;
constexpr size_t kBandsPerThread = 4;  // more bands than threads: a core that is busy elsewhere takes fewer
constexpr int kSpins = 20000;          // about 100 microseconds
constexpr size_t kWakesPerThread = 2;  // a tree of wakes: seven threads are all awake after three steps
// Passes bound by memory: shared only when this large (a 1080p frame's pass over its three planes; smaller ones
// gained nothing measurable: they end about when a sleeping thread is awake), by this many threads at most (more
// did not move memory faster, and each is one more that may be set aside while it holds a band), in bands of at
// least this much and up to this many a thread. Chosen by whole runs on a quiet machine: 4 threads took 4K passes
// 10-15% quicker than 3. The bands are small because the threads join late (about 100 microseconds after the
// call, while the caller has done several bands): they take what is left, and the caller waits at the end on one
// small band at the most.
constexpr size_t kMemoryThreads = 4;
constexpr size_t kMemoryShareBytes = size_t{8} << 20;
constexpr size_t kMemoryBandBytes = size_t{512} << 10;
constexpr size_t kMemoryBandsPerThread = 16;
// After a shared pass bound by memory that waited on a thread set aside, the next ones run alone: first this
// many, twice as many after every further loss, up to the longest; a pass that shared well shortens the next rest
// by a quarter, so passes share again once sharing loses less than about one time in four.
constexpr int kFirstRest = 4, kLongestRest = 256;

std::atomic<int> g_threads{0};  // 0: one per core
std::atomic<size_t> g_bandBytes{kDefaultBandBytes};
std::atomic<bool> g_closed{false};  // the pool is gone (library unloading): work alone
std::atomic<size_t> g_scratchCap{0};  // the most bytes of a thread's scratch a call may ask for (0: any), for tests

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

int64_t nowNs() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

// Scratch on whole cache lines.
constexpr std::align_val_t kLines{64};
unsigned char* takeLines(size_t bytes) {
    return static_cast<unsigned char*>(::operator new(std::max<size_t>(bytes, 1), kLines));
}
void giveLines(unsigned char* p) { ::operator delete(p, kLines); }

class Pool {
public:
    Pool() : pid_(getpid()) {
        const int n = cores() - 1;
        // Where no more threads can be had (no address space left for their stacks, no memory for a thread's state
        // or for the lists of them), the pool keeps those it has: a thread it made must not be dropped running.
        try {
            workers_.reserve(static_cast<size_t>(std::max(0, n)));
            scratch_.resize(static_cast<size_t>(std::max(0, n)) + 1);
            for (int i = 0; i < n; ++i) workers_.emplace_back([this, i] { work(static_cast<size_t>(i) + 1); });
        } catch (const std::exception&) {
        }
    }
    ~Pool() {
        g_closed.store(true);
        {
            std::lock_guard<std::mutex> lk(m_);
            stop_ = true;
        }
        ring(INT_MAX);
        for (std::thread& t : workers_) t.join();
        for (Scratch& s : scratch_) giveLines(s.bytes);
    }

    // Holds the pool for one caller, every thread's scratch grown to at least `bytes` (the caller's among them);
    // false where it is busy or was made by another process (after a fork). Throws std::bad_alloc, the pool given
    // back, where the scratch cannot be had.
    bool take(size_t bytes) {
        if (workers_.empty() || getpid() != pid_ || !use_.try_lock()) return false;
        if (std::ranges::all_of(scratch_, [&](const Scratch& s) { return s.size >= bytes; })) return true;
        try {
            std::lock_guard<std::mutex> lk(m_);  // a thread that joins reads its scratch under it
            for (Scratch& s : scratch_) {
                if (s.size >= bytes) continue;
                giveLines(s.bytes);
                s = {};
                s.bytes = takeLines(bytes);
                s.size = bytes;
            }
        } catch (...) {
            use_.unlock();
            throw;
        }
        return true;
    }
    void give() { use_.unlock(); }
    unsigned char* callerScratch() const { return scratch_[0].bytes; }

    // Whether a pass that may rest is to run alone.
    bool resting() {
        if (rest_.load(std::memory_order_relaxed) <= 0) return false;
        rest_.fetch_sub(1, std::memory_order_relaxed);
        return true;
    }

    // Runs the bands with up to `helpers` of the pool's threads beside the caller; false when the pool is busy
    // or was made by another process (after a fork), and the caller is to work alone.
    bool run(const Bands& b, void* ctx, BandFn fn, size_t helpers) {
        if (!take(0)) return false;
        share(b, ctx, fn, helpers);
        give();
        return true;
    }

    // The same for a caller that holds the pool. The caller takes bands too and returns when every band is done;
    // a thread that wakes late finds nothing left (the claims carry the job's number) and touches nothing of the
    // caller's. Each thread works in its own scratch.
    void share(const Bands& b, void* ctx, BandFn fn, size_t helpers) {
        helpers = std::min(helpers, workers_.size());
        const int64_t start = b.mayRest ? nowNs() : 0;
        uint64_t job;
        {
            std::lock_guard<std::mutex> lk(m_);
            job = ++job_;
            bands_ = b;
            ctx_ = ctx;
            fn_ = fn;
            helpers_ = helpers;
            joined_ = 0;
            called_ = 1;
            done_.store(0, std::memory_order_relaxed);
            ticket_.store(job << 32, std::memory_order_release);
        }
        ring(1);
        const size_t mine = drain(job, b, ctx, fn, callerScratch());
        bool setAside = false;
        if (done_.fetch_add(mine, std::memory_order_acq_rel) + mine != b.n) {
            const int64_t drained = b.mayRest ? nowNs() : 0;
            // the last bands are in other threads' hands: they end soon, so wait briefly before sleeping
            for (int spin = 0; spin < kSpins && done_.load(std::memory_order_acquire) != b.n; ++spin) _mm_pause();
            {
                std::unique_lock<std::mutex> lk(m_);
                finished_.wait(lk, [&] { return done_.load(std::memory_order_acquire) == b.n; });
            }
            // waiting a quarter of the time the caller worked: a thread was set aside holding a band
            setAside = b.mayRest && 4 * (nowNs() - drained) > drained - start;
        }
        if (setAside) {
            backoff_ = std::min(kLongestRest, std::max(kFirstRest, 2 * backoff_));
            rest_.store(backoff_, std::memory_order_relaxed);
        } else if (b.mayRest) {
            backoff_ -= (backoff_ + 3) / 4;
        }
    }

private:
    // Claims and runs bands of job `job` in `scratch` while there are any; the number run.
    size_t drain(uint64_t job, const Bands& b, void* ctx, BandFn fn, unsigned char* scratch) {
        size_t ran = 0;
        uint64_t t = ticket_.load(std::memory_order_acquire);
        for (;;) {
            if ((t >> 32) != job || (t & 0xffffffffu) >= b.n) return ran;
            if (!ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel)) continue;
            const size_t i = t & 0xffffffffu;
            fn(ctx, b.begin(i), b.end(i), scratch);
            ++ran;
            t = ticket_.load(std::memory_order_acquire);
        }
    }

    // Up to n sleeping threads wake and look at the bell.
    void wake(int n) { syscall(SYS_futex, &bell_, FUTEX_WAKE_PRIVATE, n, nullptr, nullptr, 0); }
    // Rings the bell for a new job (or the end) and wakes n threads.
    void ring(int n) {
        bell_.fetch_add(1, std::memory_order_release);
        wake(n);
    }

    // Thread `id` (1 .. the number of threads; the caller's scratch is 0).
    void work(size_t id) {
        uint32_t heard = 0;
        uint64_t seen = 0;
        for (;;) {
            const uint32_t bell = bell_.load(std::memory_order_acquire);
            if (bell == heard) {  // sleeps unless the bell rang since
                syscall(SYS_futex, &bell_, FUTEX_WAIT_PRIVATE, bell, nullptr, nullptr, 0);
                continue;
            }
            heard = bell;
            std::unique_lock<std::mutex> lk(m_);
            if (stop_) return;
            if (job_ == seen) continue;
            seen = job_;
            if (joined_ >= helpers_) continue;
            ++joined_;
            unsigned char* const scratch = scratch_[id].bytes;
            const Bands b = bands_;
            void* const ctx = ctx_;
            const BandFn fn = fn_;
            // more threads only while there are bands for them as well as for this one
            const uint64_t t = ticket_.load(std::memory_order_relaxed);
            const size_t left = (t >> 32) == seen ? b.n - std::min<size_t>(b.n, t & 0xffffffffu) : 0;
            const size_t more = left > 1 ? std::min<size_t>(kWakesPerThread, helpers_ - called_) : 0;
            called_ += more;
            lk.unlock();
            if (more) wake(static_cast<int>(more));
            const size_t ran = drain(seen, b, ctx, fn, scratch);
            if (ran && done_.fetch_add(ran, std::memory_order_acq_rel) + ran == b.n) {
                std::lock_guard<std::mutex> g(m_);
                finished_.notify_all();
            }
        }
    }

    const pid_t pid_;
    std::mutex use_;  // one job at a time
    std::mutex m_;
    std::condition_variable finished_;
    static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));
    std::atomic<uint32_t> bell_{0};  // rung (counted up) for every job: the word sleeping threads wait on
    // the job: its number, bands and work, under m_; claims and completions are atomic
    uint64_t job_ = 0;
    Bands bands_;
    void* ctx_ = nullptr;
    BandFn fn_ = nullptr;
    size_t helpers_ = 0, joined_ = 0, called_ = 0;  // threads wanted, joined, and woken for the job
    std::atomic<uint64_t> ticket_{0};  // job number << 32 | next band
    std::atomic<size_t> done_{0};      // bands finished
    bool stop_ = false;
    int backoff_ = 0;           // under use_: the length of the last rest, shortened by passes that shared well
    std::atomic<int> rest_{0};  // passes that may rest still to run alone
    std::vector<std::thread> workers_;
    // Each thread's scratch, the caller's first: written under use_ and m_, read under either.
    struct Scratch {
        unsigned char* bytes = nullptr;
        size_t size = 0;
    };
    std::vector<Scratch> scratch_;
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
    const size_t total = items * itemBytes;
    size_t threads = static_cast<size_t>(threadsWanted());
    size_t band = std::max<size_t>(1, g_bandBytes.load(std::memory_order_relaxed));
    size_t perThread = kBandsPerThread;
    // A count chosen (tests, benchmarks) holds for every pass.
    if (g_threads.load(std::memory_order_relaxed) == 0 && work == Work::Memory) {
        if (total < kMemoryShareBytes) return b;
        threads = std::min(threads, kMemoryThreads);
        band = std::max(band, kMemoryBandBytes);
        perThread = kMemoryBandsPerThread;
        b.mayRest = true;
    }
    b.threads = threads;
    align = std::max<size_t>(1, align);
    if (threads <= 1 || total < 2 * band || items < 2 * align) return b;
    size_t n = std::min({total / band, threads * perThread, items / align});
    b.per = (items + n - 1) / n;
    b.per = (b.per + align - 1) / align * align;
    b.n = (items + b.per - 1) / b.per;
    return b;
}

// Whether the bands are to be shared with the pool's threads now.
bool sharing(const Bands& b) {
    return b.n > 1 && b.threads > 1 && !g_closed.load(std::memory_order_relaxed) && !(b.mayRest && pool().resting());
}

void runBands(const Bands& b, void* ctx, BandFn fn) {
    if (sharing(b) && pool().run(b, ctx, fn, b.threads - 1)) return;
    for (size_t i = 0; i < b.n; ++i) fn(ctx, b.begin(i), b.end(i), nullptr);
}

Workers::Workers(bool share, size_t scratchBytes) {
    const size_t cap = g_scratchCap.load(std::memory_order_relaxed);
    if (cap > 0 && scratchBytes > cap) throw std::bad_alloc();
    if (share && !g_closed.load(std::memory_order_relaxed) && pool().take(scratchBytes)) held_ = true;
    else own_ = takeLines(scratchBytes);
}

Workers::~Workers() {
    if (held_) pool().give();
    else giveLines(own_);
}

void Workers::run(const Bands& b, void* ctx, BandFn fn) const {
    if (held_ && sharing(b)) {
        pool().share(b, ctx, fn, b.threads - 1);
        return;
    }
    unsigned char* const scratch = held_ ? pool().callerScratch() : own_;
    for (size_t i = 0; i < b.n; ++i) fn(ctx, b.begin(i), b.end(i), scratch);
}

}  // namespace lvk

extern "C" void LumvaneLimitWorkerScratch(int64_t bytes) {
    lvk::g_scratchCap.store(bytes > 0 ? static_cast<size_t>(bytes) : 0);
}

extern "C" void LumvaneUseThreads(int32_t threads, int32_t bandBytes) {
    lvk::g_threads.store(std::max(0, threads));
    lvk::g_bandBytes.store(bandBytes > 0 ? static_cast<size_t>(bandBytes) : lvk::kDefaultBandBytes);
}
