// Opening, locking and appending to tables that other stations share. Where the engine would
// refuse, these wait until the others let go, and tell the user why. There is no time limit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tables/records.h"
#include "tables/work_areas.h"

namespace ze {

// DBUSEAREA. A table whose packing was cut short is put back first, so open every table this way.
void DBOPEN(const UseArgs& args);

// Locks the current record, or else the whole table.
void DBLOCK(bool lRecord);

// Locks the whole table and appends a blank record. The caller commits and unlocks.
void DBAPP();

// Sets the password that DBOPEN hands to the engine, for the tables whose file names are listed
// or, without a list, for all. Answers the password in force.
std::string SETPASSWORD(std::optional<std::string> cPassword = {},
                        std::vector<std::string> aTables = {});

// "ALIAS005" when 5 is the lowest free work area.
std::string GETNEWALIAS();

}  // namespace ze
