// Moves one file, as a program does: mover FROM TO. Ends with 0 when it is done.
#include "runtime/files.h"
#include "win32/disk.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    ze::fileSystem = &ze::Disk();
    return ze::RenameFile(argv[1], argv[2]) == ze::kOk ? 0 : 1;
}
