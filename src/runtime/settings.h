// Process-wide settings of the runtime. A program sets them once, at start-up.
#pragma once

#include <string>

namespace ze {

struct Settings {
    std::string dateFormat = "dd/mm/yy";  // runs of d, m and y; anything else stands for itself
    int epoch = 1900;                     // a two-digit year is the first match from here on
    bool hideDeleted = false;             // table navigation passes over deleted records
    bool upperCaseFileNames = false;      // for the last part of every name; see file_name.h
    bool confirm = false;                 // a full input field does not end by itself
    int margin = 0;                       // left margin of line printing, in columns
};

inline Settings settings;

}  // namespace ze
