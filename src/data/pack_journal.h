// What keeps a table safe while __MPACK replaces its files. Beside CLIENTI.DBF there are meanwhile
//
//     CLIENTI.DBF.PACK        the journal, held open by the station that packs
//     CLIENTI.DBF.UNPACKED    the files as they were
//     CLIENTI.DBT.UNPACKED
//
// The table's place is vacant while its file is missing, empty, or begins with a zero byte. It is
// vacated before the memo file is touched, and filled again last. So a table that any program can
// open has its own memo file, and a recovery never has to overwrite one:
//
//     journal empty           the kept files are leftovers, and are erased
//     armed, place vacant     they are put back
//     armed, place taken      the table may be the packed one, or one that somebody has put there
//                             since; it stays, and so do they, with the time added to their names
//
// No start-up sweeps any of these away.
#pragma once

#include <string>

#include "runtime/files.h"

namespace ze {

// False while another station is packing the table, or holds up its recovery. Recovers from a pack
// that was cut short; when that fails, it is a run-time error and can be tried again.
bool SettlePack(const std::string& cFile);

class PackJournal {
public:
    // Starts the journal of a table that this station has to itself. False, when that fails.
    static PackJournal Begin(const std::string& table);
    explicit operator bool() const { return static_cast<bool>(file_); }

    // Where a file of the table is kept while it is being replaced. It must be whole whenever it
    // exists while the journal is armed.
    static std::string Kept(const std::string& file) { return file + ".UNPACKED"; }

    [[nodiscard]] bool Arm();
    bool Disarm();

    // Recovers if the journal is armed, and clears up. After a failure it stays for SettlePack.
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
// The target's place is vacant from the start until the copy is whole, and so after a failure.
[[nodiscard]] bool CopyDurably(const std::string& from, const std::string& to);

}  // namespace ze
