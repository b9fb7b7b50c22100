/*
 * Loads the kernel library with dlopen, trying the program's own folder before the bare name, and
 * looks up each procedure by name, throwing KernelError when either fails.
 */
#include "kernels/Kernels.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace lv::kern {

namespace {
// The folder of the running program, so its own copy of a library is found before any other.
std::string programFolder() {
    char path[PATH_MAX];
    // readlink writes no terminator, so n gives the length.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string p(path, static_cast<size_t>(n));
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
}
}  // namespace

Library::Library(std::string fileName) : fileName_(std::move(fileName)) {}

Library::~Library() {
    if (handle_) dlclose(handle_);
}

void Library::open() {
    const std::string own = programFolder() + "/" + fileName_;
    // RTLD_NOW resolves all symbols at load, so a broken library fails here rather than mid-run.
    handle_ = dlopen(own.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    handle_ = dlopen(fileName_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        throw KernelError("The kernel library " + fileName_ + " could not be loaded" + (why ? std::string(": ") + why : ""));
    }
}

void* Library::symbol(const char* name) {
    if (!handle_) open();
    // Clears any earlier error before the lookup.
    dlerror();
    void* s = dlsym(handle_, name);
    if (!s) throw KernelError("The kernel library " + fileName_ + " has no procedure " + name);
    return s;
}

Library& lumvane() {
    // Built once, on the first call.
    static Library lib("libLumvane.so");
    return lib;
}

}  // namespace lv::kern
