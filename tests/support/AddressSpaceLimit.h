#pragma once
// Lets the process take only `headroom` bytes more address space while it lives, so that a large allocation is
// refused as it would be on a machine without the memory. Not under the address or thread sanitizer, whose shadow
// memory does not live under such a limit: ADDRESS_SPACE_LIMIT_WORKS says whether it does.
#include <QFile>
#include <cstdint>
#include <sys/resource.h>
#include <unistd.h>

namespace lvtest {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool ADDRESS_SPACE_LIMIT_WORKS = false;
#else
inline constexpr bool ADDRESS_SPACE_LIMIT_WORKS = true;
#endif

class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(uint64_t headroom) {
        getrlimit(RLIMIT_AS, &old_);
        QFile statm("/proc/self/statm");  // its first figure: the pages the process has mapped
        const uint64_t pages = statm.open(QIODevice::ReadOnly) ? statm.readAll().split(' ').value(0).toULongLong() : 0;
        rlimit now = old_;
        now.rlim_cur = pages * static_cast<uint64_t>(sysconf(_SC_PAGE_SIZE)) + headroom;
        setrlimit(RLIMIT_AS, &now);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &old_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit old_{};
};

}  // namespace lvtest
