// Command files: the INI files in which stations leave their requests for the command server, in
// the folder that they share. A command keeps its name, and its extension tells how far it has got:
//
//     CMD_name.TMP    being written
//     CMD_name.INI    handed over; the server deletes it when the work is done
//     CMD_name.ERR    set aside by the server, because the work failed
//     CMD_name.NTX    the bag of a view that the server has built
//
// Beside them, while the sending station waits for the work:
//
//     CMD_name.LCK    held open by the station until every other file of the command is gone
//     CMD_name_n.*    a copy of a bag that the server could not otherwise reach
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/paths.h"

namespace ze {

struct CommandName {
    std::string name;  // without an extension

    // With the current folder spelled out, as the INI functions need it.
    std::string Draft() const { return ".\\" + name + ".TMP"; }
    std::string Pending() const { return ".\\" + name + ".INI"; }
    std::string Failed() const { return ".\\" + name + ".ERR"; }
    std::string Bag() const { return ".\\" + name + ".NTX"; }
    std::string Claim() const { return ".\\" + name + kCommandClaim; }
    std::string Copy(size_t number, const std::string& extension) const {
        return ".\\" + name + '_' + std::to_string(number) + extension;
    }
};

enum class Verb { kSetView, kReindex, kUpdateDb, kSincWeb, kUpdate };

bool WriteVerb(const std::string& file, Verb verb);
std::optional<Verb> ReadVerb(const std::string& file);

// What follows the verb kSetView.
struct ViewRequest {
    struct Area {
        int number = 0;
        std::string table;
        std::string alias;
        std::vector<std::string> bags;

        bool operator==(const Area&) const = default;
    };

    std::vector<Area> areas;
    std::string alias;  // of the area that gets the view
    std::string tag;
    std::string key;
    std::string condition;  // empty admits every record
    bool walksOrder = false;
    bool isUnique = false;

    bool operator==(const ViewRequest&) const = default;
};

// False also when the request would be read as another one. An INI value cannot hold a line end,
// is cut at 4,095 bytes, and loses a pair of quotes around it.
bool WriteViewRequest(const std::string& file, const ViewRequest& request);
ViewRequest ReadViewRequest(const std::string& file);

}  // namespace ze
