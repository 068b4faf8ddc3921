#pragma once
// Unpacks a zip file as a Windows user's unzip tool does, for the tests of the
// portable zip: its central directory, and its entries stored or compressed
// with deflate, each checked against its CRC-32.

#include <cstdint>
#include <string>
#include <vector>

struct ZipEntry {
    std::string name;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    uint32_t localHeader = 0;
};

uint32_t Crc32(const std::vector<unsigned char>& bytes);

// The entries of the zip's central directory in order; false when the bytes
// are not a zip this reader understands.
bool ReadZipDirectory(const std::vector<unsigned char>& zip, std::vector<ZipEntry>& entries);

// The entry's content, inflated and checked against its size and CRC-32;
// false, with error saying why, when it cannot be had.
bool ExtractZipEntry(const std::vector<unsigned char>& zip, const ZipEntry& entry,
                     std::vector<unsigned char>& content, std::string& error);
