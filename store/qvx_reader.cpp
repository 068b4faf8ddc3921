// Rebuilds the store from a .qvx image. The file is untrusted: every count and
// length is checked against the bytes that remain before anything is allocated
// or read by it. A file that fails part way leaves the store empty rather than
// half read, so that callers never show a database that is not the file's.

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "store/byte_reader.h"
#include "store/qvx_file.h"
#include "store/qvx_layout.h"

namespace {

namespace layout = qvx_layout;
using little_endian::LoadDouble;
using little_endian::LoadInt32;

std::string LoadName(const unsigned char* image, std::size_t offset) {
    return little_endian::LoadText(image + offset, layout::kTextField);
}

void LoadReservedTexts(const unsigned char* image, std::size_t offset,
                       std::array<std::string, 4>& texts) {
    for (std::size_t i = 0; i < layout::kReservedTexts; ++i) {
        texts[i] = LoadName(image, offset + i * layout::kTextField);
    }
}

// Everything but the definition, whose length the caller reads on.
void LoadUnitRecord(const unsigned char* image, const layout::UnitRecordOffsets& at,
                    UnitRecord& record) {
    record.categoryName = LoadName(image, at.categoryName);
    record.name = LoadName(image, at.name);
    record.factor = LoadDouble(image + at.factor);
    record.id = LoadInt32(image + at.id);
    record.isDefault = LoadInt32(image + at.isDefault);
    record.refUnitName = LoadName(image, at.refUnitName);
    record.refVariantName = LoadName(image, at.refVariantName);
    record.isPlain = LoadInt32(image + at.isPlain);
    record.firstCategoryName = LoadName(image, at.firstCategoryName);
    record.secondCategoryName = LoadName(image, at.secondCategoryName);
    LoadReservedTexts(image, at.reservedText, record.reservedText);
}

class ImageParser {
   public:
    // buildUnits, when given, names the category positions whose units are
    // built; the others are checked as strictly but keep no units.
    ImageParser(UnitDatabase& db, const unsigned char* data, std::size_t size,
                const CategoryFilter* buildUnits)
        : db_(db), in_(data, size), buildUnits_(buildUnits) {}

    ReadResult Parse() {
        const unsigned char* magic = nullptr;
        if (!in_.Take(layout::kMagicSize, magic) ||
            std::memcmp(magic, layout::kMagic, layout::kMagicSize) != 0) {
            return {ReadFailure::kWrongMagic, 0};
        }
        int32_t categoryCount = 0;
        int32_t formatWord = 0;  // read past, never checked
        if (!in_.ReadInt32(categoryCount) || !in_.ReadInt32(formatWord)) return Damaged();
        if (!CountFits(categoryCount, layout::kMinCategoryBlock)) return Damaged();
        for (int32_t i = 0; i < categoryCount; ++i) {
            if (!ReadCategory()) return Damaged();
        }
        return {ReadFailure::kNone, 0, in_.Remaining()};
    }

   private:
    ReadResult Damaged() const { return {ReadFailure::kDamaged, itemOffset_}; }

    // A count is believable only if that many of the smallest blocks could
    // still follow.
    bool CountFits(int32_t count, std::size_t minBlockSize) const {
        return count >= 0 && static_cast<std::size_t>(count) <= in_.Remaining() / minBlockSize;
    }

    bool TakeImage(std::size_t size, const unsigned char*& image) {
        itemOffset_ = in_.Offset();
        return in_.Take(size, image);
    }

    // The text is kept up to its first NUL; one that lacks its NUL is
    // terminated here.
    bool ReadDefinition(int32_t length, std::optional<std::string>& definition) {
        itemOffset_ = in_.Offset();
        const unsigned char* bytes = nullptr;
        if (length < 0 || !in_.Take(static_cast<std::size_t>(length), bytes)) return false;
        const auto* text = reinterpret_cast<const char*>(bytes);
        const auto* nul = static_cast<const char*>(std::memchr(text, 0, length));
        definition.emplace(text, nul != nullptr ? nul - text : length);
        return true;
    }

