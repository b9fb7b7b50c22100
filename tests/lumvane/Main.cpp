// The kernel tables run once for every way the library can work on this machine: CTest starts this binary with
// --lumvane-path=N (0 the widest instruction set, 1 SSE2, 2 AVX2, 3 AVX-512) and --lumvane-threads=N
// --lumvane-band=BYTES (tiny bands split even the smallest test picture over the threads).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "Pic.h"

kt::Way kt::startWay;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    int path = 0, threads = 1, band = 0;
    for (int i = 1; i < argc; ++i) {
        auto value = [&](const char* name, int& v) {
            const size_t n = std::strlen(name);
            if (std::strncmp(argv[i], name, n) == 0) v = std::atoi(argv[i] + n);
        };
        value("--lumvane-path=", path);
        value("--lumvane-threads=", threads);
        value("--lumvane-band=", band);
    }
    kt::startWay = {path, threads, band};
    kt::use(kt::startWay);
    return RUN_ALL_TESTS();
}
