// libFuzzer target over the .qvx reader: any bytes in. The sanitizers catch a
// read past the input, undefined behaviour or a leak; libFuzzer's own limits
// catch a hang or an allocation out of proportion to the input; the round-trip
// property catches a file that reads into something the writer cannot
// reproduce.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/round_trip_property.h"

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string violation = round_trip::Violation(data, size);
    if (!violation.empty()) {
        std::fprintf(stderr, "round-trip property broken: %s\n", violation.c_str());
        std::abort();  // libFuzzer keeps the input as a crash
    }
    return 0;
}
