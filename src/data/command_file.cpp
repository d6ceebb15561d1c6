#include "data/command_file.h"

#include <algorithm>

#include "runtime/numbers.h"
#include "win32/ini.h"

namespace ze {
namespace {

// In the order of Verb. A value need only begin with its word, so UPDATE must follow UPDATEDB.
constexpr const char* kWords[] = {"SETVIEW", "REINDEX", "UPDATEDB", "SINCWEB", "UPDATE"};

struct Entry {
    std::string section;
    std::string key;
    std::string value;
};

std::vector<Entry> EntriesOf(const ViewRequest& request) {
    std::vector<Entry> entries;
    for (const ViewRequest::Area& area : request.areas) {
        const std::string number = std::to_string(area.number);
        entries.push_back({"Table", "Table" + number, area.table});
        entries.push_back({"Alias", "Alias" + number, area.alias});
        for (size_t i = 0; i < area.bags.size(); ++i)
            entries.push_back({"Index" + number, "Index" + std::to_string(i + 1), area.bags[i]});
    }
    entries.push_back({"Select", "Alias", request.alias});
    entries.push_back({"Order", "OrdTag", request.tag});
    entries.push_back({"Order", "OrdKey", request.key});
    if (!request.condition.empty()) entries.push_back({"Order", "OrdFor", request.condition});
    entries.push_back({"Order", "OrdCur", request.walksOrder ? "S" : "N"});
    entries.push_back({"Order", "OrdUni", request.isUnique ? "S" : "N"});
    return entries;
}

std::vector<std::string> ValuesOf(const std::string& section, const std::string& file) {
    std::vector<std::string> values;
    for (const std::string& key : GETPVPROFSECTION(section, file))
        values.push_back(GETPVPROFSTRING(section, key, "", file));
    return values;
}

// Tables and aliases are paired by their positions, not by the numbers in their keys.
std::vector<ViewRequest::Area> ReadAreas(const std::string& file) {
    constexpr size_t kNumberStart = std::string_view("Table").size();
    const std::vector<std::string> aliases = ValuesOf("Alias", file);
    std::vector<ViewRequest::Area> areas;
    for (const std::string& key : GETPVPROFSECTION("Table", file)) {
        const int number = Value(VAL(key.substr(std::min(kNumberStart, key.size())))).AsInt();
        areas.push_back({.number = number,
                         .table = GETPVPROFSTRING("Table", key, "", file),
                         .alias = areas.size() < aliases.size() ? aliases[areas.size()] : "",
                         .bags = ValuesOf("Index" + std::to_string(number), file)});
    }
    return areas;
}

}  // namespace

bool WriteVerb(const std::string& file, Verb verb) {
    return WRITEPPROSTRING("Command", "Command", kWords[static_cast<size_t>(verb)], file);
}

std::optional<Verb> ReadVerb(const std::string& file) {
    const std::string value = GETPVPROFSTRING("Command", "Command", "", file);
    for (size_t i = 0; i < std::size(kWords); ++i) {
        if (value.starts_with(kWords[i])) return static_cast<Verb>(i);
    }
    return std::nullopt;
}

bool WriteViewRequest(const std::string& file, const ViewRequest& request) {
    const auto write = [&](const Entry& entry) {
        return WRITEPPROSTRING(entry.section, entry.key, entry.value, file);
    };
    return std::ranges::all_of(EntriesOf(request), write) && ReadViewRequest(file) == request;
}

ViewRequest ReadViewRequest(const std::string& file) {
    const auto order = [&](const char* key) { return GETPVPROFSTRING("Order", key, "", file); };
    return {.areas = ReadAreas(file),
            .alias = GETPVPROFSTRING("Select", "Alias", "", file),
            .tag = order("OrdTag"),
            .key = order("OrdKey"),
            .condition = order("OrdFor"),
            .walksOrder = order("OrdCur") == "S",
            .isUnique = order("OrdUni") == "S"};
}

}  // namespace ze
