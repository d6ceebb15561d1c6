/*
 * Hands every fuzzer input to one harness kept between runs.
 */
#include "tables/file_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ze::FileFuzzing fuzzing{"T.DBF"};
    fuzzing.Try({data, size});
    return 0;
}
