// Any text either gives a value or a run-time error, and the same one when evaluated again.

#include <cstdlib>

#include "runtime/errors.h"
#include "runtime/picture.h"
#include "runtime/sample_record.h"
#include "runtime/text.h"

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size) {
    using namespace ze;
    const std::string_view text{bytes, size};
    const auto expression = Expression::TryCompile(text);
    if (!expression) return 0;
    try {
        const Value value = expression->Evaluate(SampleContext());
        ToText(value);
        const bool readsTheClock = Contains(UPPER(text), "TIME") || Contains(UPPER(text), "DATE");
        if (!readsTheClock && expression->Evaluate(SampleContext()) != value) std::abort();
    } catch (const ErrorRecord&) {
    }
    return 0;
}
