#include "tables/index_tree.h"

#include <algorithm>
#include <random>
#include <set>

namespace ze::tables {
namespace {

// A deeper tree has a cycle in it.
constexpr size_t kGreatestDepth = 256;

// A build handles this many entries at a time, at the price of one part-filled leaf for each batch.
constexpr size_t kFillBatch = 2048;

// A branch holds only two of the longest keys. If three were always split the same way, keys that
// arrive in order would keep meeting full pages, and the tree would gain a level with each.
size_t AboutHalf(size_t count) {
    static std::minstd_rand coin;
    return (count + coin() % 2) / 2;
}

}  // namespace

void IndexTree::Walk(const KeyRange& range, Direction direction, const EntryVisitor& visit) {
    const bool isForward = direction == Direction::kForward;
    const auto precedes = [&](const Entry& a, const Entry& b) { return isForward ? a < b : b < a; };
    const Entry limit = isForward ? range.End() : range.Start();
    Entry passed = isForward ? range.Start() : range.End();
    // Never read: it holds the node whose bytes `passed.key` points into. Moving to the next leaf
    // lets go of that node, and the page cache keeps only one leaf, yet the key is compared once
    // more with the first entry of the next.
    std::shared_ptr<const Node> holderOfPassed;

    Step step = Descend(passed);
    const std::vector<Entry>& first = step.node->entries;
    if (isForward && step.index < first.size() && first[step.index] == passed) ++step.index;
    while (Advance(step, direction)) {
        const Entry& entry = step.node->entries[isForward ? step.index++ : --step.index];

        // Steady progress is also what brings a walk through damaged links to an end.
        pages_.file().Require(precedes(passed, entry));
        if (!precedes(entry, limit) || !visit(entry)) return;
        passed = entry;
        holderOfPassed = step.node;
    }
}

bool IndexTree::HasKey(const std::string& key) {
    bool found = false;
    Walk({{key, 0}, Place{key, UINT32_MAX}}, Direction::kForward, [&](const Entry&) {
        found = true;
        return false;
    });
    return found;
}

void IndexTree::Insert(const Entry& entry) {
    std::vector<Step> path;
    std::vector<Entry> entries = Descend(entry, &path).node->entries;
    const auto place = entries.begin() + path.back().index;
    if (place != entries.end() && *place == entry) return;
    entries.insert(place, entry);
    Rewrite(path, std::move(entries));
}

void IndexTree::Remove(const Entry& entry) {
    std::vector<Step> path;
    std::vector<Entry> entries = Descend(entry, &path).node->entries;
    if (std::erase(entries, entry) > 0) Rewrite(path, std::move(entries));
}

void IndexTree::Start() { WriteRoot({}, true, Split::kIntoFullPages); }

void IndexTree::Fill(const KeySorter& sorted) {
    if (sorted.size() <= kFillBatch)
        return WriteRoot(sorted.Entries(0, kFillBatch), true, Split::kIntoFullPages);

    std::vector<Entry> leaves;
    for (size_t first = 0; first < sorted.size(); first += kFillBatch) {
        const uint32_t left = leaves.empty() ? kNoPage : leaves.back().child;
        const uint32_t page = pages_.Allocate();
        SetLink(left, kRightPage, page);
        const std::vector<Entry> row = WriteRow(sorted.Entries(first, kFillBatch), {.left = left},
                                                page, Split::kIntoFullPages);
        leaves.insert(leaves.end(), row.begin(), row.end());
    }
    WriteRoot(leaves, false, Split::kIntoFullPages);
}

void IndexTree::FreeBelowRoot() {
    std::set<uint32_t> found{root_};
    for (std::vector<uint32_t> unread{root_}; !unread.empty();) {
        const auto node = pages_.ReadNode(unread.back(), format_);
        unread.pop_back();
        if (node->isLeaf) continue;
        for (const Entry& entry : node->entries) {
            pages_.file().Require(found.insert(entry.child).second);
            unread.push_back(entry.child);
        }
    }
    found.erase(root_);

    // Backwards, so that they are handed out again in the file's order.
    for (auto page = found.rbegin(); page != found.rend(); ++page) {
        pages_.Free(*page);
        pages_.LimitMemory();
    }
}

IndexTree::Step IndexTree::Descend(const Entry& target, std::vector<Step>* path) {
    uint32_t page = root_;
    for (size_t depth = 0; depth < kGreatestDepth; ++depth) {
        Step step{page, pages_.ReadNode(page, format_)};
        const std::vector<Entry>& entries = step.node->entries;
        step.index = std::lower_bound(entries.begin(), entries.end(), target) - entries.begin();
        // A branch is never empty: one is only written with entries, and reading a page refuses
        // an empty one. So `size() - 1` cannot wrap, and past its last key the walk goes down the
        // last child, which holds the greatest keys.
        if (!step.node->isLeaf) step.index = std::min(step.index, entries.size() - 1);
        if (path) path->push_back(step);
        if (step.node->isLeaf) return step;
        page = entries[step.index].child;
    }
    pages_.file().ThrowCorrupt();
}

// The index is a gap between entries. Moves on to the neighbouring leaf when this one has no more
// in that direction, and answers false at the end of the tree.
bool IndexTree::Advance(Step& step, Direction direction) {
    const bool isForward = direction == Direction::kForward;
    if (step.index != (isForward ? step.node->entries.size() : 0)) return true;
    step.page = isForward ? step.node->right : step.node->left;
    if (step.page == kNoPage) return false;
    step.node = pages_.ReadNode(step.page, format_);
    pages_.file().Require(step.node->isLeaf && !step.node->entries.empty());
    step.index = isForward ? 0 : step.node->entries.size();
    return true;
}

// Gives the path's leaf other entries, and carries the consequences upwards. The entries point into
// the nodes of the path, which is what keeps their keys alive.
void IndexTree::Rewrite(const std::vector<Step>& path, std::vector<Entry> entries) {
    for (size_t level = path.size() - 1; level > 0; --level) {
        const Node& node = *path[level].node;
        std::vector<Entry> row;
        if (entries.empty()) {
            SetLink(node.left, kRightPage, node.right);
            SetLink(node.right, kLeftPage, node.left);
            pages_.Free(path[level].page);
        } else {
            row = WriteRow(entries, {node.isLeaf, false, node.left, node.right}, path[level].page,
                           Split::kEvenly);
            if (row.size() > 1) SetLink(node.right, kLeftPage, row.back().child);
        }

        const Step& parent = path[level - 1];
        if (row.size() == 1 && row[0] == parent.node->entries[parent.index]) return;
        entries = parent.node->entries;
        entries.insert(entries.erase(entries.begin() + parent.index), row.begin(), row.end());
    }
    WriteRoot(entries, path[0].node->isLeaf || entries.empty(), Split::kEvenly);
}

// What does not fit in the root moves down into a new level.
void IndexTree::WriteRoot(std::span<const Entry> entries, bool isLeaf, Split split) {
    std::vector<Entry> row;
    while (CountThatFits(entries, isLeaf, format_) < entries.size()) {
        row = WriteRow(entries, {.isLeaf = isLeaf}, pages_.Allocate(), split);
        entries = row;
        isLeaf = false;
    }
    pages_.Write(root_, EncodeNode({.isLeaf = isLeaf, .isRoot = true}, entries, format_));
}

// Writes entries to `page` and as many new pages as they need, chained between the header's
// neighbours. Answers the entries that stand for those pages in their parent.
std::vector<Entry> IndexTree::WriteRow(std::span<const Entry> entries, NodeHeader header,
                                       uint32_t page, Split split) {
    const uint32_t rightNeighbour = header.right;
    std::vector<Entry> row;
    while (!entries.empty()) {
        size_t count = CountThatFits(entries, header.isLeaf, format_);
        if (split == Split::kEvenly && count < entries.size())
            count = std::min(count, AboutHalf(entries.size()));
        header.right = count < entries.size() ? pages_.Allocate() : rightNeighbour;
        pages_.Write(page, EncodeNode(header, entries.first(count), format_));
        pages_.LimitMemory();
        row.push_back({entries[count - 1].key, entries[count - 1].record, page});
        header.left = std::exchange(page, header.right);
        entries = entries.subspan(count);
    }
    return row;
}

void IndexTree::SetLink(uint32_t page, Slot<uint32_t> link, uint32_t target) {
    if (page == kNoPage) return;
    std::string bytes{pages_.Read(page)};
    link.Set(bytes, target);
    pages_.Write(page, bytes);
}

}  // namespace ze::tables
