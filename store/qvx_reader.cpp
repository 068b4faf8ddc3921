// Rebuilds the store from a .qvx image. The file is untrusted: every count and
// length is checked against the bytes that remain before anything is allocated
// or read by it. A file that fails part way leaves the store empty rather than
// half read, so that callers never show a database that is not the file's.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "store/byte_reader.h"
#include "store/qvx_file.h"
#include "store/qvx_layout.h"

namespace quillon {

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

// Reads a file through a window of bytes that is refilled as the parser moves
// on, so that a large file is checked without ever being in memory whole. The
// file's size, taken when it was opened, bounds every count and length as the
// bytes in memory bound them for ByteReader; a file that turns out shorter
// (cut by another program meanwhile) simply runs out, as a short image does.
class FileWindowReader {
   public:
    FileWindowReader(std::FILE* file, std::size_t offset, std::size_t fileSize)
        : file_(file), offset_(offset), size_(std::max(offset, fileSize)) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return size_ - offset_; }

    bool Take(std::size_t size, const unsigned char*& block) {
        if (size > Remaining() || !Fill(size)) return false;
        block = window_.get() + begin_;
        Advance(size);
        return true;
    }

    // Moves past size bytes without keeping them.
    bool Skip(std::size_t size) {
        if (size > Remaining()) return false;
        const std::size_t buffered = end_ - begin_;
        if (size <= buffered) {
            Advance(size);
            return true;
        }
        const std::size_t beyond = size - buffered;
        if (beyond > static_cast<std::size_t>(std::numeric_limits<long>::max()) ||
            std::fseek(file_, static_cast<long>(beyond), SEEK_CUR) != 0) {
            return false;
        }
        begin_ = end_ = 0;
        offset_ += size;
        return true;
    }

   private:
    static constexpr std::size_t kWindowSize = 64 * 1024;

    void Advance(std::size_t size) {
        begin_ += size;
        offset_ += size;
    }

    // Makes size bytes follow begin_ in the window: what is left moves to the
    // front and the file fills the rest. A block larger than the window (a
    // long definition) gets a window of its own size.
    bool Fill(std::size_t size) {
        const std::size_t buffered = end_ - begin_;
        if (buffered >= size) return true;
        if (size > capacity_) {
            const std::size_t capacity = std::max(size, kWindowSize);
            auto grown = std::make_unique_for_overwrite<unsigned char[]>(capacity);
            if (buffered > 0) std::memcpy(grown.get(), window_.get() + begin_, buffered);
            window_ = std::move(grown);
            capacity_ = capacity;
        } else if (buffered > 0) {
            std::memmove(window_.get(), window_.get() + begin_, buffered);
        }
        begin_ = 0;
        end_ = buffered;
        const std::size_t inFile = Remaining() - buffered;
        const std::size_t want = std::min(capacity_ - end_, inFile);
        end_ += std::fread(window_.get() + end_, 1, want, file_);
        return end_ >= size;
    }

    std::FILE* file_;
    std::size_t offset_;
    std::size_t size_;
    std::unique_ptr<unsigned char[]> window_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

// Reader is ByteReader (an image in memory) or FileWindowReader (a file read
// as it goes); both check every read against the bytes there are.
template <typename Reader>
class ImageParser {
   public:
    // buildUnits, when given, names the category positions whose units are
    // built; the others are checked as strictly but keep no units.
    // categoryStarts, when given, receives the offset of each category's block.
    ImageParser(UnitDatabase& db, Reader in, const CategoryFilter* buildUnits,
                std::vector<std::size_t>* categoryStarts)
        : db_(db), in_(std::move(in)), buildUnits_(buildUnits), categoryStarts_(categoryStarts) {}

    ReadResult Parse() {
        const unsigned char* magic = nullptr;
        if (!in_.Take(layout::kMagicSize, magic) ||
            std::memcmp(magic, layout::kMagic, layout::kMagicSize) != 0) {
            return {ReadFailure::kWrongMagic, 0};
        }
        int32_t categoryCount = 0;
        int32_t formatWord = 0;  // read past, never checked
        if (!ReadInt32(in_, categoryCount) || !ReadInt32(in_, formatWord)) return Damaged();
        if (!CountFits(categoryCount, layout::kMinCategoryBlock)) return Damaged();
        for (int32_t i = 0; i < categoryCount; ++i) {
            if (!ReadCategory()) return Damaged();
        }
        return {ReadFailure::kNone, 0, in_.Remaining()};
    }

    // The units of category, whose block the reader stands at: the block is
    // read again from its unit count on, with every check, and its units built.
    bool ParseUnitsOf(CategoryNode& category) {
        int32_t unitCount = 0;
        const unsigned char* image = nullptr;
        if (!ReadCount(unitCount) || !TakeImage(layout::category::kSize, image) ||
            !SkipDefinition(LoadInt32(image + layout::category::kDefinitionLength))) {
            return false;
        }
        itemOffset_ = in_.Offset();
        if (!CountFits(unitCount, layout::kMinUnitBlock)) return false;
        for (int32_t i = 0; i < unitCount; ++i) {
            if (!ReadUnit(category)) return false;
        }
        return true;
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
        return length >= 0 && in_.Skip(static_cast<std::size_t>(length));
    }

