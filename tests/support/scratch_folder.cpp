/*
 * Numbers folders upward until one can be created, enters it, and on destruction goes back and
 * deletes it.
 */
#include "support/scratch_folder.h"

namespace ze {

ScratchFolder::ScratchFolder() {
    static int count = 0;
    do {
        path_ = previous_ / ("scratch" + std::to_string(++count));
    } while (!create_directory(path_));
    current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Windows does not delete the current folder of a process, so it is left first.
    current_path(previous_, ignored);
    remove_all(path_, ignored);
}

std::string FolderOfLength(size_t length) {
    const std::string here = std::filesystem::current_path().string();
    const std::string folder = here + '\\' + std::string(length - here.size() - 1, 'T');
    std::filesystem::create_directory(folder);
    return folder;
}

}  // namespace ze
