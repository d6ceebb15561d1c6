// The receive ring: a queue of bytes between one thread that puts and one that takes.
#pragma once

#include <array>
#include <atomic>
#include <span>

namespace ze {

class Ring {
public:
    // One slot stays free, so that equal indexes can only mean an empty ring.
    static constexpr size_t kSlots = 2048;
    static constexpr size_t kCapacity = kSlots - 1;

    size_t Size() const { return (nRingHead + kSlots - nRingTail) % kSlots; }
    size_t Room() const { return kCapacity - Size(); }
    bool IsEmpty() const { return Size() == 0; }

    // There must be room for all of `bytes`.
    void Put(std::span<const char> bytes);

    // Fills the front of `destination` with the oldest bytes, and answers their number.
    size_t Take(std::span<char> destination);

private:
    std::array<char, kSlots> aRing{};
    std::atomic<size_t> nRingHead = 0;  // where the next byte goes; only Put moves it
    std::atomic<size_t> nRingTail = 0;  // the oldest byte; only Take moves it
};

}  // namespace ze
