#include "serial/comm.h"

#include <map>

namespace ze {
namespace {

std::map<CommId, UniquePort> openPorts;

COMMPORT* FindPort(CommId nComm) {
    const auto found = openPorts.find(nComm);
    return found == openPorts.end() ? nullptr : found->second.get();
}

}  // namespace

CommId OPENCOMM(const std::string& cDevice, uint16_t nInQueue, uint16_t nOutQueue) {
    UniquePort port = COMMOPENPORT(cDevice, nInQueue, nOutQueue);
    if (!port) return kNoComm;
    const CommId nComm = port->nComm;
    openPorts.emplace(nComm, std::move(port));
    return nComm;
}

void CLOSECOMM(CommId nComm) { openPorts.erase(nComm); }

std::optional<DCB> BUILDCOMMDCB(const std::string& cMode) {
    // A mode leaves these alone. Drivers refuse equal XON and XOFF characters even when unused.
    DCB dcb{.DCBlength = sizeof(DCB),
            .fBinary = TRUE,
            .fDtrControl = DTR_CONTROL_ENABLE,
            .fRtsControl = RTS_CONTROL_ENABLE,
            .XonChar = '\x11',
            .XoffChar = '\x13'};
    if (!BuildCommDCBA(cMode.c_str(), &dcb)) return std::nullopt;
    return dcb;
}

bool SETCOMMSTATE(CommId nComm, const DCB& cDcb) {
    COMMPORT* port = FindPort(nComm);
    return port && ApplyLineSetting(*port, cDcb);
}

size_t WRITECOMM(CommId nComm, std::string_view cData) {
    COMMPORT* port = FindPort(nComm);
    return port ? COMMWRITEBLOCK(*port, cData) : 0;
}

size_t READCOMM(CommId nComm, std::span<char> cBuffer) {
    COMMPORT* port = FindPort(nComm);
    return port ? COMMREADRING(*port, cBuffer) : 0;
}

bool ENABLECOMMNOTIFICATION(CommId nComm, HWND hWnd) {
    COMMPORT* port = FindPort(nComm);
    if (port) COMMSETNOTIFYWND(*port, hWnd);
    return port != nullptr;
}

std::optional<DWORD> CommFailure(CommId nComm) {
    const COMMPORT* port = FindPort(nComm);
    // In this order: nothing enters the ring after the failure.
    if (!port || !port->nFailure || !port->ring.IsEmpty()) return std::nullopt;
    return port->nFailure.load();
}

DWORD COMMGETERRORS(CommId nComm, COMSTAT* cComStat) {
    DWORD errors = 0;
    if (COMMPORT* port = FindPort(nComm)) ClearCommError(port->hDevice.get(), &errors, cComStat);
    return errors;
}

bool COMMESCAPE(CommId nComm, DWORD nFunction) {
    const COMMPORT* port = FindPort(nComm);
    return port && EscapeCommFunction(port->hDevice.get(), nFunction);
}

}  // namespace ze
