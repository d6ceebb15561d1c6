// The commands that save, load and erase. Each begins after its command letter, and answers one
// byte before any data. A name that ends with "/" is that of a folder.
#pragma once

#include "app/line.h"

namespace ze {

// Takes the header fields and a name; once accepted, the data. Never replaces a file.
void SAVE(Line& line);

// Takes a name and sends that stored file, or makes that folder the current one.
void LOAD(Line& line);

// Takes a pattern and erases the stored files that match it, or removes an empty folder.
void ERASE_(Line& line);

}  // namespace ze
