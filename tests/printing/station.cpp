// The other process of the printing tests. With an argument it records a job of two pages for its
// preview, each with a square whose red is that number, and writes READY with the names of its
// pages. It keeps the job until the file RELEASE exists, then writes KEPT if every page is still
// as it recorded it, and ends. Without an argument it only starts, and ends.

#include "printing/printer.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "services/program.h"

namespace ze {
namespace {

void Main(const Arguments& arguments) {
    const std::string id = std::to_string(GetCurrentProcessId());
    if (arguments.empty()) return void(MEMOWRIT("READY" + id, ""));

    const auto job = TPrinter::New({.cDocument = "Altra", .lPreview = true, .cModel = "Bozze"});
    const int red = std::stoi(arguments.at(0));
    std::vector<std::string> recorded;
    for (int page = 1; page <= 2; ++page) {
        job->StartPage();
        job->FillRect({1000, 1000, 2000, 2000}, *TBrush::New(RGB(red, 128, 255)));
        job->EndPage();
        recorded.push_back(MEMOREAD(job->aMeta().back()).value_or(""));
    }
    std::string names;
    for (const std::string& name : job->aMeta()) names += name + '\n';
    MEMOWRIT("READY" + id, names);

    while (!ze::FILE("RELEASE")) Sleep(10);
    bool isKept = true;
    for (size_t page = 0; page < recorded.size(); ++page) {
        isKept = isKept && MEMOREAD(job->aMeta()[page]) == recorded[page];
    }
    if (isKept) MEMOWRIT("KEPT" + id, "");
    job->End();
}

}  // namespace
}  // namespace ze

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return ze::RunProgram(ze::Main); }
