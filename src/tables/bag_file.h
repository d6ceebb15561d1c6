// A compound index file. Each of its orders, here called a tag, has a header of two pages and a
// tree. The file itself starts with such a header, whose tree is the directory: the tags' names,
// with the offsets of their headers in place of record numbers.
#pragma once

#include "tables/index_tree.h"

namespace ze::tables {

struct TagDefinition {
    static constexpr size_t kNameLength = 10;

    std::string name;
    std::string key;
    std::string condition;
    size_t keyLength = 0;
    bool isUnique = false;
    bool isSelection = false;  // built from fewer records than its condition admits

    // Whether a header has room for the two expressions.
    bool Fits() const;

    bool operator==(const TagDefinition&) const = default;
};

// Everything but Lock needs the lock, and changes are the caller's to save and finish.
class BagFile {
public:
    struct Tag {
        TagDefinition definition;
        uint32_t header = 0;
        uint32_t root = 0;
    };

    explicit BagFile(DataFile file) : pages_(std::move(file)) {}

    IndexPages& pages() { return pages_; }
    DataFile& file() { return pages_.file(); }

    RangeLock Lock() { return file().LockContent(); }

    // Takes in what other processes have done.
    void Refresh();

    // In the order in which they were made.
    const std::vector<Tag>& tags() const { return tags_; }
    bool Has(std::string_view name) { return Find(name) != nullptr; }

    IndexTree Tree(std::string_view name, const KeyFormat& format);

    // Adds a tag with those entries, or replaces the one of that name.
    void Store(const TagDefinition& definition, const KeyFormat& format, const KeySorter& sorted);

    // Writes the file anew, with every tag empty.
    void Clear();

private:
    Tag* Find(std::string_view name);
    IndexTree Directory();
    Tag ReadTag(uint32_t header, std::string name);
    void WriteHeader(const Tag& tag);
    void AddToDirectory(const Tag& tag);

    IndexPages pages_;
    std::vector<Tag> tags_;
    bool hasReadTags_ = false;
};

}  // namespace ze::tables
