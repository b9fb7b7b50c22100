#include "converter/Picture.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace converter {

namespace {

int openToRead(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Error(path + ": " + std::strerror(errno));
    return fd;
}

}  // namespace

std::vector<uint8_t> readHead(const std::string& path, size_t n) {
    const int fd = openToRead(path);
    std::vector<uint8_t> bytes(n);
    const ssize_t got = ::pread(fd, bytes.data(), n, 0);
    const int e = errno;
    ::close(fd);
    if (got < 0) throw Error(path + ": " + std::strerror(e));
    bytes.resize(static_cast<size_t>(got));
    return bytes;
}

std::vector<uint8_t> readFile(const std::string& path) {
    const int fd = openToRead(path);
    struct stat st {};
    std::vector<uint8_t> bytes;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.resize(static_cast<size_t>(st.st_size));
    size_t have = 0;
    for (;;) {
        if (have == bytes.size()) bytes.resize(bytes.size() + 65536);
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            throw Error(path + ": " + std::strerror(e));
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(have);
    return bytes;
}

}  // namespace converter
