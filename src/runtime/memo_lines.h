// Breaking a text into lines of limited width.
//
// A line ends at CR LF, or else after the last blank that fits; a word longer than the line is
// cut. A tab stands for blanks up to the next multiple of four. A final CR LF starts no further
// line, and the empty text has none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ze {

inline constexpr size_t kMemoLineWidth = 79;

// All the lines, not padded. Use this to walk a text: MEMOLINE starts afresh at every call.
std::vector<std::string> MemoLines(std::string_view text, size_t width = kMemoLineWidth);

size_t MLCOUNT(std::string_view text, size_t width = kMemoLineWidth);

// That line, counted from 1, filled up with blanks to the width; empty when there is none.
std::string MEMOLINE(std::string_view text, size_t width = kMemoLineWidth, size_t line = 1);

}  // namespace ze