    // As ReadDefinition, for a text that is not kept.
    bool SkipDefinition(int32_t length) {
        itemOffset_ = in_.Offset();
        const unsigned char* bytes = nullptr;
        return length >= 0 && in_.Take(static_cast<std::size_t>(length), bytes);
    }

    bool ReadCount(int32_t& count) {
        itemOffset_ = in_.Offset();
        return in_.ReadInt32(count);
    }

    bool ReadCategory() {
        int32_t unitCount = 0;
        const unsigned char* image = nullptr;
        if (!ReadCount(unitCount) || !TakeImage(layout::category::kSize, image)) return false;
        const std::size_t position = db_.categories.size();
        CategoryNode* category = AppendCategory(db_);
        if (category == nullptr) return false;
        namespace at = layout::category;
        category->name = LoadName(image, at::kName);
        category->id = LoadInt32(image + at::kId);
        category->isBasic = LoadInt32(image + at::kIsBasic);
        category->firstCategoryName = LoadName(image, at::kFirstCategoryName);
        category->secondCategoryName = LoadName(image, at::kSecondCategoryName);
        if (!ReadDefinition(LoadInt32(image + at::kDefinitionLength), category->definition)) {
            return false;
        }
        itemOffset_ = in_.Offset();
        if (!CountFits(unitCount, layout::kMinUnitBlock)) return false;
        const bool build = buildUnits_ == nullptr || (*buildUnits_)(position);
        for (int32_t i = 0; i < unitCount; ++i) {
            if (!(build ? ReadUnit(*category) : SkipUnit())) return false;
        }
        return true;
    }

    // The same checks as ReadUnit and ReadVariant, in the same order, with
    // nothing built.
    bool SkipUnit() {
        int32_t variantCount = 0;
        const unsigned char* image = nullptr;
        if (!ReadCount(variantCount) || !TakeImage(layout::unit::kSize, image)) return false;
        if (!SkipDefinition(LoadInt32(image + layout::unit::kDefinitionLength))) return false;
        itemOffset_ = in_.Offset();
        if (!CountFits(variantCount, layout::kMinVariantBlock)) return false;
        for (int32_t i = 0; i < variantCount; ++i) {
            if (!TakeImage(layout::variant::kSize, image) ||
                !SkipDefinition(LoadInt32(image + layout::variant::kDefinitionLength))) {
                return false;
            }
        }
        return true;
    }

    bool ReadUnit(CategoryNode& category) {
        int32_t variantCount = 0;
        const unsigned char* image = nullptr;
        if (!ReadCount(variantCount) || !TakeImage(layout::unit::kSize, image)) return false;
        UnitNode* unit = AppendUnit(db_, category);
        if (unit == nullptr) return false;
        namespace at = layout::unit;
        LoadUnitRecord(image, at::kShared, *unit);
        if (!ReadDefinition(LoadInt32(image + at::kDefinitionLength), unit->definition)) {
            return false;
        }
        itemOffset_ = in_.Offset();
        if (!CountFits(variantCount, layout::kMinVariantBlock)) return false;
        for (int32_t i = 0; i < variantCount; ++i) {
            if (!ReadVariant(*unit)) return false;
        }
        return true;
    }

    bool ReadVariant(UnitNode& unit) {
        const unsigned char* image = nullptr;
        if (!TakeImage(layout::variant::kSize, image)) return false;
        VariantNode* variant = AppendVariant(db_, unit);
        if (variant == nullptr) return false;
        namespace at = layout::variant;
        LoadUnitRecord(image, at::kShared, *variant);
        variant->unitName = LoadName(image, at::kUnitName);
        variant->reservedWord = LoadInt32(image + at::kReservedWord);
        return ReadDefinition(LoadInt32(image + at::kDefinitionLength), variant->definition);
    }

