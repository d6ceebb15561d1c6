// What the checks that keep the system's own names off links cost: each checked call against the
// plain one on the same file, in a folder of 2,000 files, taken in turns so that whatever else the
// machine does slows both alike.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "runtime/files.h"
#include "win32/disk.h"
#include "win32/windows.h"

namespace ze {
namespace {

constexpr int kFilesBeside = 2000;
constexpr int kRounds = 9;
constexpr int kCallsPerRound = 200;
constexpr double kLimit = 3;

const std::string kFolder = "beside";
const std::string kName = kFolder + "\\\x7FOWN.TMP";

struct Comparison {
    const char* what;
    std::function<void()> prepare;  // not timed
    std::function<void()> checked;
    std::function<void()> plain;
    bool isLimited = true;  // otherwise shown for what it is worth
};

// Milliseconds a call: the median of the rounds.
double Milliseconds(const Comparison& comparison, const std::function<void()>& call,
                    std::vector<double>& rounds) {
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    for (int i = 0; i < kCallsPerRound; ++i) {
        comparison.prepare();
        const auto began = Clock::now();
        call();
        spent += Clock::now() - began;
    }
    rounds.push_back(std::chrono::duration<double, std::milli>(spent).count() / kCallsPerRound);
    return rounds.back();
}

double Median(std::vector<double> figures) {
    std::ranges::sort(figures);
    return figures[figures.size() / 2];
}

bool Compare(const Comparison& comparison) {
    std::vector<double> checked, plain;
    for (int round = 0; round < kRounds; ++round) {
        Milliseconds(comparison, comparison.checked, checked);
        Milliseconds(comparison, comparison.plain, plain);
    }
    const double ratio = Median(checked) / Median(plain);
    const bool isMet = !comparison.isLimited || ratio <= kLimit;
    const std::string target = comparison.isLimited ? "at most 3" : "no limit";
    std::printf("%-48s %6.2fx (%s%s) %.3f ms against %.3f ms\n", comparison.what, ratio,
                target.c_str(), isMet ? "" : " MISSED", Median(checked), Median(plain));
    return isMet;
}

void MakeFolder() {
    CreateDirectoryA(kFolder.c_str(), nullptr);
    for (int number = 0; number < kFilesBeside; ++number)
        MEMOWRIT(kFolder + "\\F" + std::to_string(number), "");
}

void Erase() { DeleteFileA(kName.c_str()); }
void Leave() { MEMOWRIT(kName, "left over"); }

// Each call opens and closes the file, as every caller does.
void CreateOwn() { CreateOwnFile(kName); }
void CreatePlain() { FCREATE(kName); }

}  // namespace
}  // namespace ze

int main() {
    using namespace ze;
    fileSystem = &Disk();
    MakeFolder();
    const Comparison comparisons[] = {
        {"checked create / plain, of a free name", Erase, CreateOwn, CreatePlain},
        // Only a run that was killed leaves one, and the next start sweeps it away. The plain
        // create then opens a name that is there, which Wine finds at once; the checked one makes
        // it anew, and Wine looks through the whole folder for a name that is not there.
        {"checked create / plain, over a leftover", Leave, CreateOwn, CreatePlain, false},
    };
    bool isMet = true;
    for (const Comparison& comparison : comparisons) isMet &= Compare(comparison);
    return isMet ? 0 : 1;
}
