/*
 * Reads zip archives held in memory: ReadZipDirectory walks the central directory, found from the
 * end record, into ZipEntry records, and ExtractZipEntry follows an entry's local header to its
 * data, copies or inflates it and checks size and CRC-32. Inflate decodes blocks through one
 * BitInput into one output vector, so back-references can reach earlier blocks. Damaged or
 * truncated input makes each step return false.
 */
#include "tests/win/zip_unpacker.h"

#include <array>

namespace {

// Little-endian, last byte highest: bytes 0x34 0x12 at width 2 give 0x1234. No bounds check; each
// call here follows a size check covering its bytes.
uint32_t Little(const std::vector<unsigned char>& bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
    return value;
}

// Reads a raw deflate stream (RFC 1951) bit by bit, least significant first.
class BitInput {
   public:
    BitInput(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}
    // Leftover bits sit in m_buffer; whole bytes are added above them until count are held. With
    // nothing buffered and byte 0xB2, Bits(3) returns 2 and keeps 0x16 as 5 bits. Running out sets
    // m_bad for good and returns 0, so one Bad check can follow several reads.
    uint32_t Bits(int count) {
        uint64_t value = m_buffer;
        while (m_count < count) {
            if (m_at >= m_size) {
                m_bad = true;
                return 0;
            }
            value |= static_cast<uint64_t>(m_data[m_at++]) << m_count;
            m_count += 8;
        }
        m_buffer = static_cast<uint32_t>(value >> count);
        m_count -= count;
        return static_cast<uint32_t>(value & ((uint64_t{1} << count) - 1));
    }
    // A stored block starts on a byte boundary.
    void DropPartialByte() { m_buffer = 0, m_count = 0; }
    // Reads past m_buffer, so it is right only after DropPartialByte.
    bool Byte(unsigned char& byte) {
        if (m_at >= m_size) {
            m_bad = true;
            return false;
        }
        byte = m_data[m_at++];
        return true;
    }
    bool Bad() const { return m_bad; }

   private:
    const unsigned char* m_data;
    size_t m_size;
    size_t m_at = 0;
    uint32_t m_buffer = 0;
    int m_count = 0;
    bool m_bad = false;
};

constexpr int kMaxBits = 15;

// A canonical Huffman code: how many codes of each length, and the symbols
// in code order.
struct Huffman {
    std::array<int, kMaxBits + 1> count{};
    std::vector<int> symbols;
};

// Puts symbols in canonical order, by length then value: lengths {2, 1, 3, 3} give count[1..3] =
// 1, 1, 2, start offsets 0, 1, 2 and symbols [1, 0, 2, 3]. Zero lengths are left out, and count[0]
// is cleared so Decode ignores them.
Huffman BuildHuffman(const int* lengths, int n) {
    Huffman code;
    for (int i = 0; i < n; ++i) code.count[lengths[i]]++;
    std::array<int, kMaxBits + 2> offsets{};
    for (int len = 1; len <= kMaxBits; ++len) offsets[len + 1] = offsets[len] + code.count[len];
    code.symbols.assign(n, 0);
    for (int symbol = 0; symbol < n; ++symbol) {
        if (lengths[symbol] != 0) code.symbols[offsets[lengths[symbol]]++] = symbol;
    }
    code.count[0] = 0;
    return code;
}

// Builds the code a bit at a time; first is the first code of the current length, index where its
// symbols start. With the code above, bits 1, 1, 0 make value 1, 3, 6; at length 3 first is 6 and
// 6 - 2 < 6, so symbols[2] = 2 is returned. -1 means no code within 15 bits or no input.
int Decode(BitInput& in, const Huffman& code) {
    int value = 0, first = 0, index = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
        value |= static_cast<int>(in.Bits(1));
        const int count = code.count[len];
        if (value - count < first) return code.symbols[index + (value - first)];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
        if (in.Bad()) return -1;
    }
    return -1;
}

