#include "app/line.h"

#include "kit/pump.h"
#include "runtime/errors.h"
#include "win32/keys.h"
#include "win32/system_error.h"

namespace ze {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kByteTimeLimit = 2s;
constexpr size_t kLargestReceive = 1000;
constexpr size_t kLargestSend = 16384;
constexpr size_t kLongSend = 512;  // some 50 ms on the line

// While bytes are at hand, messages and Esc are attended to this often. Doing so after each byte
// would cost more than all the rest.
constexpr auto kPumpPeriod = 5ms;

// Esc in another program's window sends us no message, so a rest must end by itself.
constexpr DWORD kLongestRest = 10;  // milliseconds

void Pump(Line& line, bool dispatch = true) {
    if ((dispatch && !SYSREFRESH()) || line.oDlg.IsEnded() || GETASYNCKEYSTATE(VK_ESCAPE)) {
        throw Stopped{};
    }
    line.nextPump = Clock::now() + kPumpPeriod;
}

// A stop comes first, and leaves a waiting byte where it is.
std::optional<char> Poll(Line& line) {
    if (Clock::now() >= line.nextPump) Pump(line);
    return GETCHAR(line);
}

// A rest that ends without a message has nothing to dispatch.
void Rest(Line& line) { Pump(line, WaitForMessage(kLongestRest)); }

bool NotePortFailure(Line& line) {
    const auto error = CommFailure(line.nComm);
    if (error && !std::exchange(line.failureLogged, true)) {
        MESSAGE(line.oLog, "The serial port has failed: " + DescribeSystemError(*error));
    }
    return error.has_value();
}

}  // namespace

void CONNECT(Line& line) {
    ENABLECOMMNOTIFICATION(line.nComm, nullptr);
    const std::string bytes = RECEIVESTR(line.nComm);
    line.cRxBuffer.insert(line.cRxBuffer.end(), bytes.begin(), bytes.end());
}

std::string RECEIVESTR(CommId nComm) {
    std::string bytes(kLargestReceive, ' ');
    bytes.resize(READCOMM(nComm, bytes));
    return bytes;
}

std::optional<char> GETCHAR(Line& line) {
    if (line.cRxBuffer.empty()) return std::nullopt;
    const char byte = line.cRxBuffer.front();
    line.cRxBuffer.pop_front();
    return byte;
}

char WAITCOMMAND(Line& line) {
    for (;; Rest(line)) {
        if (const auto byte = Poll(line)) return *byte;
        NotePortFailure(line);
    }
}

std::optional<char> WAITCHAR(Line& line) {
    for (const auto deadline = Clock::now() + kByteTimeLimit;; Rest(line)) {
        if (const auto byte = Poll(line)) return byte;
        if (NotePortFailure(line)) throw Abandon{};
        if (Clock::now() >= deadline) return std::nullopt;
    }
}

uint8_t WaitNumber(Line& line) { return static_cast<uint8_t>(WAITCHAR(line).value_or(0)); }

uint16_t WAITUINT(Line& line) {
    const uint8_t low = WaitNumber(line);
    return MAKEWORD(low, WaitNumber(line));
}

std::string WAITSTRING(Line& line) {
    std::string text;
    for (std::optional<char> byte; (byte = WAITCHAR(line)) != '\r';) {
        if (byte) text += *byte;
    }
    return text;
}

void SENDSTR(Line& line, std::string_view cData) {
    if (cData.size() >= kLongSend) line.oLog.Flush();
    while (!cData.empty()) {
        const std::string_view piece = cData.substr(0, kLargestSend);
        cData.remove_prefix(piece.size());
        if (WRITECOMM(line.nComm, piece) < piece.size() || cData.empty()) return;
        Pump(line);
    }
}

void SENDERR(Line& line, uint8_t nCode) { SENDSTR(line, std::string(1, static_cast<char>(nCode))); }

}  // namespace ze
