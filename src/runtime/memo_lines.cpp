/*
 * Splits a text at each CR LF, expands the tabs of each paragraph and then wraps it, so widths are
 * measured on blanks and not on tabs. MLCOUNT and MEMOLINE break the whole text anew.
 */
#include "runtime/memo_lines.h"

#include <algorithm>

#include "runtime/text.h"

namespace ze {
namespace {

constexpr size_t kTabWidth = 4;

std::string ExpandTabs(std::string_view paragraph) {
    std::string expanded;
    for (const char c : paragraph) {
        if (c == '\t') {
            // After "AB" a tab adds 4 - 2 = 2 blanks, after "ABCD" a full 4.
            expanded.append(kTabWidth - expanded.size() % kTabWidth, ' ');
        } else {
            expanded += c;
        }
    }
    return expanded;
}

void AppendWrapped(std::vector<std::string>& lines, std::string_view paragraph, size_t width) {
    while (paragraph.size() > width) {
        // The search includes the place just past the line: "AAAA BBBB" in width 4 breaks at index
        // 4.
        const size_t blank = paragraph.rfind(' ', width);
        const bool atBlank = blank != std::string_view::npos;
        lines.emplace_back(paragraph.substr(0, atBlank ? blank : width));
        paragraph.remove_prefix(atBlank ? blank + 1 : width);
        // "AAAA " in width 4 is used up by its blank and gets no empty second line.
        if (paragraph.empty()) return;
    }
    lines.emplace_back(paragraph);
}

}  // namespace

std::vector<std::string> MemoLines(std::string_view text, size_t width) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::string_view paragraph = text.substr(0, text.find(kCrLf));
        // A width of 0 would cut off nothing and loop forever.
        AppendWrapped(lines, ExpandTabs(paragraph), std::max<size_t>(width, 1));
        text.remove_prefix(std::min(paragraph.size() + kCrLf.size(), text.size()));
    }
    return lines;
}

size_t MLCOUNT(std::string_view text, size_t width) { return MemoLines(text, width).size(); }

std::string MEMOLINE(std::string_view text, size_t width, size_t line) {
    const auto lines = MemoLines(text, width);
    return line >= 1 && line <= lines.size() ? PADR(lines[line - 1], width) : std::string();
}

}  // namespace ze
