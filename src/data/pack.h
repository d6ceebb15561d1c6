// Packing a table: giving back the room of its deleted records.
#pragma once

#include <string>

namespace ze {

// Replaces the table, and its memo file, by a copy without the deleted records. It holds the system
// lock, waits until no station has the table open, and uses the selected work area. The record
// numbers change, so the caller builds the table's orders again.
//
// A failure is reported, abandons the operation and leaves the old table. Wherever the process is
// killed, the next DBOPEN finds either the old table or the packed one.
void __MPACK(const std::string& cFile);

}  // namespace ze
