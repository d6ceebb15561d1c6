/*
 * Converts between the bytes of an index page and a Node. DecodeNode reads the header that both
 * kinds of page share, then lets a branch or leaf decoder check the rest and copy the keys into
 * the node, so that its entries do not depend on the page buffer. EncodeNode goes the other way,
 * for entries already cut to size with CountThatFits. That count and the leaf encoder share
 * Packing and Compressor, so the measured size and the written size agree.
 */
#include "tables/index_node.h"

#include <algorithm>
#include <bit>

namespace ze::tables {
namespace {

constexpr Slot<uint16_t> kAttributes{0};
constexpr Slot<uint16_t> kEntryCount{2};
constexpr uint16_t kRootAttribute = 1;
constexpr uint16_t kLeafAttribute = 2;

constexpr size_t kBranchStart = 12;
constexpr size_t kBranchTail = 8;  // after each key: its record and its child

// Each leaf carries its own bit widths, and decoding goes by those rather than by what
// Packing::For would choose. The masks and the free byte count are written but not read here.
constexpr Slot<uint16_t> kFreeBytes{12};
constexpr Slot<uint32_t> kRecordMask{14};
constexpr Slot<uint8_t> kSharedMask{18};
constexpr Slot<uint8_t> kFillerMask{19};
constexpr Slot<uint8_t> kRecordBits{20};
constexpr Slot<uint8_t> kSharedBits{21};
constexpr Slot<uint8_t> kFillerBits{22};
constexpr Slot<uint8_t> kInfoSize{23};
constexpr size_t kLeafStart = 24;

constexpr uint64_t Mask(size_t bits) { return (uint64_t{1} << bits) - 1; }

// How a leaf packs the three numbers of an entry, the record in the lowest bits.
struct Packing {
    size_t recordBits;
    size_t sharedBits;
    size_t fillerBits;
    size_t size;

    // Whole bytes for each entry, at least three, with the spare bits given to the record up to
    // 32. For keys of 10 bytes a count takes 4 bits; a highest record of 1000 takes 10, so 18 bits
    // round up to 3 bytes and the record gets 24 - 8 = 16.
    static Packing For(uint32_t highestRecord, const KeyFormat& format) {
        const size_t countBits = std::bit_width(format.length);
        const size_t bits = std::bit_width(highestRecord) + 2 * countBits;
        const size_t size = std::max<size_t>(3, (bits + 7) / 8);
        return {std::min<size_t>(32, 8 * size - 2 * countBits), countBits, countBits, size};
    }

    // The counts take the highest bits, whatever that leaves unused in between.
    size_t FillerShift() const { return 8 * size - fillerBits; }
    size_t SharedShift() const { return FillerShift() - sharedBits; }
    Slot<uint64_t> Info(size_t entry) const { return {kLeafStart + entry * size, size}; }

    // Checks widths that come from a page. Seven bytes at most keep every shift at 56 or less,
    // within the 64-bit number, even where a width is 0.
    bool IsSound() const {
        return size >= 1 && size <= 7 && recordBits <= 32 && sharedBits <= 8 && fillerBits <= 8 &&
               recordBits + sharedBits + fillerBits <= 8 * size;
    }
};

// Takes keys in order and tells which part of each a leaf has to store.
class Compressor {
public:
    struct Parts {
        size_t shared;
        std::string_view stored;
        size_t filler;
    };

    explicit Compressor(const KeyFormat& format) : filler_(format.Filler()) {}

