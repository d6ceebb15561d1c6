#include "services/area_close.h"

#include "runtime/files.h"
#include "services/paths.h"
#include "services/user_session.h"

namespace ze {

std::string ViewTag(int area) { return kTemporaryMark + ("VIEW" + std::to_string(area)); }
std::string ViewBag(int area) { return userSession.folder + ViewTag(area) + ".NTX"; }

int DELETEINDEX(const std::string& cFile) { return FERASE(cFile); }

void SUNLOCK() {}

}  // namespace ze
