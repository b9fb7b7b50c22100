#include "converter/Serve.h"

#include "converter/Convert.h"
#include "converter/FrameChain.h"
#include "converter/Quantize.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

namespace converter {

namespace {

// A text to fd, whole, or false.
bool writeText(int fd, const std::string& s) { return writeAll(fd, s.data(), s.size()); }

// Read once from fd into `into`; false at its end (or on an error).
bool readSome(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t k = ::read(fd, buffer, sizeof buffer);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        into.append(buffer, static_cast<size_t>(k));
        return true;
    }
}

struct Line {
    bool ahead = false;
    long number = 0;
    std::vector<std::string> args;
};

// The first whole line in `bytes`, taken out of them; none while it is not all there. Fields that say no line
// are an Error.
std::optional<Line> takeLine(std::string& bytes) {
    std::vector<std::string> fields;
    size_t at = 0;
    const auto field = [&]() -> bool {
        const size_t end = bytes.find('\0', at);
        if (end == std::string::npos) return false;
        fields.push_back(bytes.substr(at, end - at));
        at = end + 1;
        return true;
    };
    const auto count = [](const std::string& text) {
        char* end = nullptr;
        const long v = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || v < 0) throw Error("a served line out of order");
        return v;
    };
    if (!field()) return std::nullopt;
    Line line;
    line.ahead = fields[0] == "A";
    if (!line.ahead && fields[0] != "L") throw Error("a served line out of order");
    if (line.ahead) {
        if (!field()) return std::nullopt;
        line.number = count(fields.back());
    }
    if (!field()) return std::nullopt;
    const long n = count(fields.back());
    for (long i = 0; i < n; ++i)
        if (!field()) return std::nullopt;
    bytes.erase(0, at);
    line.args.assign(fields.end() - n, fields.end());
    return line;
}

class Server {
public:
    Server(int ends, int ready, int channel) : ends_(ends), ready_(ready), channel_(channel) {}

    int run() {
        // Lines sent ahead run on a few threads: each is a run of its own that may use more.
        const size_t n = std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
        for (size_t i = 0; i < n; ++i) threads_.emplace_back([this] { runAhead(); });
        dispatch();
        {
            const std::lock_guard lock(m_);
            closing_ = true;
        }
        cv_.notify_all();
        for (std::thread& t : threads_) t.join();
        return 0;
    }

private:
    // Reads lines and readies until the script is done with the server.
    void dispatch() {
        std::string lines, readies;
        bool channelOpen = true, readyOpen = true;
        for (;;) {
            {
                const std::lock_guard lock(m_);
                if (!channelOpen && (!readyOpen || waiting_.empty())) return;
            }
            pollfd p[2] = {{channel_, static_cast<short>(channelOpen ? POLLIN : 0), 0},
                           {ready_, static_cast<short>(readyOpen ? POLLIN : 0), 0}};
            if (::poll(p, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (channelOpen && p[0].revents) {
                channelOpen = readSome(channel_, lines);
                while (std::optional<Line> line = takeLine(lines)) {
                    if (!line->ahead) {
                        const int status = convertLine(line->args);
                        writeText(channel_, std::to_string(status) + "\n");
                        continue;
                    }
                    const std::lock_guard lock(m_);
                    waiting_.push_back(std::move(*line));
                    release();
                }
            }
            if (readyOpen && p[1].revents) {
                const size_t before = readies.size();
                readyOpen = readSome(ready_, readies);
                const std::lock_guard lock(m_);
                readies_ += readies.size() - before;
                readies.clear();
                release();
            }
        }
    }

    // Lines made ready go to the threads, in order (under the lock).
    void release() {
        bool any = false;
        while (readies_ > 0 && !waiting_.empty()) {
            released_.push_back(std::move(waiting_.front()));
            waiting_.pop_front();
            --readies_;
            any = true;
        }
        if (any) cv_.notify_all();
    }

    void runAhead() {
        for (;;) {
            Line line;
            {
                std::unique_lock lock(m_);
                cv_.wait(lock, [this] { return closing_ || failed_ || !released_.empty(); });
                if (failed_ || released_.empty()) return;
                line = std::move(released_.front());
                released_.pop_front();
            }
            const int status = convertLine(line.args);
            if (status != 0) {
                const std::lock_guard lock(m_);
                failed_ = true;
                cv_.notify_all();
            }
            writeText(ends_, std::to_string(line.number) + " " + std::to_string(status) + "\n");
        }
    }

    const int ends_, ready_, channel_;
    std::vector<std::thread> threads_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Line> waiting_, released_;
    size_t readies_ = 0;  // said by the program for lines not yet released
    bool failed_ = false, closing_ = false;
};

}  // namespace

int convertLine(const std::vector<std::string>& args) {
    try {
        run(parseCommand(args));
        return 0;
    } catch (const Error& e) {
        std::fprintf(stderr, "convert: %s\n", e.what());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "convert: out of memory\n");
    }
    return 1;
}

int serve(int ends, int ready, int channel) {
    // A script that has gone makes a write fail, which ends the server, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // The channels are this run's alone: a colour reducer it starts holding them would keep them open.
    for (int fd : {ends, ready, channel}) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    keepRecordsInMemory();
    try {
        return Server(ends, ready, channel).run();
    } catch (const Error& e) {
        std::fprintf(stderr, "convert: %s\n", e.what());
    }
    return 1;
}

}  // namespace converter
