/*
 * Converts between day numbers, calendar parts and text. Parsed parts end in FromYmd, which gives
 * the empty date for anything that is no real day, so the parsers need not check ranges
 * themselves. In the other direction, Format walks a pattern and asks DAY, MONTH and YEAR for the
 * numbers. DTOC and CTOD read the date format from the shared settings at each call, so a text
 * must be parsed under the format that wrote it.
 */
#include "runtime/date.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

#include "runtime/settings.h"
#include "runtime/text.h"

namespace ze {
namespace {

namespace chrono = std::chrono;

constexpr int32_t kUnixEpoch = 2440588;  // 1 January 1970
constexpr int32_t kFirstDay = 1721426;   // 1 January 1
constexpr int32_t kLastDay = 5373484;    // 31 December 9999

// Shifts to days since 1970: 2440589 becomes 1, which is 2 January 1970. Callers rule out the
// empty date first, since its 0 would come out as a real day long before year 1.
chrono::year_month_day Split(Date date) {
    return chrono::sys_days{chrono::days{date.julian - kUnixEpoch}};
}

// The last `count` decimal digits of a number.
std::string Digits(int number, size_t count) {
    std::string text(count, '0');
    // Fills from the right and drops higher digits: 2024 in two places is "24", and 5 in three is
    // "005".
    for (; count > 0; number /= 10) text[--count] = static_cast<char>('0' + number % 10);
    return text;
}

bool IsDatePart(char letter) { return letter == 'd' || letter == 'm' || letter == 'y'; }

std::string Format(Date date, std::string_view format) {
    std::string text;
    while (!format.empty()) {
        // The length of the run of one repeated character. When it reaches the end the search
        // finds nothing, and the minimum cuts that to what is left.
        const size_t run = std::min(format.find_first_not_of(format[0]), format.size());
        const char letter = ToLower(format[0]);
        if (!IsDatePart(letter)) {
            text.append(format.substr(0, run));
        } else if (date.IsEmpty()) {
            text.append(run, ' ');
        } else {
            text += Digits(letter == 'd'   ? DAY(date)
                           : letter == 'm' ? MONTH(date)
                                           : YEAR(date),
                           run);
        }
        format.remove_prefix(run);
    }
    return text;
}

// Takes the next run of digits off the text; empty when there is none.
std::string_view TakeDigits(std::string_view& text) {
    while (!text.empty() && !IsDigit(text.front())) text.remove_prefix(1);
    const auto digits = text.substr(0, text.find_first_not_of("0123456789"));
    text.remove_prefix(digits.size());
    return digits;
}

int ToNumber(std::string_view digits) {
    int number = 0;
    // The cap keeps a long run of digits from overflowing, and is still far above any valid year,
    // month or day, so FromYmd refuses it.
    for (const char digit : digits) number = std::min(number * 10 + (digit - '0'), 100'000);
    return number;
}

}  // namespace

Date Date::FromYmd(int year, int month, int day) {
    // Bounds come first because the chrono types cannot hold every int; ok() then refuses days
    // such as 30 February.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return {};
    const auto parts = chrono::year{year} / month / day;
    if (!parts.ok()) return {};
    return {static_cast<int32_t>(chrono::sys_days{parts}.time_since_epoch().count()) + kUnixEpoch};
}

Date Date::FromJulian(double julian) {
    // Cuts off a fraction of a day, and the upper bound lets fractions of the last day pass. NaN
    // fails both comparisons and gives the empty date.
    return julian >= kFirstDay && julian < kLastDay + 1 ? Date{static_cast<int32_t>(julian)}
                                                        : Date{};
}

int YEAR(Date date) { return date.IsEmpty() ? 0 : int{Split(date).year()}; }
int MONTH(Date date) {
    return date.IsEmpty() ? 0 : static_cast<int>(unsigned{Split(date).month()});
}
int DAY(Date date) { return date.IsEmpty() ? 0 : static_cast<int>(unsigned{Split(date).day()}); }
// For 1 January 1970, 2440589 % 7 is 4, and adding 1 gives 5, Thursday.
int DOW(Date date) { return date.IsEmpty() ? 0 : (date.julian + 1) % 7 + 1; }

std::string DTOC(Date date) { return Format(date, settings.dateFormat); }
std::string DTOS(Date date) { return Format(date, "yyyymmdd"); }

Date CTOD(std::string_view text) {
    if (std::ranges::any_of(text, IsLetter)) return {};
    int day = 0;
    int month = 0;
    int year = 0;
    char previous = 0;
    for (const char letter : LOWER(settings.dateFormat)) {
        // Acts once for each run of a letter, so "yyyy" takes one number. Separators in the text
        // need not match those of the format, since TakeDigits skips whatever is not a digit.
        if (std::exchange(previous, letter) == letter || !IsDatePart(letter)) continue;
        const std::string_view digits = TakeDigits(text);
        if (digits.empty()) return {};
        int& part = letter == 'd' ? day : letter == 'm' ? month : year;
        part = ToNumber(digits);
        if (letter == 'y' && digits.size() <= 2) {
            // Puts a short year into the hundred years that begin at the epoch: with 1930, 45
            // becomes 1945, while 25 becomes 1925, then 2025.
            year += settings.epoch / 100 * 100;
            if (year < settings.epoch) year += 100;
        }
    }
    return Date::FromYmd(year, month, day);
}

Date STOD(std::string_view text) {
    // Anything after the first eight characters is ignored.
    if (text.size() < 8 || !std::ranges::all_of(text.substr(0, 8), IsDigit)) return {};
    return Date::FromYmd(ToNumber(text.substr(0, 4)), ToNumber(text.substr(4, 2)),
                         ToNumber(text.substr(6, 2)));
}

std::string TimeText(DateTime moment) {
    const int seconds = moment.milliseconds / 1000;
    return Digits(seconds / 3600, 2) + ':' + Digits(seconds / 60 % 60, 2) + ':' +
           Digits(seconds % 60, 2);
}

// Date and time come from one reading of the clock, so they agree even at midnight. Separate calls
// of DATE and TIME take two readings.
DateTime Now() {
    const auto now = chrono::system_clock::now().time_since_epoch();
    const auto milliseconds = chrono::duration_cast<chrono::milliseconds>(now).count();
    const auto seconds = static_cast<std::time_t>(milliseconds / 1000);
    // Copied at once, since localtime answers a pointer to storage that later calls reuse.
    const std::tm local = *std::localtime(&seconds);
    const int secondOfDay = (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec;
    return {Date::FromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
            secondOfDay * 1000 + static_cast<int32_t>(milliseconds % 1000)};
}

Date DATE() { return Now().date; }

std::string TIME() { return TimeText(Now()); }

}  // namespace ze
