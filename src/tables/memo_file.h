// A memo file in the FPT format: a header of 512 bytes, then blocks. A memo starts on a block, with
// its kind and length in front.
//
// Memos are only ever added. So a reader needs no lock, and a record that was not written after all
// still finds its old text. Copying the table leaves the dead ones behind.
#pragma once

#include "tables/data_file.h"

namespace ze::tables {

class MemoFile {
public:
    // A mode that creates makes an empty memo file.
    MemoFile(std::string_view name, OpenMode mode);

    std::string Read(uint64_t block);

    // Answers the memo's block.
    uint32_t Add(std::string_view text);

    void Clear();
    void Flush() { file_.Flush(); }

private:
    uint64_t BlocksFor(uint64_t bytes) const { return (bytes + blockSize_ - 1) / blockSize_; }

    DataFile file_;
    uint32_t blockSize_ = 64;
};

}  // namespace ze::tables
