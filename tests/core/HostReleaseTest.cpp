// What a handler tells of an error that reaches it: memory that could not be had in one sentence, never the name
// of the exception that carried it; any other error in its own words.
#include "core/HostRelease.h"

#include "host/HostObject.h"
#include "support/HostFixture.h"

#include <new>
#include <stdexcept>
#include <vector>

namespace {

class HostReleaseTest : public lvtest::HostFixture {};

TEST_F(HostReleaseTest, AnErrorLeavingAHandlerIsToldInWordsAndMemoryInOneSentence) {
    lv::HostObject host;
    lv::guarded(host, [] { throw std::bad_alloc(); });
    lv::guarded(host, [] { std::vector<int>(std::vector<int>().max_size() + 1); });  // std::length_error
    lv::guarded(host, [] { throw std::runtime_error("x.msk is damaged."); });
    lv::guarded(host, [] {});
    EXPECT_EQ(ui.messages, (QStringList{"There is not enough memory for that.", "There is not enough memory for that.",
                                        "x.msk is damaged."}));
}

}  // namespace
