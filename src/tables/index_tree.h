// One order's B+ tree. The root stays on its page however the tree grows, and a page is given up
// only when it is empty. A tree is a passing view: it is used under the bag's lock, and not kept.
#pragma once

#include <functional>

#include "tables/index_pages.h"
#include "tables/key_sorter.h"

namespace ze::tables {

// Answers whether to go on. It must not change the tree.
using EntryVisitor = std::function<bool(const Entry&)>;

class IndexTree {
public:
    IndexTree(IndexPages& pages, uint32_t root, const KeyFormat& format)
        : pages_(pages), root_(root), format_(format) {}

    void Walk(const KeyRange& range, Direction direction, const EntryVisitor& visit);
    bool HasKey(const std::string& key);

    // Both do nothing when the tree is that way already.
    void Insert(const Entry& entry);
    void Remove(const Entry& entry);

    // These write a whole tree, the first an empty one. They overwrite the root, so an earlier
    // tree's other pages are to be freed first.
    void Start();
    void Fill(const KeySorter& sorted);
    void FreeBelowRoot();

private:
    // A node on the way down, and the entry at which the search stopped in it.
    struct Step {
        uint32_t page;
        std::shared_ptr<const Node> node;
        size_t index;
    };

    enum class Split { kEvenly, kIntoFullPages };

    // Ends in a leaf, at the first entry that is not before the target or after the last. The path,
    // when wanted, gets every step.
    Step Descend(const Entry& target, std::vector<Step>* path = nullptr);
    bool Advance(Step& step, Direction direction);

    void Rewrite(const std::vector<Step>& path, std::vector<Entry> entries);
    void WriteRoot(std::span<const Entry> entries, bool isLeaf, Split split);
    std::vector<Entry> WriteRow(std::span<const Entry> entries, NodeHeader header, uint32_t page,
                                Split split);
    void SetLink(uint32_t page, Slot<uint32_t> link, uint32_t target);

    IndexPages& pages_;
    uint32_t root_;
    KeyFormat format_;
};

}  // namespace ze::tables
