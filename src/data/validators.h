// Whether a text is well formed, for use as the check of an edit field. None shows a message.
#pragma once

#include <string_view>

namespace ze {

// An Italian tax code (codice fiscale) in either case, or a VAT number in its place. Of the code
// only the alphabet, the letter in twelfth place and the check letter are tested.
bool ISCOD(std::string_view cCode);

// An Italian VAT number (partita IVA): eleven digits, the last of them a check digit.
bool ISIVA(std::string_view cVat);

// An IBAN of the Italian length, 27 capitals and digits without blanks between them.
bool ISIBAN(std::string_view cIban);

// A plausible address only: the place and the number of its "@" and "." are not looked at.
bool ISEMAIL(std::string_view cMail);

// "HH:MM:SS". The separators are not looked at, and a part without digits counts as 0. Unlike the
// others, this refuses the blanks at the end of a field that is not full.
bool ISTIME(std::string_view cTime);

}  // namespace ze
