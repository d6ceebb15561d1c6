// Taking file names apart. Nothing here looks at the disk.
//
//     C:\DATI\CLIENTI.DBF
//     \______/\_________/    FolderPart and NamePart
//                    \__/    Extension
#pragma once

#include <string>
#include <string_view>

namespace ze {

// Every temporary file and folder has a name that begins with this byte. What a run leaves
// behind is swept away by the next start-up.
inline constexpr char kTemporaryMark = '\x7F';

// The folder part ends with the last backslash, slash or colon, and is empty when there is none.
std::string FolderPart(std::string_view name);
std::string NamePart(std::string_view name);

// From the last dot of the name part on. "NET." has the extension ".", and so takes no default.
std::string Extension(std::string_view name);
std::string WithoutExtension(std::string_view name);
std::string WithDefaultExtension(std::string_view name, std::string_view extension);

// The name as the runtime hands it to the file system: with its name part in upper case when the
// settings ask for that.
std::string ApplyNameCase(std::string_view name);

}  // namespace ze
