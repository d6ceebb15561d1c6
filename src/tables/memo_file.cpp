/*
 * Stores texts as runs of whole blocks and finds them again by block number. Add appends at the
 * end of the file under the content lock and then moves the header's next block on; Read takes no
 * lock and checks the kind and length before it fetches the text.
 */
#include "tables/memo_file.h"

#include "tables/byte_order.h"

namespace ze::tables {
namespace {

constexpr size_t kHeaderSize = 512;
constexpr auto kNextBlock = BigEndian<uint32_t>(0);
constexpr auto kBlockSize = BigEndian<uint16_t>(6);

constexpr size_t kPrefixSize = 8;
constexpr auto kKind = BigEndian<uint32_t>(0);
constexpr auto kLength = BigEndian<uint32_t>(4);
constexpr uint32_t kText = 1;
constexpr uint32_t kLastKind = 2;  // the others are pictures and objects, bytes all the same

}  // namespace

MemoFile::MemoFile(std::string_view name, OpenMode mode) : file_(name, mode) {
    if (mode.creation != OpenMode::kExisting) {
        Clear();
        return;
    }
    blockSize_ = kBlockSize.Get(file_.Read(0, kHeaderSize));
    // BlocksFor divides by it.
    file_.Require(blockSize_ > 0);
}

std::string MemoFile::Read(uint64_t block) {
    const uint64_t offset = block * blockSize_;
    // With blocks of 64 bytes, blocks 0 to 7 are the header, and the first memo is block 8.
    file_.Require(offset >= kHeaderSize);
    const std::string prefix = file_.Read(offset, kPrefixSize);
    const uint32_t length = kLength.Get(prefix);
    file_.Require(kKind.Get(prefix) <= kLastKind && offset + kPrefixSize + length <= file_.Size());
    return file_.Read(offset + kPrefixSize, length);
}

uint32_t MemoFile::Add(std::string_view text) {
    const RangeLock lock = file_.LockContent();

    // The file may be longer than its header says, after an interrupted write. When it is shorter,
    // records still point into the part that is gone.
    std::string next = file_.Read(0, kNextBlock.size);
    const uint64_t block = BlocksFor(file_.Size());
    file_.Require(kNextBlock.Get(next) <= block);

    // The prefix counts too: 100 bytes of text make 108, so two blocks of 64.
    const uint64_t blocks = BlocksFor(kPrefixSize + text.size());
    if ((block + blocks) * blockSize_ > DataFile::kContentLock) file_.ThrowFull();
    std::string memo(static_cast<size_t>(blocks * blockSize_), '\0');
    kKind.Set(memo, kText);
    kLength.Set(memo, text.size());
    memo.replace(kPrefixSize, text.size(), text);
    // The memo goes in before the header. If the second write never happens, the header's number
    // is merely too low, which the check above accepts.
    file_.Write(block * blockSize_, memo);

    kNextBlock.Set(next, block + blocks);
    file_.Write(0, next);
    return static_cast<uint32_t>(block);
}

void MemoFile::Clear() {
    std::string header(kHeaderSize, '\0');
    kNextBlock.Set(header, BlocksFor(kHeaderSize));
    kBlockSize.Set(header, blockSize_);
    // Written before the cut, so that a stop in between leaves a file longer than its header says,
    // not a shorter one.
    file_.Write(0, header);
    file_.Resize(kHeaderSize);
}

}  // namespace ze::tables
