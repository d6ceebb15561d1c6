/*
 * Trims the keys of the Devices profile section; the empty name, added first, sorts ahead of them.
 */
#include "printing/printer_choice.h"

#include <algorithm>

#include "runtime/text.h"
#include "win32/ini.h"

namespace ze {

std::vector<std::string> ADEVNAMES() {
    std::vector<std::string> names{""};
    for (const std::string& key : GETPROFSECTION("Devices")) names.push_back(RTRIM(key));
    std::ranges::sort(names);
    return names;
}

}  // namespace ze
