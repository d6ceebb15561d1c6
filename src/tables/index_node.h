// One page of an index tree, in the compact CDX format.
//
// A branch lists the last entry of each child in full. A leaf is compressed: from the front, a few
// bytes for each entry hold its record and how many bytes its key shares with the previous key and
// how many are filler; the rest of each key is stacked up from the end of the page.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "tables/byte_order.h"
#include "tables/index_key.h"

namespace ze::tables {

// Pages are known by their offset in the file.
inline constexpr uint32_t kPageSize = 512;
inline constexpr uint32_t kNoPage = UINT32_MAX;

// The pages of each level are chained in both directions.
inline constexpr Slot<uint32_t> kLeftPage{4};
inline constexpr Slot<uint32_t> kRightPage{8};

struct NodeHeader {
    bool isLeaf = true;
    bool isRoot = false;
    uint32_t left = kNoPage;
    uint32_t right = kNoPage;
};

struct Node : NodeHeader {
    KeyFormat format;
    std::vector<Entry> entries;
    std::string keys;  // what the entries point into
};

// Null when the page is not a node with keys of that format.
std::shared_ptr<const Node> DecodeNode(std::string_view page, const KeyFormat& format);

// How many of the entries, from the first on, one page holds: at least one, and two in a branch.
size_t CountThatFits(std::span<const Entry> entries, bool isLeaf, const KeyFormat& format);

// The entries must fit.
std::string EncodeNode(const NodeHeader& header, std::span<const Entry> entries,
                       const KeyFormat& format);

}  // namespace ze::tables
