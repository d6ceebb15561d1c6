// Two ready-made modal dialogs: a box that asks for one line, and the about box.
#pragma once

#include <string>

namespace ze {

// Answers whether the user confirmed, and only then changes cValue. The text keeps its length, so
// give it its full size in blanks; one of no length at all takes up to 255 characters.
bool MSGGET(const std::string& cTitle, const std::string& cPrompt, std::string& cValue);

void INFOS(const std::string& cName, const std::string& cVersion, const std::string& cYear);

}  // namespace ze
