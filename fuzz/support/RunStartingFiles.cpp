// The ordinary build's stand-in for libFuzzer: runs a harness over its reader's starting files, so the test
// suite keeps every harness building and checks that each reader takes what our own writers make.
#include "support/FuzzHost.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    const std::vector<QByteArray> files = lvfuzz::startingFiles();
    lvfuzz::check(!files.empty(), "no starting files");
    for (const QByteArray& f : files)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(f.constData()), static_cast<size_t>(f.size()));
    return 0;
}
