// The table engine on a shared file in the current folder.
// Usage: tables_bench FILE_WITH_THE_NATIVE_BUILD_TIME
#include <cstdio>
#include <fstream>

#include "tables/work_areas.h"
#include "win32/disk.h"
#include "workload.h"

int main(int, char** arguments) {
    using namespace ze;
    double nativeBuild = 0;
    // A missing file and one that does not begin with a number both end here, before a table is
    // made.
    if (!(std::ifstream(arguments[1]) >> nativeBuild)) {
        std::puts("The native benchmark has to run first.");
        return 1;
    }
    fileSystem = &Disk();
    OpenSampleTable(kRecords);
    const double build = TimeOrderBuild();
    std::printf("building the order: %.3f s; natively in memory: %.3f s\n", build, nativeBuild);
    // With a native build of 0.5 s, up to 1.5 s passes here, as only a ratio above 3 is a miss.
    Report("building the order, against the native build", build / nativeBuild, 3);
    CompareGridCalls(5000);
    DBCLOSEALL();
    return ExitCode();
}
