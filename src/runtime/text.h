// Byte strings: one byte a character, Windows-1252, zero bytes allowed.
#pragma once

#include <string>
#include <string_view>

namespace ze {

inline constexpr std::string_view kCrLf = "\r\n";

// Letters and case are those of ASCII, whatever the locale.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLetter(char c) { return IsLower(c) || IsUpper(c); }
constexpr char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

std::string UPPER(std::string_view text);
std::string LOWER(std::string_view text);

// These remove blanks (0x20) only.
std::string LTRIM(std::string_view text);
std::string RTRIM(std::string_view text);
std::string ALLTRIM(std::string_view text);

// Exactly `width` bytes: the text filled up on that side, or its beginning.
std::string PADR(std::string_view text, size_t width, char fill = ' ');
std::string PADL(std::string_view text, size_t width, char fill = ' ');

// Replaces every occurrence of `from`, left to right.
std::string STRTRAN(std::string_view text, std::string_view from, std::string_view to);

// True when there is nothing but blanks, tabs, carriage returns and line feeds.
bool IsBlank(std::string_view text);

// Whether the whole text fits the mask, in either case. "*" is any run of bytes and "?" any one.
bool MatchesWildcards(std::string_view text, std::string_view mask);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace ze
