// The disk's checked calls against the plain ones of Windows, on the same file, in a folder of
// 2,000 others. Each round makes the file afresh, untimed, and times one call of either kind, in
// turns, so that both meet the disk in the same state; the figures are the medians.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "win32/disk.h"
#include "win32/windows.h"

namespace ze {
namespace {

constexpr int kOthers = 2000;
constexpr int kRounds = 1000;
constexpr double kLimit = 3;

struct Comparison {
    const char* what;
    std::function<void()> prepare;  // untimed, before each call
    std::function<bool()> checked;
    std::function<bool()> plain;
    std::function<void()> tidy;  // untimed, after each call
};

void MakeFile(const char* name) {
    CloseHandle(CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
}

double Milliseconds(const Comparison& comparison, const std::function<bool()>& call) {
    comparison.prepare();
    const auto start = std::chrono::steady_clock::now();
    const bool done = call();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    comparison.tidy();
    if (!done) throw std::runtime_error(std::string(comparison.what) + " failed");
    return spent.count();
}

double Median(std::vector<double> times) {
    std::ranges::nth_element(times, times.begin() + times.size() / 2);
    return times[times.size() / 2];
}

// Answers whether the checked call stays within its limit.
bool Compare(const Comparison& comparison) {
    std::vector<double> checked, plain;
    for (int round = 0; round < kRounds; ++round) {
        plain.push_back(Milliseconds(comparison, comparison.plain));
        checked.push_back(Milliseconds(comparison, comparison.checked));
    }
    const double ratio = Median(checked) / Median(plain);
    std::printf("%-40s %6.3f ms against %6.3f ms: %5.2f  (at most %g)%s\n", comparison.what,
                Median(checked), Median(plain), ratio, kLimit, ratio > kLimit ? "  MISSED" : "");
    return ratio <= kLimit;
}

const Comparison kComparisons[] = {
    {.what = "an erase, against DeleteFileA",
     .prepare = [] { MakeFile("GAME.BAS"); },
     .checked = [] { return EraseFile("GAME.BAS") == kOk; },
     .plain = [] { return DeleteFileA("GAME.BAS") != 0; },
     .tidy = [] {}},
    {.what = "a rename, against MoveFileExA",
     .prepare = [] { MakeFile("GAME.BAS"); },
     .checked = [] { return RenameFile("GAME.BAS", "SCREEN.CDE") == kOk; },
     .plain = [] { return MoveFileExA("GAME.BAS", "SCREEN.CDE", 0) != 0; },
     .tidy = [] { DeleteFileA("SCREEN.CDE"); }},
};

}  // namespace
}  // namespace ze

int main() {
    using namespace ze;
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path folder =
        home / ("disk bench " + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directory(folder);
    std::filesystem::current_path(folder);
    for (int other = 0; other < kOthers; ++other)
        MakeFile(("FILE" + std::to_string(other)).c_str());
    std::printf("with %d files in the folder:\n", kOthers);

    bool met = true;
    for (const Comparison& comparison : kComparisons) met &= Compare(comparison);
    std::filesystem::current_path(home);
    std::filesystem::remove_all(folder);
    return met ? 0 : 1;
}
