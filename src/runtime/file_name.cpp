/*
 * Finds two cut positions, where the name part starts and where the extension starts, and builds
 * the other functions on them.
 */
#include "runtime/file_name.h"

#include "runtime/settings.h"
#include "runtime/text.h"

namespace ze {
namespace {

// Without a separator npos + 1 wraps to 0, so the whole name is the name part.
size_t NameStart(std::string_view name) { return name.find_last_of("\\/:") + 1; }

size_t ExtensionStart(std::string_view name) {
    const size_t dot = name.rfind('.');
    // In "C:\A.B\FILE" the last dot belongs to the folder, so there is no extension and the cut
    // falls at the end.
    return dot != std::string_view::npos && dot >= NameStart(name) ? dot : name.size();
}

}  // namespace

std::string FolderPart(std::string_view name) {
    return std::string(name.substr(0, NameStart(name)));
}

std::string NamePart(std::string_view name) { return std::string(name.substr(NameStart(name))); }

std::string Extension(std::string_view name) {
    return std::string(name.substr(ExtensionStart(name)));
}

std::string WithoutExtension(std::string_view name) {
    return std::string(name.substr(0, ExtensionStart(name)));
}

std::string WithDefaultExtension(std::string_view name, std::string_view extension) {
    return std::string(name).append(Extension(name).empty() ? extension : "");
}

std::string ApplyNameCase(std::string_view name) {
    if (!settings.upperCaseFileNames) return std::string(name);
    return FolderPart(name) + UPPER(NamePart(name));
}

}  // namespace ze
