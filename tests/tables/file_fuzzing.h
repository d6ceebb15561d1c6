// What the three file fuzzers share. An input is a list of patches to one file of a sound table,
// which is then read, changed and read again. Any error may come of that, but no crash or hang.
#pragma once

#include <map>

#include "runtime/errors.h"
#include "runtime/settings.h"
#include "support/memory_file_system.h"
#include "tables/orders.h"
#include "tables/work_areas.h"

namespace ze {

class FileFuzzing {
public:
    explicit FileFuzzing(std::string victim) : victim_(std::move(victim)) {
        settings.hideDeleted = true;
        MakeTable();
        for (const DirectoryEntry& file : disk_.List("*"))
            sound_[file.name] = disk_.Bytes(file.name);
        errorHandler = [](const ErrorRecord&) -> Value { throw Abandon{}; };
    }

    // Three bytes a patch: an offset, and the byte to put there. Two left over cut the file.
    void Try(std::span<const uint8_t> input) {
        for (const auto& [name, bytes] : sound_) disk_.Bytes(name) = bytes;
        std::string& bytes = disk_.Bytes(victim_);
        const auto offset = [&] { return (input[0] | input[1] << 8) % bytes.size(); };
        for (; input.size() >= 3; input = input.subspan(3))
            bytes[offset()] = static_cast<char>(input[2]);
        if (input.size() == 2) bytes.resize(offset());

        Recover([] { DBUSEAREA({.cFile = "T", .lShared = true}); });
        Recover([] { ORDLISTADD("T"); });
        for (const auto step : {Read, Change, Read, Rebuild, DBCLOSEALL}) Recover(step);
    }

private:
    static void MakeTable() {
        DBCREATE("T", {{"NAME", FieldType::kCharacter, 6},
                       {"AMOUNT", FieldType::kNumeric, 6, 1},
                       {"BORN", FieldType::kDate},
                       {"ACTIVE", FieldType::kLogical},
                       {"NOTES", FieldType::kMemo}});
        DBUSEAREA({.cFile = "T"});
        ORDCREATE({.cBag = "T", .cTag = "LONG", .cKey = "REPLICATE(NAME, 25)"});
        ORDCONDSET({.cFor = "!ACTIVE"});
        ORDCREATE({.cBag = "T", .cTag = "AMOUNT", .cKey = "AMOUNT", .lUnique = true});
        for (int i = 0; i < 10; ++i) {
            DBAPPEND();
            Fill(i);
        }
        DBCLOSEALL();
    }

    static void Fill(int seed) {
        FIELDPUT("NAME", std::to_string(seed * 7 % 10) + "ABCDE");
        FIELDPUT("AMOUNT", seed - 4);
        FIELDPUT("NOTES", std::string(seed * 10, 'm'));
    }

    static void Read() {
        for (int order = 0; order <= 2; ++order) {
            ORDSETFOCUS(order);
            for (DBGOTOP(); !DBEOF(); DBSKIP()) {
                for (int field = 1; field <= std::ssize(DBSTRUCT()); ++field) FIELDGET(field);
            }
            DBSKIP(-ORDKEYCOUNT());
            if (INDEXORD() > 0) DBSEEK(ORDKEYVAL());
        }
    }

    static void Change() {
        FLOCK();
        for (int record = 1; record <= 4; ++record) {
            DBGOTO(record);
            Fill(9);
        }
        DBAPPEND();
        DBUNLOCK();
    }

    static void Rebuild() {
        ORDCREATE({.cBag = "T", .cTag = "LONG", .cKey = "NAME"});
        __DBCOPY("COPY");
    }

    MemoryFileSystem disk_;
    std::string victim_;
    std::map<std::string, std::string> sound_;
};

}  // namespace ze
