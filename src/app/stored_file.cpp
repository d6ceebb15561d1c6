#include "app/stored_file.h"

#include "app/device_names.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "win32/windows.h"

namespace ze {
namespace {

constexpr std::string_view kMagic = "QJFILE";
constexpr size_t kReadBlock = 64 * 1024;

std::string WordBytes(uint16_t word) {
    return {static_cast<char>(LOBYTE(word)), static_cast<char>(HIBYTE(word))};
}

FileHandle OpenDiskFile(const std::string& cFile) {
    const auto name = DiskName(cFile);
    return name ? FOPEN(*name) : FileHandle{};
}

std::optional<StoredHeader> ReadHeader(FileHandle& file) {
    const std::string bytes = PADR(FREAD(file, StoredHeader::kSize), StoredHeader::kSize, '\0');
    if (!bytes.starts_with(kMagic)) return std::nullopt;
    const auto wordAt = [&](size_t offset) { return MAKEWORD(bytes[offset], bytes[offset + 1]); };
    return StoredHeader{.nFileType = static_cast<uint8_t>(bytes[6]),
                        .nParam1 = wordAt(7),
                        .nLength = wordAt(9),
                        .nParam2 = wordAt(11)};
}

}  // namespace

std::string StoredHeader::Fields() const {
    return static_cast<char>(nFileType) + WordBytes(nParam1) + WordBytes(nLength) +
           WordBytes(nParam2);
}

std::string StoredFile::Bytes() const { return std::string(kMagic) + header.Fields() + data; }

std::optional<StoredHeader> ReadStoredHeader(const std::string& cFile) {
    FileHandle file = OpenDiskFile(cFile);
    return ReadHeader(file);
}

std::optional<StoredFile> ReadStoredFile(const std::string& cFile) {
    FileHandle file = OpenDiskFile(cFile);
    const auto header = ReadHeader(file);
    if (!header) return std::nullopt;
    StoredFile stored{.header = *header};
    for (std::string block; !(block = FREAD(file, kReadBlock)).empty();) stored.data += block;
    if (FERROR() != kOk) return std::nullopt;
    return stored;
}

}  // namespace ze
