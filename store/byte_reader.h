#pragma once
// A cursor over bytes in memory that never reads past their end: every read
// says whether the bytes were there. The field reads below work over any
// reader with the same Take, so that a reader that refills a window from a
// file reads its fields the same way.

#include <cstddef>
#include <cstdint>

#include "store/little_endian.h"

namespace quillon {

class ByteReader {
   public:
    ByteReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return size_ - offset_; }

    // Points block at the next size bytes and moves past them; false (and no
    // move) when fewer remain.
    bool Take(std::size_t size, const unsigned char*& block) {
        if (size > Remaining()) return false;
        block = data_ + offset_;
        offset_ += size;
        return true;
    }

    // Moves past size bytes; false (and no move) when fewer remain.
    bool Skip(std::size_t size) {
        const unsigned char* skipped = nullptr;
        return Take(size, skipped);
    }

   private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

// Reads a little-endian 32-bit field; false (and no move) when fewer than its
// four bytes remain.
template <typename Reader>
bool ReadInt32(Reader& in, int32_t& value) {
    const unsigned char* block = nullptr;
    if (!in.Take(4, block)) return false;
    value = little_endian::LoadInt32(block);
    return true;
}

}  // namespace quillon
