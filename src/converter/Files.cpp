/*
 * Opens files to read and reports failures as Error with the path and system message; reads a
 * file's first bytes or maps all of it read-only for the object's life, and writes new files under
 * a temporary name beside the final one, renamed over it only by keep() and removed otherwise.
 */
#include "converter/Picture.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <utility>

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
    // errno is saved first, since close may change it.
    const int e = errno;
    ::close(fd);
    if (got < 0) throw Error(path + ": " + std::strerror(e));
    // A file shorter than n gives only the bytes pread returned.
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
    // An empty file is left unmapped, since mmap refuses length 0; the destructor unmaps only when
    // data_ is set.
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

NewFile::NewFile(std::string name) : name_(std::move(name)) {
    // Unique among the converter's threads and processes; made here, so it has the mode a new file gets.
    static std::atomic<unsigned> count{0};
    for (;;) {
        // For example "out.gif.part1234-0"; O_EXCL fails with EEXIST on an existing name, and the
        // loop tries the next count.
        path_ = name_ + ".part" + std::to_string(::getpid()) + "-" + std::to_string(count++);
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
        if (errno != EEXIST) throw Error(name_ + ": " + std::strerror(errno));
    }
}

NewFile::~NewFile() {
    if (!kept_) ::unlink(path_.c_str());
}

void NewFile::keep() {
    // On failure kept_ stays false, so the destructor removes the part file.
    if (::rename(path_.c_str(), name_.c_str()) != 0) throw Error(name_ + ": " + std::strerror(errno));
    kept_ = true;
}

FileBytes::~FileBytes() {
    if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
}

}  // namespace converter
