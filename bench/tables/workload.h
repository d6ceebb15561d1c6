// What the two table benchmarks share: the table, the clock and the report.
#pragma once

#include <functional>
#include <string>

namespace ze {

inline constexpr int kRecords = 1'000'000;

// Twenty letters, unrelated to those of the neighbouring records.
std::string KeyOf(int record);

// Makes a table with a KEY and an AMOUNT, and opens it shared, with deleted records hidden.
void OpenSampleTable(int records);

// The best of a few runs, which is the one least disturbed by the rest of the machine.
double Seconds(const std::function<void()>& action);

// Builds the order on KEY, and answers how long that takes.
double TimeOrderBuild();

// Prints a figure beside its limit. The exit code is 1 when any was over.
void Report(const std::string& what, double figure, double limit);
int ExitCode();

// Times the grid's calls on the open table and on one of 1,000 records, which stays open.
void CompareGridCalls(int calls);

}  // namespace ze
