#include "app/command_loop.h"

#include <algorithm>
#include <functional>
#include <span>

#include "app/catalogue.h"
#include "app/file_commands.h"
#include "app/print_command.h"
#include "runtime/errors.h"
#include "win32/keys.h"

namespace ze {
namespace {

struct Command {
    char letter;
    std::string_view activity;  // for the log
    std::function<void(Line&)> serve;
};

// Any byte that is no command's letter is dropped.
const Command& NextCommand(Line& line, std::span<const Command> commands) {
    for (;;) {
        const auto command = std::ranges::find(commands, WAITCOMMAND(line), &Command::letter);
        if (command != commands.end()) return *command;
    }
}

}  // namespace

void QJ(Line& line) {
    OpenJob job;
    const Command commands[] = {
        {'S', "Saving...", SAVE},
        {'L', "Loading...", LOAD},
        {'E', "Erasing...", ERASE_},
        {'C', "Listing...", CAT},
        {'P', "Printing...", [&job](Line& device) { PRINT_(device, job); }},
    };

    SENDSTR(line, kAccepted);
    try {
        for (;;) {
            // No prompt once Esc is down. A command that ended with a write may not have looked
            // at the key since it went down.
            if (GETASYNCKEYSTATE(VK_ESCAPE)) throw Stopped{};
            MESSAGE(line.oLog, "Waiting command (ESC to exit)...");
            Recover([&] {
                const Command& command = NextCommand(line, commands);
                MESSAGE(line.oLog, command.activity);
                command.serve(line);
            });
        }
    } catch (const Stopped&) {
        if (!job.oActivePrinter) return;
        // Under the job's box the window is disabled, and has not seen the Esc key.
        job.oActivePrinter->End();
        line.oDlg.End();
    }
}

}  // namespace ze
