// The log that fills the main window. It keeps every line.
//
// Drawing a line takes far longer than serving a command, so lines reach the window in batches, a
// seventh of a second after the first of each.
#pragma once

#include <string>
#include <string_view>

#include "controls/multi_get.h"
#include "kit/timer.h"

namespace ze {

class Log : Pinned {
public:
    // Adds the log's field to a window. The log must last for as long as that window is open.
    explicit Log(TWindow& oWnd);

    TMultiGet& Field() const { return field_; }

    // Shows the waiting lines now: for use before the thread stops handling messages.
    void Flush();

    friend void MESSAGE(Log& oLog, std::string_view cText);

private:
    std::string cLog;  // what the field shows
    std::string waiting_;
    TMultiGet& field_;
    TTimer batchTimer_;
};

// Adds a line.
void MESSAGE(Log& oLog, std::string_view cText);

}  // namespace ze
