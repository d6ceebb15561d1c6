/*
 * Answers the device's request for a listing with a run of records of one size. CAT takes the
 * pattern, accepts it, and sends a heading, the matching entries and the totals. SendRecord pads
 * each text and waits for the device before the next goes out, and SendEntries returns the file
 * count that the last total needs.
 */
#include "app/catalogue.h"

#include "app/device_names.h"
#include "app/stored_file.h"
#include "runtime/text.h"
#include "services/file_calls.h"

namespace ze {
namespace {

constexpr size_t kRecordSize = 32;
constexpr uint8_t kProgramType = 0;

std::string FolderRecord(const std::string& name) { return PADR(name, 10) + " DIR"; }

// "GAME       BAS LINE 10" or "SCREEN     CDE 16384,6912"
std::string FileRecord(const std::string& name, const StoredHeader& header) {
    const bool isProgram = header.nFileType == kProgramType;
    std::string text = PADR(name, 11) + (isProgram ? "BAS" : "CDE ");
    if (!isProgram) text += std::to_string(header.nParam1) + "," + std::to_string(header.nLength);
    if (header.nParam2 > 0) text += (isProgram ? " LINE " : ",") + std::to_string(header.nParam2);
    return text;
}

void SendRecord(Line& line, std::string_view text) {
    SENDSTR(line, PADR(text, kRecordSize));
    // The answer's value is ignored, and after two seconds without one the next record goes out
    // all the same.
    WAITNEXT(line);
}

// Answers the number of stored files among them.
int SendEntries(Line& line, const Matches& matches) {
    int files = 0;
    // A file for which no stored header comes back is neither sent nor counted.
    for (const DirectoryEntry& entry : matches.entries) {
        if (entry.isFolder) {
            SendRecord(line, FolderRecord(entry.name));
        } else if (const auto header = ReadStoredHeader(matches.PathOf(entry))) {
            SendRecord(line, FileRecord(entry.name, *header));
            ++files;
        }
    }
    return files;
}

}  // namespace

void CAT(Line& line) {
    const std::string cSpec = WAITSTRING(line);
    SENDSTR(line, kAccepted);
    const Matches matches = Match(cSpec, {.folders = true});
    SendRecord(line, "");
    SendRecord(line, "* ZE ZUZAVEZ CATALOGUE *");
    SendRecord(line, "");
    SendRecord(line, matches.folder);
    SendRecord(line, "");
    const int files = SendEntries(line, matches);
    SendRecord(line, "");
    SendRecord(line, "No. of Free K-Bytes = " + std::to_string(DISKFREESPACE() / 1024));
    SendRecord(line, std::to_string(files) + " File(s)");
    // A literal "\0" would turn into an empty string, so the zero byte is made by count.
    SENDSTR(line, PADR(std::string(1, '\0'), kRecordSize));
}

}  // namespace ze
