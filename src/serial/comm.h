// Serial ports, named by identifier. Use them from one thread, the one that owns the windows.
//
// Received bytes collect in a ring of 2047 bytes; when it is full, in the driver's queue. While
// the ring holds any, the notified window is sent WM_COMMNOTIFY with the identifier and 1: after
// each arrival, and again after each READCOMM that leaves some behind.
//
// An identifier that names no open port makes a function fail harmlessly. That matters for a
// notification that was already on its way when the port was closed.
#pragma once

#include <optional>

#include "serial/port.h"

namespace ze {

inline constexpr CommId kNoComm = -1;

// Opens a device such as "\\.\COM1" without sharing and raises DTR. kNoComm when that fails.
CommId OPENCOMM(const std::string& cDevice, uint16_t nInQueue = 1024, uint16_t nOutQueue = 128);
void CLOSECOMM(CommId nComm);

// The line setting for a mode such as "115200,N,8,2"; nothing when it is not understood.
std::optional<DCB> BUILDCOMMDCB(const std::string& cMode);
bool SETCOMMSTATE(CommId nComm, const DCB& cDcb);

// Writes at most 32767 bytes, waits until they have gone out, and answers how many did. Gives up
// when the line takes far longer than its speed explains.
size_t WRITECOMM(CommId nComm, std::string_view cData);

// Moves bytes from the ring to the front of `cBuffer` and answers their number. Never waits.
size_t READCOMM(CommId nComm, std::span<char> cBuffer);

// Names the notified window; null stops the notifications.
bool ENABLECOMMNOTIFICATION(CommId nComm, HWND hWnd);

// The Windows error that put the port out of use, once its last bytes have been read.
std::optional<DWORD> CommFailure(CommId nComm);

// Answers the driver's CE_ flags and clears them.
DWORD COMMGETERRORS(CommId nComm, COMSTAT* cComStat = nullptr);

// Carries out SETDTR, CLRRTS or the like, and answers whether the driver did.
bool COMMESCAPE(CommId nComm, DWORD nFunction);

// Does nothing, and answers 0.
inline int COMMNOOP(CommId) { return 0; }

}  // namespace ze
