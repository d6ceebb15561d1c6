/*
 * Loads icons and cursors through one helper, whose owning handle moves into the shared object; a
 * failed load still yields an object.
 */
#include "kit/icon.h"

namespace ze {
namespace {

UniqueIcon Load(HINSTANCE module, const std::string& name, UINT type, UINT flags = 0) {
    // With width and height 0, LR_DEFAULTSIZE selects the system's metric for icons or cursors,
    // not the resource's own size.
    const HANDLE image = LoadImageA(module, name.c_str(), type, 0, 0, LR_DEFAULTSIZE | flags);
    return UniqueIcon(static_cast<HICON>(image));
}

}  // namespace

std::shared_ptr<TIcon> TIcon::New(const std::string& cName) {
    UniqueIcon icon = Load(nullptr, cName, IMAGE_ICON, LR_LOADFROMFILE);
    if (!icon) icon = Load(GETRESOURCES(), cName, IMAGE_ICON);
    return std::make_shared<TIcon>(std::move(icon));
}

std::shared_ptr<TCursor> TCursor::New(const std::string& cResName) {
    return std::make_shared<TCursor>(Load(GETRESOURCES(), cResName, IMAGE_CURSOR));
}

}  // namespace ze