    // Filler is never shared, since readers do not agree on what it is.
    Parts Next(std::string_view key) {
        // For a key of nothing but filler the search gives npos, which wraps to 0 and leaves an
        // empty body.
        const std::string_view body = key.substr(0, key.find_last_not_of(filler_) + 1);
        const auto differing =
            std::mismatch(body.begin(), body.end(), previous_.begin(), previous_.end());
        const size_t shared = differing.first - body.begin();
        previous_ = body;
        return {shared, body.substr(shared), key.size() - body.size()};
    }

private:
    char filler_;
    std::string_view previous_;
};

bool DecodeBranch(std::string_view page, size_t count, Node& node) {
    const size_t length = node.format.length;
    // An empty branch is refused because a descent takes the last entry when the target is past
    // them all.
    if (count == 0 || kBranchStart + count * (length + kBranchTail) > kPageSize) return false;
    // The copy comes first, since the entries view the node's own bytes.
    node.keys = page;
    node.entries.resize(count);
    size_t offset = kBranchStart;
    for (Entry& entry : node.entries) {
        entry = {std::string_view{node.keys}.substr(offset, length),
                 BigEndian<uint32_t>(offset + length).Get(page),
                 BigEndian<uint32_t>(offset + length + 4).Get(page)};
        offset += length + kBranchTail;
    }
    return true;
}

bool DecodeLeaf(std::string_view page, size_t count, Node& node) {
    const Packing packing{kRecordBits.Get(page), kSharedBits.Get(page), kFillerBits.Get(page),
                          kInfoSize.Get(page)};
    const size_t infoEnd = packing.Info(count).offset;
    if (!packing.IsSound() || infoEnd > kPageSize) return false;

    const size_t length = node.format.length;
    // Sized once, so the views taken below stay valid, and filled in advance, so only shared and
    // stored bytes need copying.
    node.keys.assign(count * length, node.format.Filler());
    node.entries.resize(count);
    size_t stack = kPageSize;
    for (size_t i = 0; i < count; ++i) {
        const uint64_t info = packing.Info(i).Get(page);
        const auto shared =
            static_cast<size_t>(info >> packing.SharedShift() & Mask(packing.sharedBits));
        const auto filler = static_cast<size_t>(info >> packing.FillerShift());
        // Keeps the subtraction below from wrapping, and the first key from copying out of a
        // predecessor that is not there.
        if (shared + filler > length || (i == 0 && shared > 0)) return false;
        const size_t stored = length - shared - filler;
        // The stack never drops below infoEnd, so this difference cannot wrap either.
        if (stored > stack - infoEnd) return false;
        stack -= stored;

        char* const key = &node.keys[i * length];
        if (shared > 0) std::copy_n(key - length, shared, key);
        std::copy_n(page.data() + stack, stored, key + shared);
        node.entries[i] = {{key, length}, static_cast<uint32_t>(info & Mask(packing.recordBits))};
    }
    return true;
}

void EncodeBranch(std::string& page, std::span<const Entry> entries) {
    size_t offset = kBranchStart;
    for (const Entry& entry : entries) {
        offset += entry.key.copy(&page[offset], entry.key.size());
        BigEndian<uint32_t>(offset).Set(page, entry.record);
        BigEndian<uint32_t>(offset + 4).Set(page, entry.child);
        offset += kBranchTail;
    }
}

void EncodeLeaf(std::string& page, std::span<const Entry> entries, const KeyFormat& format) {
    uint32_t highestRecord = 0;
    // The highest record sets the width for the whole leaf, so it must be known before the first
    // entry is packed.
    for (const Entry& entry : entries) highestRecord = std::max(highestRecord, entry.record);
    const Packing packing = Packing::For(highestRecord, format);

    Compressor compressor{format};
    size_t stack = kPageSize;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto [shared, stored, filler] = compressor.Next(entries[i].key);
        packing.Info(i).Set(page, entries[i].record | uint64_t{shared} << packing.SharedShift() |
                                      uint64_t{filler} << packing.FillerShift());
        stack -= stored.size();
        stored.copy(&page[stack], stored.size());
    }

    // The gap between the two growing ends; an empty leaf has 512 - 24 = 488.
    kFreeBytes.Set(page, stack - packing.Info(entries.size()).offset);
    kRecordMask.Set(page, Mask(packing.recordBits));
    kSharedMask.Set(page, Mask(packing.sharedBits));
    kFillerMask.Set(page, Mask(packing.fillerBits));
    kRecordBits.Set(page, packing.recordBits);
    kSharedBits.Set(page, packing.sharedBits);
    kFillerBits.Set(page, packing.fillerBits);
    kInfoSize.Set(page, packing.size);
}

}  // namespace

std::shared_ptr<const Node> DecodeNode(std::string_view page, const KeyFormat& format) {
    const auto node = std::make_shared<Node>();
    node->isLeaf = kAttributes.Get(page) & kLeafAttribute;
    node->isRoot = kAttributes.Get(page) & kRootAttribute;
    node->left = kLeftPage.Get(page);
    node->right = kRightPage.Get(page);
    // Set before decoding, as both decoders take the key length from it.
    node->format = format;
    const auto decode = node->isLeaf ? DecodeLeaf : DecodeBranch;
    return decode(page, kEntryCount.Get(page), *node) ? node : nullptr;
}

size_t CountThatFits(std::span<const Entry> entries, bool isLeaf, const KeyFormat& format) {
    if (!isLeaf)
        return std::min(entries.size(), (kPageSize - kBranchStart) / (format.length + kBranchTail));

    Compressor compressor{format};
    uint32_t highestRecord = 0;
    size_t stored = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        highestRecord = std::max(highestRecord, entries[i].record);
        stored += compressor.Next(entries[i].key).stored.size();
        // Measured anew each time, because one high record widens the info of all entries before
        // it: with keys of 10 bytes, record 65535 fits in 3 bytes each, but 65536 needs 4.
        if (Packing::For(highestRecord, format).Info(i + 1).offset + stored > kPageSize) return i;
    }
    return entries.size();
}

std::string EncodeNode(const NodeHeader& header, std::span<const Entry> entries,
                       const KeyFormat& format) {
    std::string page(kPageSize, '\0');
    kAttributes.Set(page,
                    (header.isLeaf ? kLeafAttribute : 0) | (header.isRoot ? kRootAttribute : 0));
    kEntryCount.Set(page, entries.size());
    kLeftPage.Set(page, header.left);
    kRightPage.Set(page, header.right);
    if (header.isLeaf) {
        EncodeLeaf(page, entries, format);
    } else {
        EncodeBranch(page, entries);
    }
    return page;
}

}  // namespace ze::tables
