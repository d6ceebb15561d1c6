// Tables and bags as files. Like DBOPEN, the functions for tables first put back one whose packing
// was cut short, so that it is never taken for missing.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/files.h"
#include "services/file_calls.h"
#include "tables/field.h"

namespace ze {

// Creates a table. With less than `nMinFree` bytes on its drive, tells the user and abandons.
void DBGEN(const std::string& cFile, const Structure& aStruct, const std::string& cDriver = "",
           uint64_t nMinFree = 8192);

// Whether the table exists and cannot be opened exclusively. ".DBF" may be left out.
bool NETUSED(const std::string& cFile);

// Each of these is about the one file, which is named with its extension.
bool ISTABLE(const std::string& cFile);
bool COPYTABLE(const std::string& cFrom, const std::string& cTo);
bool MOVETABLE(const std::string& cFrom, const std::string& cTo);
int DELETETABLE(const std::string& cFile);  // 0 when it was erased, -1 when not

inline bool ISINDEX(const std::string& cFile) { return FILE(cFile); }
inline bool COPYINDEX(const std::string& cFrom, const std::string& cTo) {
    return COPYFILE(cFrom, cTo);
}
inline bool MOVEINDEX(const std::string& cFrom, const std::string& cTo) {
    return MOVEFILE(cFrom, cTo);
}

}  // namespace ze
