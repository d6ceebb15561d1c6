#include "win32/system_error.h"

#include <array>

#include "runtime/text.h"

namespace ze {

std::string DescribeSystemError(DWORD error) {
    std::array<char, 512> text{};
    FormatMessageA(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
        nullptr, error, 0, text.data(), static_cast<DWORD>(text.size()), nullptr);
    return LTRIM(RTRIM(text.data()) + " (" + std::to_string(error) + ")");
}

}  // namespace ze
