#include "services/read_line.h"

#include <algorithm>

#include "runtime/text.h"

namespace ze {

std::optional<std::string> FREADLINE(FileHandle& nHandle, size_t nMax) {
    if (nMax == 0) return std::nullopt;
    const uint64_t start = nHandle.position;

    // With room for the line end, so that a line of exactly nMax bytes takes it along.
    const std::string bytes = FREAD(nHandle, nMax + kCrLf.size());
    if (bytes.empty()) return std::nullopt;

    const size_t length = std::min({bytes.find('\r'), bytes.size(), nMax});
    const std::string_view rest = std::string_view{bytes}.substr(length);
    const size_t lineEnd = rest.starts_with(kCrLf) ? 2 : rest.starts_with('\r') ? 1 : 0;
    nHandle.position = start + length + lineEnd;
    return bytes.substr(0, length);
}

}  // namespace ze
