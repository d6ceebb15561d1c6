// The line to the device, as the commands see it: waits for bytes, and sends them.
//
// All of it runs on the window's thread. The waits handle that thread's messages, among them the
// port's notifications, so any window procedure can run inside one.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "app/log.h"
#include "controls/dialog.h"
#include "serial/comm.h"

namespace ze {

// The server's decision on a command.
inline const std::string kAccepted(1, '\0');
inline constexpr uint8_t kRefused = 15;
inline constexpr uint8_t kBadFolderLength = 26;

// Thrown by a wait, or between the pieces of a long send, when serving has to stop: Esc is down,
// the window has been ended, or the program was asked to quit. It drops the command under way.
struct Stopped {};

struct Line {
    TDialog& oDlg;
    Log& oLog;
    CommId nComm = kNoComm;
    std::deque<char> cRxBuffer;  // received, and not yet taken

    std::chrono::steady_clock::time_point nextPump;
    bool failureLogged = false;
};

// For the port's notification: stops further ones and moves bytes into the receive buffer.
void CONNECT(Line& line);
std::string RECEIVESTR(CommId nComm);

// The oldest byte of the receive buffer. Never waits.
std::optional<char> GETCHAR(Line& line);

// The next byte, however long it takes.
char WAITCOMMAND(Line& line);

// The next byte, or nothing after two seconds. When the port has failed, this and the waits below
// abandon the command, which could never be completed.
std::optional<char> WAITCHAR(Line& line);
inline void WAITNEXT(Line& line) { WAITCHAR(line); }

// A byte, and a word with its low byte first. A byte that does not come counts as 0.
uint8_t WaitNumber(Line& line);
uint16_t WAITUINT(Line& line);

// The bytes up to a carriage return, however long they take.
std::string WAITSTRING(Line& line);

// Returns when the bytes have gone out. What follows a write that fell short is not sent.
void SENDSTR(Line& line, std::string_view cData);
void SENDERR(Line& line, uint8_t nCode);

}  // namespace ze
