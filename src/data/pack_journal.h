// What keeps a table safe while __MPACK replaces its files. Beside CLIENTI.DBF there are meanwhile
//
//     CLIENTI.DBF.PACK        the journal, held open by the station that packs
//     CLIENTI.DBF.UNPACKED    the files as they were
//     CLIENTI.DBT.UNPACKED
//
// While the journal is not empty, an ".UNPACKED" file is the true one of its name. Otherwise it is
// a leftover. No start-up sweeps any of these away.
#pragma once

#include <string>

#include "runtime/files.h"

namespace ze {

// False while another station is packing the table. After a pack that was cut short it restores
// the table and its memo file; when that fails, it is a run-time error and can be tried again.
bool SettlePack(const std::string& cFile);

class PackJournal {
public:
    // Starts the journal of a table that this station has to itself. False, when that fails.
    static PackJournal Begin(const std::string& table);
    explicit operator bool() const { return static_cast<bool>(file_); }

    // Where a file of the table is kept while it is being replaced. It must be whole whenever it
    // exists between Arm and Commit.
    static std::string Kept(const std::string& file) { return file + ".UNPACKED"; }

    [[nodiscard]] bool Arm();
    [[nodiscard]] bool Commit();

    // Puts the kept files back if the journal is armed, and clears up. After a failure the journal
    // stays for SettlePack.
    bool End();

private:
    friend bool SettlePack(const std::string& cFile);

    PackJournal(const std::string& cFile, OpenMode::Creation creation);
    std::string Name() const { return table_ + ".PACK"; }
    bool EraseKept() const;

    std::string table_;
    FileHandle file_;
};

// Unlike COPYFILE, returns only when the copy is on the disk, and fails if either file is in use.
[[nodiscard]] bool CopyDurably(const std::string& from, const std::string& to);

}  // namespace ze
