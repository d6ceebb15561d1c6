/*
 * Trims, pads, replaces and matches texts character by character, without changing the caller's
 * text. Where a search finds nothing, the trimming functions turn npos into a valid position, by
 * clipping it to the size or by letting npos + 1 wrap to 0.
 */
#include "runtime/text.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace ze {

std::string UPPER(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), ToUpper);
    return result;
}

std::string LOWER(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), ToLower);
    return result;
}

std::string LTRIM(std::string_view text) {
    return std::string(text.substr(std::min(text.find_first_not_of(' '), text.size())));
}

std::string RTRIM(std::string_view text) {
    // A text of nothing but blanks wraps to a length of 0 and so becomes empty.
    return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

std::string ALLTRIM(std::string_view text) { return LTRIM(RTRIM(text)); }

std::string PADR(std::string_view text, size_t width, char fill) {
    // Cuts as well as fills: "ABC" in width 2 gives "AB".
    std::string result(text.substr(0, width));
    result.resize(width, fill);
    return result;
}

std::string PADL(std::string_view text, size_t width, char fill) {
    // Cutting first keeps the subtraction below from wrapping. The left end stays: "12345" in
    // width 3 gives "123".
    text = text.substr(0, width);
    return std::string(width - text.size(), fill).append(text);
}

std::string STRTRAN(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found again and again without end, so it replaces nothing.
    while (!from.empty()) {
        const size_t found = text.find(from);
        if (found == std::string_view::npos) break;
        // What is put in is not searched again: replacing "AA" by "A" in "AAA" gives "AA".
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

bool MatchesWildcards(std::string_view text, std::string_view mask) {
    // Only the latest star ever needs to take more, so one place to return to is enough.
    std::optional<std::pair<std::string_view, std::string_view>> afterStar;
    while (!text.empty()) {
        if (mask.starts_with('*')) {
            mask.remove_prefix(1);
            // The star takes nothing at first, and this notes where to resume.
            afterStar = {text, mask};
        } else if (!mask.empty() && (mask[0] == '?' || ToUpper(mask[0]) == ToUpper(text[0]))) {
            mask.remove_prefix(1);
            text.remove_prefix(1);
        } else if (afterStar) {
            // The star takes one more character and matching resumes behind it. "ABAC" against
            // "*AC" fails at the B, and two retries later the final "AC" matches.
            afterStar->first.remove_prefix(1);
            std::tie(text, mask) = *afterStar;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest, but a "?" still needs a character.
    return mask.find_first_not_of('*') == std::string_view::npos;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace ze
