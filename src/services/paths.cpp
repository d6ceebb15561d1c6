#include "services/paths.h"

#include <algorithm>

#include "runtime/date.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "services/file_calls.h"

namespace ze {
namespace {

constexpr std::string_view kDeviceNames[] = {"NUL",  "CON",  "PRN",  "AUX",  "LPT1", "LPT2",
                                             "LPT3", "COM1", "COM2", "COM3", "COM4"};

std::string TemporaryName(DateTime moment) {
    return kTemporaryMark + DTOS(moment.date) + std::to_string((moment.milliseconds + 5) / 10);
}

}  // namespace

std::string GETNEWFNAME() {
    std::string name = TemporaryName(Now());
    while (TemporaryName(Now()) == name) Sleep(1);
    return name;
}

std::string SystemTempFolder() {
    char temp[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("TEMP", temp, MAX_PATH);
    const std::string folder(temp, length < MAX_PATH ? length : 0);
    return folder.ends_with('\\') ? folder : folder + '\\';
}

std::string ProgramPath() {
    char path[MAX_PATH];
    return std::string(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
}

std::string CURPATH(const std::string& cDrive) {
    const std::string folder = CURDIR(cDrive);
    return folder.empty() ? "\\" : '\\' + folder + '\\';
}

bool DIR(const std::string& cDir) {
    const std::string previous = FULLNAME(".");
    if (!SETCURDIR(cDir)) return false;
    SETCURDIR(previous);
    return true;
}

std::string FULLPATH(const std::string& cFile) {
    const std::string name = FULLNAME(cFile);
    const std::string folder = name.substr(0, name.rfind('\\'));
    return folder.size() == 2 ? folder + '\\' : folder;
}

std::string SHORTPATH(std::string_view cPath, size_t nLen) {
    const std::string path = RTRIM(cPath);
    if (path.size() <= nLen) return PADR(path, nLen);

    const std::string head = (path.starts_with('\\') ? "" : path.substr(0, 2)) + "\\...";
    std::string tail = path.substr(path.size() - (nLen - std::min(nLen, head.size())));
    if (const size_t backslash = tail.find('\\'); backslash != tail.npos) tail.erase(0, backslash);
    return PADR(head + tail, nLen);
}

bool FNAME(std::string_view cName) {
    const std::string name = ALLTRIM(cName);
    return LFNFNAME(name) && name.size() <= 8 && name.find_first_of(" +,.") == name.npos &&
           std::ranges::none_of(name, [](unsigned char c) { return c > '~'; });
}

bool LFNFNAME(std::string_view cName) {
    const std::string name = UPPER(ALLTRIM(cName));
    return !IsBlank(name) && name.find_first_of(R"("*/:<>?\|)") == name.npos &&
           std::ranges::count(kDeviceNames, name) == 0;
}

// Windows knows its reserved names best: it turns each into a device path.
bool IsDevice(const std::string& name) {
    const std::string full = FULLNAME(name);
    return full.starts_with(R"(\\.\)") || full.starts_with(R"(\\?\)");
}

std::vector<std::string> WILDEXP(const std::vector<std::string>& aMasks) {
    std::vector<std::string> names;
    for (const std::string& mask : aMasks) {
        for (const auto& entry : DIRECTORY(mask, {.hidden = true})) names.push_back(entry.name);
    }
    return names;
}

}  // namespace ze
