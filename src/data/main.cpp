#include "data/command_server.h"
#include "runtime/file_name.h"
#include "services/paths.h"
#include "services/program.h"
#include "win32/windows.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return ze::RunProgram(
        [](const ze::Arguments&) { ze::SERVER(ze::NamePart(ze::ProgramPath())); });
}
