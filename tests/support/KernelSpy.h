#pragma once
// A spy on the kernel binding. While it lives, every call of a procedure it watches is recorded (its name, the
// frame the host shows at the call, its arguments that are not planes) and then made in the library; a call
// can be made to fail instead, or every call of a procedure made to find no memory.
//
//     lvtest::KernelSpy spy;
//     spy.watch<lv::kern::PushOverlay>();
//     ...
//     spy.scalars("PushOverlay", 2)  // the offset of every call, in order
#include "kernels/Kernels.h"
#include "quorvelle/Quorvelle.h"

#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace lvtest {

struct KernelCall {
    std::string name;
    int32_t frame;                 // the host's current frame at the call; -1 with no host
    std::vector<int64_t> scalars;  // the arguments that are not planes, in order
};

class KernelSpy {
public:
    KernelSpy() { current() = this; }
    ~KernelSpy() {
        for (auto& back : restore_) back();
        current() = nullptr;
    }
    KernelSpy(const KernelSpy&) = delete;
    KernelSpy& operator=(const KernelSpy&) = delete;

    template <auto& P>
    void watch() {
        Watch<P, typename std::remove_cvref_t<decltype(P)>::Signature>::install(restore_);
    }

    // The n-th call (counted from 1) of the procedure throws instead of reaching the library.
    void failAt(std::string name, int nth) {
        failing_ = std::move(name);
        failNth_ = nth;
    }

    // Every call of the procedure throws std::bad_alloc instead of reaching the library, as one whose memory
    // cannot be had does.
    void starve(std::string name) { starved_.insert(std::move(name)); }

    // The k-th scalar argument of every call of the procedure, in order.
    std::vector<int64_t> scalars(const std::string& name, size_t k) const {
        std::vector<int64_t> out;
        for (const KernelCall& c : calls)
            if (c.name == name) out.push_back(c.scalars.at(k));
        return out;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const KernelCall& c : calls) n += c.name == name;
        return n;
    }
    // How often the procedure was called on each frame.
    std::map<int32_t, int> perFrame(const std::string& name) const {
        std::map<int32_t, int> out;
        for (const KernelCall& c : calls)
            if (c.name == name) ++out[c.frame];
        return out;
    }

    std::vector<KernelCall> calls;

private:
    static KernelSpy*& current() {
        static KernelSpy* spy = nullptr;
        return spy;
    }

    template <class T>
    static void append(std::vector<int64_t>& out, T v) {
        if constexpr (std::is_arithmetic_v<T>) out.push_back(static_cast<int64_t>(v));
    }

    void record(const char* name, std::vector<int64_t> scalars) {
        const int32_t frame =
            quorvelle::Quorvelle::isRunning() ? quorvelle::Quorvelle::running().model().currentFrame() : -1;
        calls.push_back({name, frame, std::move(scalars)});
        if (starved_.contains(name)) throw std::bad_alloc();
        if (name == failing_ && count(failing_) == failNth_)
            throw std::runtime_error("The kernel " + failing_ + " failed");
    }

    template <auto& P, class Sig>
    struct Watch;
    template <auto& P, class R, class... A>
    struct Watch<P, R(A...)> {
        static inline R (*library)(A...) = nullptr;
        static R call(A... a) {
            std::vector<int64_t> s;
            (append(s, a), ...);
            current()->record(P.name(), std::move(s));
            return library(a...);
        }
        static void install(std::vector<std::function<void()>>& restore) {
            if (library) return;  // watched already
            library = P.bound();
            P.rebind(&call);
            restore.push_back([] {
                P.rebind(library);
                library = nullptr;
            });
        }
    };

    std::vector<std::function<void()>> restore_;
    std::string failing_;
    int failNth_ = 0;
    std::set<std::string, std::less<>> starved_;
};

}  // namespace lvtest