    bool ReadCount(int32_t& count) {
        itemOffset_ = in_.Offset();
        return ReadInt32(in_, count);
    }

    bool ReadCategory() {
        if (categoryStarts_) categoryStarts_->push_back(in_.Offset());
        int32_t unitCount = 0;
        const unsigned char* image = nullptr;
        if (!ReadCount(unitCount) || !TakeImage(layout::category::kSize, image)) return false;
        const std::size_t position = db_.categories.size();
        CategoryNode* category = AppendCategory(db_);
        if (category == nullptr) return false;
        using at = layout::category;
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
        using at = layout::unit;
        LoadUnitRecord(image, layout::kSharedOffsets<at>, *unit);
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
        using at = layout::variant;
        LoadUnitRecord(image, layout::kSharedOffsets<at>, *variant);
        variant->unitName = LoadName(image, at::kUnitName);
        variant->reservedWord = LoadInt32(image + at::kReservedWord);
        return ReadDefinition(LoadInt32(image + at::kDefinitionLength), variant->definition);
    }

    UnitDatabase& db_;
    Reader in_;
    const CategoryFilter* buildUnits_;
    std::vector<std::size_t>* categoryStarts_;
    std::size_t itemOffset_ = 0;
};

// Gives image room for at least size bytes, keeping what it holds; the new
// room is not cleared, since the file is read into it.
void Reserve(FileImage& image, std::size_t& capacity, std::size_t size) {
    if (size <= capacity) return;
    auto grown = std::make_unique_for_overwrite<unsigned char[]>(size);
    if (image.size > 0) std::memcpy(grown.get(), image.data.get(), image.size);
    image.data = std::move(grown);
    capacity = size;
}

// What a file may hold at most, as a size in memory.
constexpr std::size_t kLargestImage = static_cast<std::size_t>(kLargestDatabaseFile);

// How the file's bytes came out.
enum class FileBytes { kRead, kTooLarge, kFailed };

// The file's bytes in memory. A file that does not start with the magic is
// not read further (the parser then refuses it), so that a large file chosen
// by mistake is refused at once; so is a file larger than any database file,
// by its size, before anything more is read.
FileBytes ReadFileBytes(std::FILE* file, FileImage& image) {
    std::size_t capacity = 0;
    const std::optional<file_system::FileFacts> facts = file_system::FactsOf(file);
    if (facts) image.modified = facts->modified;
    Reserve(image, capacity, layout::kMagicSize);
    image.size = std::fread(image.data.get(), 1, layout::kMagicSize, file);
    if (image.size < layout::kMagicSize ||
        std::memcmp(image.data.get(), layout::kMagic, layout::kMagicSize) != 0) {
        return std::ferror(file) == 0 ? FileBytes::kRead : FileBytes::kFailed;
    }
    if (facts && facts->size > kLargestDatabaseFile) return FileBytes::kTooLarge;
    // The rest in one read straight into its place when the size is known:
    // one byte more than the file holds, so that the short read tells its end
    // without a second buffer. A file that grows while it is read, or a pipe,
    // which cannot tell its size, gets twice the room each time it fills it,
    // so that nothing is copied more than a few times.
    std::size_t want = 64 * 1024;
    if (facts && facts->size > layout::kMagicSize) {
        want = static_cast<std::size_t>(facts->size) - layout::kMagicSize + 1;
    }
    for (;;) {
        if (image.size > kLargestImage) return FileBytes::kTooLarge;
        want = std::min(want, kLargestImage + 1 - image.size);
        Reserve(image, capacity, image.size + want);
        const std::size_t got = std::fread(image.data.get() + image.size, 1, want, file);
        image.size += got;
        if (got < want) break;
        want = std::max<std::size_t>(image.size, 64 * 1024);
    }
    if (std::ferror(file) != 0) return FileBytes::kFailed;
    return image.size > kLargestImage ? FileBytes::kTooLarge : FileBytes::kRead;
}

// Runs a parse over the emptied store; on success the file's ids stand as
// they were stored, on failure (an allocation that failed included) the store
// is left empty.
template <typename Parse>
ReadResult ParseInto(UnitDatabase& db, Parse parse) {
    ReadResult result;
    try {
        result = parse();
    } catch (const std::bad_alloc&) {
        result = {ReadFailure::kDamaged, 0};
    }
    if (result.failure == ReadFailure::kNone) {
        RecheckIds(db);
    } else {
        ClearDatabase(db);
    }
    return result;
}

ReadResult ParseImage(UnitDatabase& db, const unsigned char* data, std::size_t size,
                      const CategoryFilter* buildUnits) {
    ClearDatabase(db);
    return ParseInto(db, [&] {
        return ImageParser<ByteReader>(db, ByteReader(data, size), buildUnits, nullptr).Parse();
    });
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

DatabaseFileReader::~DatabaseFileReader() {
    if (file_) std::fclose(file_);
}

bool DatabaseFileReader::Open(const FilePath& path) {
    file_system::OpenProblem problem;
    file_ = file_system::OpenForReading(path, problem);
    if (!file_) return false;
    // The window is the only buffer: reads go straight into it.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    const std::optional<file_system::FileFacts> facts = file_system::FactsOf(file_);
    seekable_ = facts.has_value();
    if (facts) {
        // A larger file is refused by ReadOutline; within the limit every
        // offset fits the C runtime's long, even where that is 32-bit.
        tooLarge_ = facts->size > kLargestDatabaseFile;
        size_ = tooLarge_ ? 0 : static_cast<std::size_t>(facts->size);
    }
    return true;
}

ReadResult DatabaseFileReader::ReadOutline(UnitDatabase& db) {
    ClearDatabase(db);
    categoryStarts_.clear();
    if (!file_ || !seekable_ || tooLarge_ || std::fseek(file_, 0, SEEK_SET) != 0) {
        return {ReadFailure::kDamaged};
    }
    const CategoryFilter noUnits = [](std::size_t) { return false; };
    return ParseInto(db, [&] {
        return ImageParser<FileWindowReader>(db, FileWindowReader(file_, 0, size_), &noUnits,
                                             &categoryStarts_)
            .Parse();
    });
}

ReadResult DatabaseFileReader::ReadCategoryUnits(UnitDatabase& db, std::size_t position) {
    return ParseInto(db, [&]() -> ReadResult {
        if (position >= db.categories.size() || position >= categoryStarts_.size() ||
            !db.categories[position]->units.empty()) {
            return {ReadFailure::kDamaged, 0};
        }
        const std::size_t start = categoryStarts_[position];
        if (std::fseek(file_, static_cast<long>(start), SEEK_SET) != 0) {
            return {ReadFailure::kDamaged, start};
        }
        ImageParser<FileWindowReader> parser(db, FileWindowReader(file_, start, size_), nullptr,
                                             nullptr);
        if (!parser.ParseUnitsOf(*db.categories[position])) return {ReadFailure::kDamaged, start};
        return {};
    });
}

ReadResult ReadDatabaseFileBytes(const std::optional<FilePath>& path, FileImage& image) {
    image = FileImage{};
    ReadResult result;
    file_system::UniqueFile file(file_system::OpenForReading(
        path ? *path : FilePath(kDefaultDatabaseName), result.openProblem));
    if (file == nullptr) {
        result.failure = ReadFailure::kCannotOpen;
        return result;
    }
    FileBytes read = FileBytes::kFailed;
    try {
        read = ReadFileBytes(file.get(), image);
    } catch (const std::bad_alloc&) {
        read = FileBytes::kFailed;
    }
    file.reset();
    if (read == FileBytes::kTooLarge) {
        // Nothing of it is kept: the damage is its size.
        image = FileImage{};
        result.failure = ReadFailure::kDamaged;
        result.offset = static_cast<std::size_t>(kLargestDatabaseFile);
    } else if (read == FileBytes::kFailed) {
        result.failure = ReadFailure::kDamaged;
        result.offset = image.size;
    }
    return result;
}

ReadResult ReadDatabaseExplained(UnitDatabase& db, const std::optional<FilePath>& path) {
    FileImage image;
    ReadResult read = ReadDatabaseFileBytes(path ? *path : db.factoryPath, image);
    if (read.failure == ReadFailure::kCannotOpen) return read;
    if (read.failure == ReadFailure::kNone) {
        read = ReadDatabaseFromBytesExplained(db, image.data.get(), image.size);
    } else {
        ClearDatabase(db);
    }
    if (read.failure == ReadFailure::kNone) {
        db.knownFile = FileIdentity{path ? *path : db.factoryPath, image.size, image.modified,
                                    HashBytes(image.data.get(), image.size)};
    } else {
        db.knownFile.reset();
    }
    return read;
}

ReadResult ReloadDatabase(UnitDatabase& db, const std::optional<FilePath>& path) {
    UnitDatabase fresh;
    fresh.messages = db.messages;
    fresh.factoryPath = db.factoryPath;
    const ReadResult read = ReadDatabaseExplained(fresh, path);
    if (read.failure != ReadFailure::kNone) return read;
    db.categories = std::move(fresh.categories);
    db.categoryIdsArePositions = fresh.categoryIdsArePositions;
    db.knownFile = std::move(fresh.knownFile);
    return read;
}

int ReadDatabaseFromBytes(UnitDatabase& db, const unsigned char* data, std::size_t size) {
    return ReadDatabaseFromBytesExplained(db, data, size).failure == ReadFailure::kNone ? 1 : 0;
}

int ReadDatabase(UnitDatabase& db, const std::optional<FilePath>& path) {
    return ReadDatabaseExplained(db, path).failure == ReadFailure::kNone ? 1 : 0;
}

}  // namespace quillon
