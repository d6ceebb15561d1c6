// The format in which the device's files are stored. Words have their low byte first.
//
//     0  "QJFILE"
//     6  nFileType   byte
//     7  nParam1     word
//     9  nLength     word
//     11 nParam2     word
//     13 the data, to the end of the file
//
// A file is a stored file when it begins with the magic and no other program has it open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ze {

struct StoredHeader {
    static constexpr size_t kSize = 13;

    uint8_t nFileType = 0;
    uint16_t nParam1 = 0;
    uint16_t nLength = 0;  // as announced: bytes that never arrived are missing from the data
    uint16_t nParam2 = 0;

    // The seven bytes after the magic, which travel on the line in the same form.
    std::string Fields() const;
};

struct StoredFile {
    StoredHeader header;
    std::string data;

    std::string Bytes() const;
};

// Nothing when it is no stored file or cannot be read. What a short file lacks of its header is 0.
std::optional<StoredHeader> ReadStoredHeader(const std::string& cFile);
std::optional<StoredFile> ReadStoredFile(const std::string& cFile);

inline bool ISQJ(const std::string& cFile) { return ReadStoredHeader(cFile).has_value(); }

}  // namespace ze
