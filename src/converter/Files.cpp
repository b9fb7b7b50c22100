#include "converter/Picture.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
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

FileBytes::FileBytes(const std::string& path) {
    const int fd = openToRead(path);
    struct stat st = {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        throw Error(path + ": " + std::strerror(e));
    }
    size_ = static_cast<size_t>(st.st_size);
    if (size_ > 0) {
        void* at = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (at == MAP_FAILED) {
            const int e = errno;
            ::close(fd);
            throw Error(path + ": " + std::strerror(e));
        }
        data_ = static_cast<const uint8_t*>(at);
    }
    ::close(fd);
}

FileBytes::~FileBytes() {
    if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
}

}  // namespace converter
