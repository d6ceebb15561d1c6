// Unsigned numbers inside file images. The formats use both byte orders, side by side.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ze::tables {

// Where a number lies in an image, and how it is stored.
template <class T>
struct Slot {
    size_t offset;
    size_t size = sizeof(T);
    bool bigEndian = false;

    T Get(std::string_view image) const {
        uint64_t number = 0;
        for (size_t i = 0; i < size; ++i)
            number |= uint64_t{static_cast<uint8_t>(image[Place(i)])} << 8 * i;
        return static_cast<T>(number);
    }

    void Set(std::string& image, uint64_t number) const {
        for (size_t i = 0; i < size; ++i) image[Place(i)] = static_cast<char>(number >> 8 * i);
    }

    size_t Place(size_t significance) const {
        return offset + (bigEndian ? size - 1 - significance : significance);
    }
};

template <class T>
constexpr Slot<T> BigEndian(size_t offset) {
    return {offset, sizeof(T), true};
}

}  // namespace ze::tables
