#include "tables/bag_file.h"

#include <algorithm>
#include <set>

#include "runtime/text.h"

namespace ze::tables {
namespace {

// The first page of a header. Bytes 4 to 11 and 31 to 499 of the file's own are those of
// IndexPages.
constexpr Slot<uint32_t> kRoot{0};
constexpr Slot<uint32_t> kFreeList{4};  // a tag keeps none: the file's own is the only one
constexpr Slot<uint16_t> kKeyLength{12};
constexpr Slot<uint8_t> kOptions{14};
constexpr Slot<uint8_t> kSignature{15};
constexpr Slot<uint8_t> kIsSelection{30};  // a byte that the format reserves
constexpr Slot<uint16_t> kIsDescending{502};
constexpr Slot<uint16_t> kConditionStart{504};
constexpr Slot<uint16_t> kConditionSize{506};
constexpr Slot<uint16_t> kKeySize{510};

constexpr uint8_t kUnique = 0x01;
constexpr uint8_t kConditional = 0x08;
constexpr uint8_t kCompactCompound = 0x60;
constexpr uint8_t kDirectory = 0x80;

constexpr KeyFormat kNameFormat{.length = TagDefinition::kNameLength};

std::string FirstPage(const BagFile::Tag& tag, uint8_t options = 0) {
    const TagDefinition& definition = tag.definition;
    if (definition.isUnique) options |= kUnique;
    if (!definition.condition.empty()) options |= kConditional;
    std::string page(kPageSize, '\0');
    kRoot.Set(page, tag.root);
    kFreeList.Set(page, kNoPage);
    kKeyLength.Set(page, definition.keyLength);
    kOptions.Set(page, kCompactCompound | options);
    kSignature.Set(page, 1);
    kIsSelection.Set(page, definition.isSelection);
    kConditionStart.Set(page, definition.key.size() + 1);
    kConditionSize.Set(page, definition.condition.size() + 1);
    kKeySize.Set(page, definition.key.size() + 1);
    return page;
}

// The key and the condition, each ended by a zero byte.
std::string SecondPage(const TagDefinition& definition) {
    return PADR(definition.key + '\0' + definition.condition, kPageSize, '\0');
}

std::string UpToZero(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

}  // namespace

bool TagDefinition::Fits() const {
    return key.size() + condition.size() + 2 <= kPageSize &&
           (key + condition).find('\0') == std::string::npos;
}

void BagFile::Refresh() {
    if (pages_.Refresh()) hasReadTags_ = false;
    if (hasReadTags_) return;

    const std::string_view header = pages_.Read(0);
    file().Require((kOptions.Get(header) & kCompactCompound) == kCompactCompound &&
                   kKeyLength.Get(header) == kNameFormat.length);
    std::vector<Tag> tags;
    std::set<std::string> names;
    std::set<uint32_t> headers;
    Directory().Walk({}, Direction::kForward, [&](const Entry& entry) {
        const std::string name = UPPER(RTRIM(UpToZero(entry.key)));
        file().Require(names.insert(name).second && headers.insert(entry.record).second);
        tags.push_back(ReadTag(entry.record, name));
        return true;
    });
    std::sort(tags.begin(), tags.end(),
              [](const Tag& a, const Tag& b) { return a.header < b.header; });
    tags_ = std::move(tags);
    hasReadTags_ = true;
}

IndexTree BagFile::Tree(std::string_view name, const KeyFormat& format) {
    const Tag* tag = Find(name);
    file().Require(tag && tag->definition.keyLength == format.length);
    return {pages_, tag->root, format};
}

void BagFile::Store(const TagDefinition& definition, const KeyFormat& format,
                    const KeySorter& sorted) {
    Tag* tag = Find(definition.name);
    const bool isNew = tag == nullptr;
    if (isNew) {
        tag = &tags_.emplace_back(Tag{.header = pages_.Extend(2), .root = pages_.Extend(1)});
    } else if (tags_.size() == 1) {
        Clear();
        tag = &tags_[0];
    } else {
        IndexTree{pages_, tag->root, {.length = tag->definition.keyLength}}.FreeBelowRoot();
    }
    tag->definition = definition;
    WriteHeader(*tag);
    Tree(definition.name, format).Fill(sorted);

    // The directory never leads to a header that is not there, so a bag can always be rebuilt.
    pages_.Save();
    if (isNew) AddToDirectory(*tag);
}

// For the same reason, directory and headers go to the file in a single write.
void BagFile::Clear() {
    const Tag directory{.definition = {.keyLength = kNameFormat.length}, .root = 2 * kPageSize};
    pages_.StartOver(FirstPage(directory, kDirectory));
    pages_.Write(pages_.Extend(2), SecondPage(directory.definition));
    Directory().Start();
    for (Tag& tag : tags_) {
        tag.header = pages_.Extend(2);
        tag.root = pages_.Extend(1);
        WriteHeader(tag);
        IndexTree{pages_, tag.root, {.length = tag.definition.keyLength}}.Start();
        AddToDirectory(tag);
    }
    pages_.Save();
}

BagFile::Tag* BagFile::Find(std::string_view name) {
    const auto tag = std::find_if(tags_.begin(), tags_.end(),
                                  [&](const Tag& tag) { return tag.definition.name == name; });
    return tag == tags_.end() ? nullptr : &*tag;
}

IndexTree BagFile::Directory() { return {pages_, kRoot.Get(pages_.Read(0)), kNameFormat}; }

BagFile::Tag BagFile::ReadTag(uint32_t header, std::string name) {
    const std::string first{pages_.Read(header)};
    const std::string_view texts = pages_.Read(header + kPageSize);
    const size_t keySize = kKeySize.Get(first);
    const uint8_t options = kOptions.Get(first);
    file().Require(header != 0 && keySize < kPageSize && kIsDescending.Get(first) == 0);

    TagDefinition definition{
        .name = std::move(name),
        .key = UpToZero(texts.substr(0, keySize)),
        .condition = options & kConditional ? UpToZero(texts.substr(keySize)) : "",
        .keyLength = kKeyLength.Get(first),
        .isUnique = (options & kUnique) != 0,
        .isSelection = kIsSelection.Get(first) != 0};
    file().Require(definition.keyLength >= 1 && definition.keyLength <= kLongestKey &&
                   definition.Fits());
    return {std::move(definition), header, kRoot.Get(first)};
}

void BagFile::WriteHeader(const Tag& tag) {
    pages_.Write(tag.header, FirstPage(tag));
    pages_.Write(tag.header + kPageSize, SecondPage(tag.definition));
}

void BagFile::AddToDirectory(const Tag& tag) {
    Directory().Insert({PADR(tag.definition.name, kNameFormat.length), tag.header});
}

}  // namespace ze::tables