// Indexed by length symbol minus 257 and by distance symbol: 265 is base 11 plus 1 extra bit,
// length 11 or 12; distance symbol 4 gives 5 or 6.
constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                   33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Pairs copy earlier output a byte at a time, so a distance below the length repeats fresh bytes:
// after 'a', length 4 distance 1 appends "aaaa". Distances may reach earlier blocks, never before
// out's start.
bool InflateCodes(BitInput& in, const Huffman& lengths, const Huffman& distances,
                  std::vector<unsigned char>& out) {
    for (;;) {
        int symbol = Decode(in, lengths);
        if (symbol < 0) return false;
        if (symbol < 256) {
            out.push_back(static_cast<unsigned char>(symbol));
            continue;
        }
        if (symbol == 256) return !in.Bad();
        symbol -= 257;
        if (symbol >= 29) return false;
        const size_t length = kLengthBase[symbol] + in.Bits(kLengthExtra[symbol]);
        const int distanceSymbol = Decode(in, distances);
        if (distanceSymbol < 0 || distanceSymbol >= 30) return false;
        const size_t distance =
            kDistanceBase[distanceSymbol] + in.Bits(kDistanceExtra[distanceSymbol]);
        if (in.Bad() || distance > out.size()) return false;
        for (size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
}

// After byte alignment come a 2-byte length and its ones' complement: for 5 that is 0xFFFA, and
// only a pair whose xor is 0xFFFF passes.
bool InflateStored(BitInput& in, std::vector<unsigned char>& out) {
    in.DropPartialByte();
    unsigned char b[4];
    for (unsigned char& byte : b) {
        if (!in.Byte(byte)) return false;
    }
    const unsigned length = b[0] | (b[1] << 8);
    if ((length ^ (b[2] | (b[3] << 8))) != 0xFFFF) return false;
    for (unsigned i = 0; i < length; ++i) {
        unsigned char byte = 0;
        if (!in.Byte(byte)) return false;
        out.push_back(byte);
    }
    return true;
}

// Fixed lengths: symbols 0 to 143 take 8 bits, 144 to 255 take 9, 256 to 279 take 7, 280 to 287
// take 8, and every distance takes 5; rebuilt per block.
bool InflateFixed(BitInput& in, std::vector<unsigned char>& out) {
    int lengths[288];
    for (int i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    int distances[30];
    for (int& length : distances) length = 5;
    return InflateCodes(in, BuildHuffman(lengths, 288), BuildHuffman(distances, 30), out);
}

// The header gives the code counts, then 3-bit code-length lengths in kOrder order, unlisted ones
// staying 0.
bool InflateDynamic(BitInput& in, std::vector<unsigned char>& out) {
    static constexpr int kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                       11, 4,  12, 3, 13, 2, 14, 1, 15};
    const int literalCount = static_cast<int>(in.Bits(5)) + 257;
    const int distanceCount = static_cast<int>(in.Bits(5)) + 1;
    const int codeCount = static_cast<int>(in.Bits(4)) + 4;
    if (literalCount > 286 || distanceCount > 30) return false;
    int lengths[320] = {};
    for (int i = 0; i < codeCount; ++i) lengths[kOrder[i]] = static_cast<int>(in.Bits(3));
    const Huffman lengthCode = BuildHuffman(lengths, 19);
    int index = 0;
    // Literal and distance lengths form one sequence a repeat may cross; 16 repeats the previous
    // length 3 to 6 times, 17 writes 3 to 10 zeros, 18 writes 11 to 138.
    while (index < literalCount + distanceCount) {
        int symbol = Decode(in, lengthCode);
        if (symbol < 0) return false;
        if (symbol < 16) {
            lengths[index++] = symbol;
            continue;
        }
        int repeated = 0, times = 0;
        if (symbol == 16) {
            if (index == 0) return false;
            repeated = lengths[index - 1];
            times = 3 + static_cast<int>(in.Bits(2));
        } else if (symbol == 17) {
            times = 3 + static_cast<int>(in.Bits(3));
        } else {
            times = 11 + static_cast<int>(in.Bits(7));
        }
        if (index + times > literalCount + distanceCount) return false;
        while (times-- > 0) lengths[index++] = repeated;
    }
    if (lengths[256] == 0 || in.Bad()) return false;
    return InflateCodes(in, BuildHuffman(lengths, literalCount),
                        BuildHuffman(lengths + literalCount, distanceCount), out);
}

// Each block opens with a last-block flag and a 2-bit type; type 3 fails. Bytes after the last
// block are ignored.
bool Inflate(const unsigned char* data, size_t size, std::vector<unsigned char>& out) {
    BitInput in(data, size);
    for (;;) {
        const bool last = in.Bits(1) != 0;
        const uint32_t type = in.Bits(2);
        bool good = false;
        if (type == 0) {
            good = InflateStored(in, out);
        } else if (type == 1) {
            good = InflateFixed(in, out);
        } else if (type == 2) {
            good = InflateDynamic(in, out);
        }
        if (!good || in.Bad()) return false;
        if (last) return true;
    }
}

}  // namespace

// Bitwise reflected CRC-32: 0u - (crc & 1u) is all ones only when the low bit is set. Starting at
// all ones and inverting, empty input gives 0.
uint32_t Crc32(const std::vector<unsigned char>& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

bool ReadZipDirectory(const std::vector<unsigned char>& zip, std::vector<ZipEntry>& entries) {
    constexpr uint32_t kEndSignature = 0x06054b50;
    constexpr uint32_t kEntrySignature = 0x02014b50;
    entries.clear();
    if (zip.size() < 22) return false;
    // The end record is at least 22 bytes, so the backward scan starts 22 bytes before the end and
    // passes any trailing comment; offset 0 is tested after the loop. On failure entries keeps
    // what was read.
    size_t end = zip.size() - 22;
    while (end > 0 && Little(zip, end, 4) != kEndSignature) --end;
    if (Little(zip, end, 4) != kEndSignature) return false;
    const uint32_t count = Little(zip, end + 10, 2);
    size_t at = Little(zip, end + 16, 4);
    for (uint32_t i = 0; i < count; ++i) {
        if (at + 46 > zip.size() || Little(zip, at, 4) != kEntrySignature) return false;
        const size_t nameLength = Little(zip, at + 28, 2);
        const size_t extraLength = Little(zip, at + 30, 2);
        const size_t commentLength = Little(zip, at + 32, 2);
        if (at + 46 + nameLength > zip.size()) return false;
        ZipEntry entry;
        entry.name.assign(zip.begin() + at + 46, zip.begin() + at + 46 + nameLength);
        entry.method = static_cast<uint16_t>(Little(zip, at + 10, 2));
        entry.crc = Little(zip, at + 16, 4);
        entry.compressedSize = Little(zip, at + 20, 4);
        entry.size = Little(zip, at + 24, 4);
        entry.localHeader = Little(zip, at + 42, 4);
        entries.push_back(entry);
        at += 46 + nameLength + extraLength + commentLength;
    }
    return true;
}

// Data starts after the local header's own name and extra lengths, read at +26 and +28; sizes and
// CRC come from the central directory. On failure error names the entry and content may hold
// partial output.
bool ExtractZipEntry(const std::vector<unsigned char>& zip, const ZipEntry& entry,
                     std::vector<unsigned char>& content, std::string& error) {
    const size_t header = entry.localHeader;
    if (header + 30 > zip.size() || Little(zip, header, 4) != 0x04034b50) {
        error = entry.name + ": no local header";
        return false;
    }
    const size_t start = header + 30 + Little(zip, header + 26, 2) + Little(zip, header + 28, 2);
    if (start + entry.compressedSize > zip.size()) {
        error = entry.name + ": cut short";
        return false;
    }
    content.clear();
    if (entry.method == 0) {
        content.assign(zip.begin() + start, zip.begin() + start + entry.compressedSize);
    } else if (entry.method == 8) {
        if (!Inflate(zip.data() + start, entry.compressedSize, content)) {
            error = entry.name + ": damaged deflate data";
            return false;
        }
    } else {
        error = entry.name + ": compression method " + std::to_string(entry.method);
        return false;
    }
    if (content.size() != entry.size || Crc32(content) != entry.crc) {
        error = entry.name + ": size or CRC-32 does not match";
        return false;
    }
    return true;
}