    UnitDatabase& db_;
    ByteReader in_;
    const CategoryFilter* buildUnits_;
    std::size_t itemOffset_ = 0;
};

// The file's bytes in memory; false when they could not be read. A file that
// does not start with the magic is not read further (the parser then refuses
// it), so that a large file chosen by mistake is refused at once.
bool ReadFileBytes(std::FILE* file, std::vector<unsigned char>& bytes) {
    bytes.resize(layout::kMagicSize);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    if (bytes.size() < layout::kMagicSize ||
        std::memcmp(bytes.data(), layout::kMagic, layout::kMagicSize) != 0) {
        return std::ferror(file) == 0;
    }
    // The rest in one read straight into its place when the size is known. A
    // file that grows while it is read is still read whole; a pipe, which
    // cannot tell its size, grows as it goes.
    std::size_t want = 64 * 1024;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (std::fseek(file, static_cast<long>(layout::kMagicSize), SEEK_SET) != 0) return false;
        if (size > static_cast<long>(layout::kMagicSize)) {
            want = static_cast<std::size_t>(size) - layout::kMagicSize;
        }
    }
    for (;;) {
        const std::size_t have = bytes.size();
        bytes.resize(have + want);
        const std::size_t got = std::fread(bytes.data() + have, 1, want, file);
        bytes.resize(have + got);
        if (got < want) break;
        want = 64 * 1024;
    }
    return std::ferror(file) == 0;
}

ReadResult ParseImage(UnitDatabase& db, const unsigned char* data, std::size_t size,
                      const CategoryFilter* buildUnits) {
    ClearDatabase(db);
    ReadResult result;
    try {
        result = ImageParser(db, data, size, buildUnits).Parse();
    } catch (const std::bad_alloc&) {
        result = {ReadFailure::kDamaged, 0};
    }
    if (result.failure == ReadFailure::kNone) {
        RecheckIds(db);  // the file's ids stand as they were stored
    } else {
        ClearDatabase(db);
    }
    return result;
}

}  // namespace

ReadResult ReadDatabaseFromBytesExplained(UnitDatabase& db, const unsigned char* data,
                                          std::size_t size) {
    return ParseImage(db, data, size, nullptr);
}

ReadResult ReadDatabaseOutlineFromBytes(UnitDatabase& db, const unsigned char* data,
                                        std::size_t size, const CategoryFilter& buildUnits) {
    return ParseImage(db, data, size, &buildUnits);
}

ReadResult ReadDatabaseFileBytes(const std::optional<std::string>& path,
                                 std::vector<unsigned char>& bytes) {
    bytes.clear();
    std::FILE* file = std::fopen(path ? path->c_str() : kDefaultDatabaseName, "rb");
    if (file == nullptr) return {ReadFailure::kCannotOpen, 0};
    bool complete = false;
    try {
        complete = ReadFileBytes(file, bytes);
    } catch (const std::bad_alloc&) {
        complete = false;
    }
    std::fclose(file);
    if (!complete) return {ReadFailure::kDamaged, bytes.size()};
    return {};
}

ReadResult ReadDatabaseExplained(UnitDatabase& db, const std::optional<std::string>& path) {
    std::vector<unsigned char> bytes;
    const ReadResult read = ReadDatabaseFileBytes(path, bytes);
    if (read.failure == ReadFailure::kCannotOpen) return read;
    if (read.failure != ReadFailure::kNone) {
        ClearDatabase(db);
        return read;
    }
    return ReadDatabaseFromBytesExplained(db, bytes.data(), bytes.size());
}

int ReadDatabaseFromBytes(UnitDatabase& db, const unsigned char* data, std::size_t size) {
    return ReadDatabaseFromBytesExplained(db, data, size).failure == ReadFailure::kNone ? 1 : 0;
}

int ReadDatabase(UnitDatabase& db, const std::optional<std::string>& path) {
    return ReadDatabaseExplained(db, path).failure == ReadFailure::kNone ? 1 : 0;
}
