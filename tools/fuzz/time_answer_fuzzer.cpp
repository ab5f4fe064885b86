// libFuzzer entry for the time-service answer reader: every input is an answer a peer could
// send, checked against the properties of tests/economy/TimeAnswerCheck.h. Built and run by
// tools/fuzz.sh.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include "economy/TimeAnswerCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem = time_answer_check::Check(text);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s on \"%s\"\n", problem.c_str(), Printable(text).c_str());
        std::abort();
    }
    return 0;
}
