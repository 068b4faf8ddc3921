#pragma once
// What must hold for any bytes given to the reader, whatever they are: a
// refused input leaves the store empty and reports a place inside the input;
// an accepted one survives writing and reading back as the same tree, and
// writing that tree again gives the same bytes. The fuzzer checks it on every
// input; the native tests check it on the inputs the fuzzer once broke.

#include <string>

#include "fuzz/database_equality.h"
#include "store/qvx_file.h"

namespace quillon {

namespace round_trip {

inline ReadResult ReadImage(UnitDatabase& db, const std::string& image) {
    return ReadDatabaseFromBytesExplained(db, reinterpret_cast<const unsigned char*>(image.data()),
                                          image.size());
}

// Empty when the property holds; otherwise what broke it.
inline std::string Violation(const unsigned char* data, std::size_t size) {
    UnitDatabase first;
    const ReadResult read = ReadDatabaseFromBytesExplained(first, data, size);
    if (read.failure != ReadFailure::kNone) {
        if (read.failure != ReadFailure::kWrongMagic && read.failure != ReadFailure::kDamaged) {
            return "a read from memory gave a failure other than wrong magic or damage";
        }
        if (first.categoryCount() != 0) return "a refused input left categories in the store";
        if (read.offset > size) return "the damage was reported past the end of the input";
        return {};
    }

    const std::string image = DatabaseImage(first);
    UnitDatabase second;
    if (ReadImage(second, image).failure != ReadFailure::kNone) {
        return "the written image could not be read back";
    }
    const std::string difference = database_equality::FirstDifference(first, second);
    if (!difference.empty()) return "read back, the tree differs at " + difference;
    if (DatabaseImage(second) != image) return "written again, the image differs";
    return {};
}

inline std::string Violation(const std::string& bytes) {
    return Violation(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace round_trip

}  // namespace quillon
