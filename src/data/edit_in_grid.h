// Editing a table of one field, such as a list of names, right in its grid.
#pragma once

#include <optional>
#include <string>

namespace ze {

class TWBrowse;

// Opens the grid's cell editor and stores the text in field 1 of the selected work area, which must
// be the grid's table. With `lAppend` it edits a new record, which goes again if the user cancels.
// False when the user cancelled, there is no record, or the drive cannot be written.
bool EDCOL(TWBrowse& oBrw, bool lAppend, const std::optional<std::string>& cPicture = {});

}  // namespace ze
