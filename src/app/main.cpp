/*
 * Starts MAIN through RunProgram, whose result becomes the exit code.
 */
#include "app/server.h"
#include "services/program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return ze::RunProgram([](const ze::Arguments&) { ze::MAIN(); });
}
