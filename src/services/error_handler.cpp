#include "services/error_handler.h"

#include "kit/win_calls.h"
#include "runtime/text.h"
#include "services/area_close.h"
#include "services/drives.h"
#include "services/messages.h"
#include "services/paths.h"
#include "tables/work_areas.h"
#include "win32/code_page.h"
#include "win32/windows.h"

namespace ze {
namespace {

// The order of the tests matters: a full disk explains more than the code of the failed call,
// unless that code blames the drive.
std::optional<std::string> DiskMessage(const ErrorRecord& error) {
    const std::string name = UPPER(error.fileName);
    switch (error.osCode) {
        case ERROR_NOT_READY: return "Disco " + name + " non pronto.";
        case ERROR_SECTOR_NOT_FOUND:
        case ERROR_GEN_FAILURE: return "Disco " + name + " non formattato.";
        case ERROR_WRITE_PROTECT: return "Disco " + name + " protetto da scrittura.";
        case ERROR_CANNOT_MAKE: return "Directory " + name + " piena.";
    }
    if (error.subCode == kSubCodeDiskFull) return "Spazio sul disco " + name + " insufficiente.";
    switch (error.osCode) {
        case ERROR_ACCESS_DENIED: return "Impossibile accedere al file " + name + ".";
        case ERROR_PATH_NOT_FOUND: return "Percorso " + name + " non trovato.";
        case ERROR_FILE_NOT_FOUND: return "Impossibile aprire il file " + name + ".";
    }
    if (error.subCode == kSubCodeCorruption || error.genCode == kErrorCorruption) {
        return "Il file " + name + " risulta corrotto.";
    }
    return std::nullopt;
}

// Another station is in the way, and the caller is prepared to try again.
bool IsContention(const ErrorRecord& error) {
    const bool inUse = error.genCode == kErrorOpen && error.osCode == ERROR_SHARING_VIOLATION;
    return error.canDefault && (inUse || error.genCode == kErrorAppendLock);
}

// "TDialog::End" from "bool ze::TDialog::End(int)".
std::string FunctionName(std::string_view signature) {
    std::string_view name = signature.substr(0, signature.find('('));
    name.remove_prefix(name.rfind(' ') + 1);
    return STRTRAN(STRTRAN(name, "{anonymous}::", ""), "ze::", "");
}

// Mail programs read the escapes of an address as UTF-8.
std::string PercentEncoded(std::string_view text) {
    const std::wstring wide = ANSITOWIDE(text);
    std::string utf8(3 * wide.size(), '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                    utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr));
    constexpr char kHex[] = "0123456789abcdef";
    std::string encoded;
    for (const char c : utf8) {
        if (IsLetter(c) || IsDigit(c) || Contains("-._~", {&c, 1})) {
            encoded += c;
        } else {
            encoded += {'%', kHex[c >> 4 & 15], kHex[c & 15]};
        }
    }
    return encoded;
}

void OfferReport(const std::string& errorText) {
    if (!POPMSG(errorText + ";;Inviare rapporto di errore via email?", MsgKind::kOkCancel)) return;
    win::ShellExecuteA(nullptr, nullptr, ErrorReportAddress(ProgramPath(), errorText).c_str(),
                       nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

void ERRORSYS() { errorHandler = DEFERROR; }

Value DEFERROR(const ErrorRecord& oErr) {
    if (const auto message = DiskMessage(oErr)) {
        ReportDiskProblem(*message);
        throw Abandon{};
    }
    if (oErr.genCode == kErrorZeroDivide) return 0;
    if (IsContention(oErr)) {
        NETERR(true);
        return false;
    }
    SUNLOCK();
    OfferReport(ERRORMESSAGE(oErr));
    EndProgram();
}

std::string ERRORMESSAGE(const ErrorRecord& oErr) {
    std::string text = oErr.severity > 1 ? "Error " : "Warning ";
    text += oErr.subSystem.value_or("???") + '/';
    text += oErr.subCode ? std::to_string(*oErr.subCode) : "???";
    if (oErr.description) text += "  " + *oErr.description;
    const std::string& subject = IsBlank(oErr.fileName) ? oErr.operation : oErr.fileName;
    if (!IsBlank(subject)) text += ": " + subject;
    return text + ";Function: " + FunctionName(oErr.where.function_name()) +
           "  Line: " + std::to_string(oErr.where.line());
}

std::string ErrorReportAddress(std::string_view program, std::string_view errorText) {
    const std::string body =
        "Applicazione: " + std::string(program) + "\r\n\r\n" + STRTRAN(errorText, ";", kCrLf);
    return "mailto:?subject=" + PercentEncoded("Rapporto di errore") +
           "&body=" + PercentEncoded(body);
}

void EndProgram() {
    PostQuitMessage(0);
    throw Quit{};
}

}  // namespace ze
