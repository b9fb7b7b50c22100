// The converter's side of the colour reduction: convert-quantize, found beside the converter itself, run
// once for the picture.
#include "converter/Picture.h"
#include "converter/Quantize.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace converter {

namespace {

std::string reducerPath() {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self);
    if (n <= 0 || n == sizeof self) throw Error("cannot find the colour reducer beside the converter");
    const std::string path(self, static_cast<size_t>(n));
    return path.substr(0, path.find_last_of('/') + 1) + "convert-quantize";
}

}  // namespace

void quantize(const std::vector<uint32_t>& rgb, int colours, int passes, std::vector<uint32_t>& palette,
              std::vector<uint8_t>& index) {
    // A reducer that ends early makes the request's writing fail, which is told below, not a signal.
    static const bool quietPipes = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)quietPipes;
    const std::string path = reducerPath();
    int request[2], answer[2];
    if (::pipe2(request, O_CLOEXEC) != 0) throw Error(std::string("cannot reduce colours: ") + std::strerror(errno));
    if (::pipe2(answer, O_CLOEXEC) != 0) {
        const int e = errno;
        ::close(request[0]);
        ::close(request[1]);
        throw Error(std::string("cannot reduce colours: ") + std::strerror(e));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, request[0], 0);
    posix_spawn_file_actions_adddup2(&actions, answer[1], 1);
    // Nothing else: not the served run's channels, nor what the converter was handed beyond its streams.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(request[0]);
    ::close(answer[1]);
    if (spawned != 0) {
        ::close(request[1]);
        ::close(answer[0]);
        throw Error("cannot start the colour reducer " + path + ": " + std::strerror(spawned));
    }
    // The request whole, then the answer whole: the reducer reads all of it before it writes.
    const uint64_t n = rgb.size();
    const int32_t fields[2] = {colours, passes};
    bool ok = writeAll(request[1], fields, sizeof fields) && writeAll(request[1], &n, sizeof n) &&
              writeAll(request[1], rgb.data(), n * sizeof(uint32_t));
    ::close(request[1]);
    uint32_t count = 0;
    ok = ok && readAll(answer[0], &count, sizeof count) && count >= 1 && count <= static_cast<uint32_t>(colours);
    if (ok) {
        palette.resize(count);
        index.resize(rgb.size());
        ok = readAll(answer[0], palette.data(), count * sizeof(uint32_t)) && readAll(answer[0], index.data(), n) &&
             std::all_of(index.begin(), index.end(), [count](uint8_t i) { return i < count; });
    }
    ::close(answer[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The reducer has said why on the error output it shares with the converter.
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Error("the colours of a picture could not be reduced");
}

}  // namespace converter
