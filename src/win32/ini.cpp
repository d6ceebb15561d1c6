#include "win32/ini.h"

#include <algorithm>
#include <string_view>

#include "win32/windows.h"

namespace ze {
namespace {

constexpr DWORD kValueBufferSize = 4096;
constexpr DWORD kSectionNamesBufferSize = 65536;

// A null key asks for the list of keys.
std::string ReadFromFile(const std::string& section, const char* key, const std::string& otherwise,
                         const std::string& file) {
    std::string text(kValueBufferSize, '\0');
    text.resize(GetPrivateProfileStringA(section.c_str(), key, otherwise.c_str(), text.data(),
                                         kValueBufferSize, file.c_str()));
    return text;
}

std::string ReadFromProfile(const std::string& section, const char* key,
                            const std::string& otherwise) {
    std::string text(kValueBufferSize, '\0');
    text.resize(
        GetProfileStringA(section.c_str(), key, otherwise.c_str(), text.data(), kValueBufferSize));
    return text;
}

std::vector<std::string> SplitAtZeros(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty() && list.front() != '\0') {
        names.emplace_back(list.substr(0, list.find('\0')));
        list.remove_prefix(std::min(names.back().size() + 1, list.size()));
    }
    return names;
}

}  // namespace

std::string GETPVPROFSTRING(const std::string& cSection, const std::string& cKey,
                            const std::string& cDefault, const std::string& cIni) {
    return ReadFromFile(cSection, cKey.c_str(), cDefault, cIni);
}

bool WRITEPPROSTRING(const std::string& cSection, const std::string& cKey,
                     const std::string& cValue, const std::string& cIni) {
    return WritePrivateProfileStringA(cSection.c_str(), cKey.c_str(), cValue.c_str(), cIni.c_str());
}

std::vector<std::string> GETPVPROFSECTION(const std::string& cSection, const std::string& cIni) {
    return SplitAtZeros(ReadFromFile(cSection, nullptr, "", cIni));
}

std::string GETPROFSTRING(const std::string& cSection, const std::string& cKey,
                          const std::string& cDefault) {
    return ReadFromProfile(cSection, cKey.c_str(), cDefault);
}

std::vector<std::string> GETPROFSECTION(const std::string& cSection) {
    return SplitAtZeros(ReadFromProfile(cSection, nullptr, ""));
}

std::vector<std::string> GETPVPROFSECTIONNAMES(const std::string& cIni) {
    std::string list(kSectionNamesBufferSize, '\0');
    list.resize(GetPrivateProfileSectionNamesA(list.data(), kSectionNamesBufferSize, cIni.c_str()));
    return SplitAtZeros(list);
}

}  // namespace ze
