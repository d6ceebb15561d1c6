// How many changes that can alter the count the grid's station has begun and ended, shared by the
// benchmark and its station under a name that the benchmark chooses. An odd number means that one
// is under way.
#pragma once

#include <string>

#include "win32/handle.h"

namespace ze {

class ChangeCount {
public:
    // Both processes make it; whoever comes second is given the same memory.
    explicit ChangeCount(const std::string& name)
        : mapping_(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(LONG), name.c_str())),
          count_(static_cast<volatile LONG*>(
              MapViewOfFile(mapping_.get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(LONG)))) {}
    ~ChangeCount() { UnmapViewOfFile(const_cast<LONG*>(count_)); }
    ChangeCount(const ChangeCount&) = delete;
    ChangeCount& operator=(const ChangeCount&) = delete;

    LONG Now() const { return InterlockedCompareExchange(count_, 0, 0); }
    void Step() { InterlockedIncrement(count_); }

private:
    UniqueHandle mapping_;
    volatile LONG* count_;
};

}  // namespace ze
