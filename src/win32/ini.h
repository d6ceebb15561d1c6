// INI files. Windows looks for a file named without any folder in its own folder, so write
// ".\NAME.INI" for the current one. A value, or a list of keys, is cut at 4,095 bytes.
#pragma once

#include <string>
#include <vector>

namespace ze {

// Windows drops the blanks around a value, and then one pair of quotes around it.
std::string GETPVPROFSTRING(const std::string& cSection, const std::string& cKey,
                            const std::string& cDefault, const std::string& cIni);
bool WRITEPPROSTRING(const std::string& cSection, const std::string& cKey,
                     const std::string& cValue, const std::string& cIni);

// The keys of a section in file order; none when the section or the file is missing.
std::vector<std::string> GETPVPROFSECTION(const std::string& cSection, const std::string& cIni);

// The same two readings of the system's own profile, which lists the printers.
std::string GETPROFSTRING(const std::string& cSection, const std::string& cKey,
                          const std::string& cDefault = {});
std::vector<std::string> GETPROFSECTION(const std::string& cSection);

// The sections of a file, in file order.
std::vector<std::string> GETPVPROFSECTIONNAMES(const std::string& cIni);

}  // namespace ze
