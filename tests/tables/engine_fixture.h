// The table engine over files in memory, with an error handler like the program's.
#pragma once

#include <gmock/gmock.h>

#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "support/memory_file_system.h"
#include "tables/orders.h"
#include "tables/work_areas.h"

namespace ze {

inline void PrintTo(const Value& value, std::ostream* out) {
    *out << static_cast<char>(value.type());
    if (value.IsText()) *out << " \"" << value.AsText() << '"';
    if (value.IsNumber()) *out << ' ' << value.AsDouble();
    if (value.IsDate()) *out << ' ' << DTOS(value.AsDate());
    if (value.IsFlag()) *out << ' ' << value.AsFlag();
}

class EngineTest : public testing::Test {
protected:
    EngineTest() { settings.hideDeleted = true; }
    ~EngineTest() override { Recover(DBCLOSEALL); }

    // PEOPLE, open in the selected area: a record for each name, with its number as the amount.
    static void MakePeople(const std::vector<std::string>& names, bool shared = false) {
        DBCREATE("PEOPLE", {{"NAME", FieldType::kCharacter, 12},
                            {"AMOUNT", FieldType::kNumeric, 8, 2},
                            {"BORN", FieldType::kDate},
                            {"ACTIVE", FieldType::kLogical},
                            {"NOTES", FieldType::kMemo}});
        DBUSEAREA({.cFile = "PEOPLE", .lShared = shared});
        for (const std::string& name : names) AddPerson(name);
        DBUNLOCK();
        DBGOTOP();
    }

    static void AddPerson(const std::string& name) {
        DBAPPEND();
        FIELDPUT("NAME", name);
        FIELDPUT("AMOUNT", RECNO());
    }

    // PEOPLE once more, as another station would have it, in a new area.
    static void OpenAgain(const std::string& alias) {
        DBUSEAREA({.lNew = true, .cFile = "PEOPLE", .cAlias = alias, .lShared = true});
    }

    // The visible records, from the top.
    static std::vector<int> Visible() {
        std::vector<int> records;
        for (DBGOTOP(); !DBEOF(); DBSKIP()) records.push_back(RECNO());
        return records;
    }

    // The error that abandons the operation; one with the code 0 when it is not abandoned.
    ErrorRecord ErrorOf(const std::function<void()>& operation) {
        return Recover(operation) ? ErrorRecord{} : errors.back();
    }

    MemoryFileSystem disk;
    std::vector<ErrorRecord> errors;
    std::function<void()> duringMessage = [] {};

private:
    Value Handle(const ErrorRecord& error) {
        errors.push_back(error);
        if (error.canDefault &&
            (error.osCode == kSharingViolation || error.genCode == kErrorAppendLock)) {
            NETERR(true);
            return false;
        }
        duringMessage();
        throw Abandon{};
    }

    ScopedValue<Settings> settings_{settings, {}};
    ScopedValue<ErrorHandler> handler_{errorHandler,
                                       [this](const ErrorRecord& error) { return Handle(error); }};
};

}  // namespace ze
