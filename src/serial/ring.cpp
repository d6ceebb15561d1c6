#include "serial/ring.h"

#include <algorithm>

namespace ze {

void Ring::Put(std::span<const char> bytes) {
    size_t head = nRingHead;
    for (const char byte : bytes) aRing[head++ % kSlots] = byte;
    nRingHead = head % kSlots;
}

size_t Ring::Take(std::span<char> destination) {
    const size_t count = std::min(Size(), destination.size());
    size_t tail = nRingTail;
    for (char& byte : destination.first(count)) byte = aRing[tail++ % kSlots];
    nRingTail = tail % kSlots;
    return count;
}

}  // namespace ze
