#include "app/server.h"

#include "app/command_loop.h"
#include "runtime/text.h"
#include "services/file_calls.h"
#include "services/messages.h"
#include "services/paths.h"
#include "win32/disk.h"
#include "win32/ini.h"
#include "win32/keys.h"
#include "win32/system_error.h"

namespace ze {
namespace {

constexpr char kTitle[] = "ZE Zuzavez 1.00";
constexpr char kMakersNotice[] = "- serial disk";
constexpr char kLineMode[] = "115200,N,8,2";
constexpr uint16_t kDriverQueueSize = 16384;

// A missing setting is written out, so that the user finds the place to change it.
std::string PortSetting() {
    constexpr char kIni[] = R"(.\VE32.INI)";
    constexpr char kSection[] = "Impostazioni";
    constexpr char kKey[] = "Porta";

    std::string cPort = GETPVPROFSTRING(kSection, kKey, "", kIni);
    if (IsBlank(cPort)) {
        cPort = "COM1";
        WRITEPPROSTRING(kSection, kKey, cPort, kIni);
    }
    return cPort;
}

// The device's saves go to its disk, this folder and those under it, and each makes its file new
// there before the device is told to go on. Where no file can be made here the user hears of it at
// once, and not only through refusals. The test file is of a name that the start-up sweeps away,
// and goes with its handle.
std::optional<std::string> StartFolderProblem() {
    for (;;) {
        if (HoldOwnName(GETNEWFNAME())) return std::nullopt;
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS) continue;  // another server's, which drew the same name
        return "Cannot write in " + FULLNAME(".") + ": " + DescribeSystemError(error) +
               " Saves will fail: start the program in a folder of your own.";
    }
}

std::string Caption(const std::string& cPort) {
    return std::string(kTitle) + " " + kMakersNotice + "  (" + cPort + ":" + kLineMode + ")";
}

// The window may stay open after the loop, until Esc is pressed in it. Whatever the device goes on
// sending then stays with the port, whose queues are of fixed size, and is lost when it closes.
void StopTakingIn(Line& line) {
    line.oDlg.bCommNotify = nullptr;
    ENABLECOMMNOTIFICATION(line.nComm, nullptr);
    line.cRxBuffer = {};
}

}  // namespace

CommId APRICOM(Line& line, const std::string& cPort) {
    const CommId nComm = OPENCOMM(R"(\\.\)" + cPort, kDriverQueueSize, kDriverQueueSize);
    const auto fail = [&](const std::string& step) {
        CLOSECOMM(nComm);
        POPMSG("Errore di " + step + " (" + cPort + ").", MsgKind::kInformation);
        return kNoComm;
    };

    if (nComm == kNoComm) return fail("apertura della porta di comunicazione");
    const auto cDcb = BUILDCOMMDCB(kLineMode);
    if (!cDcb) return fail("impostazione dei parametri di comunicazione");
    if (!SETCOMMSTATE(nComm, *cDcb)) return fail("impostazione della porta di comunicazione");
    line.oDlg.bCommNotify = [&line](CommId notifier, int /*nStatus*/) {
        CONNECT(line);
        ENABLECOMMNOTIFICATION(notifier, line.oDlg.hWnd);
    };
    if (!ENABLECOMMNOTIFICATION(nComm, line.oDlg.hWnd)) return fail("abilitazione della notifica");
    return nComm;
}

void MAIN() {
    const std::optional<std::string> folderProblem = StartFolderProblem();
    const std::string cPort = PortSetting();
    const auto oDlg =
        TDialog::New({.cCaption = Caption(cPort), .nStyle = 0, .nWidth = 500, .nHeight = 500});
    oDlg->lModify = false;
    oDlg->lHelpIcon = false;

    Log oLog(*oDlg);
    Line line{.oDlg = *oDlg, .oLog = oLog};
    const AtExit closePort([&] { CLOSECOMM(line.nComm); });

    const auto initialise = [&](TWindow&) {
        oDlg->SetControl(oLog.Field());
        line.nComm = APRICOM(line, cPort);
        if (line.nComm == kNoComm) {
            oDlg->End();
        } else {
            oDlg->bValid = [](TWindow&) { return !GETASYNCKEYSTATE(VK_F4); };
            oDlg->bStart = [&] {
                if (folderProblem) MESSAGE(oLog, *folderProblem);
                QJ(line);
                StopTakingIn(line);
            };
        }
        return true;
    };
    oDlg->Activate({.lCentered = true, .bInit = initialise});
}

}  // namespace ze
