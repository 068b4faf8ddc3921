// Writes the store as a .qvx image: the header, then every record image at the
// offsets of the file format, each followed by its definition text. The
// in-memory links that the format keeps room for (slots), the alignment gaps
// and the bytes after each text's NUL are written as zeros.

#include <array>
#include <new>

#include "store/factory_file.h"
#include "store/file_messages.h"
#include "store/file_system.h"
#include "store/little_endian.h"
#include "store/qvx_file.h"
#include "store/qvx_layout.h"

namespace quillon {

namespace {

namespace layout = qvx_layout;

constexpr const char* kReadOnlyText =
    "data.qvx is a read only file and could not be modified. Please save data under other "
    "filename which could be freely modified.";
constexpr const char* kReadOnlyCaption = "Read only File: 'data.qvx'";

// One record image, zero-filled, with its fields put at their offsets.
template <std::size_t Size>
class RecordImage {
   public:
    void Int32(std::size_t offset, int32_t value) {
        little_endian::StoreInt32(bytes_.data() + offset, value);
    }
    void Double(std::size_t offset, double value) {
        little_endian::StoreDouble(bytes_.data() + offset, value);
    }
    // Cut to fit the field with its NUL, whatever length the text has.
    void Text(std::size_t offset, const std::string& text) {
        little_endian::StoreText(bytes_.data() + offset, layout::kTextField, text);
    }
    void ReservedTexts(std::size_t offset, const std::array<std::string, 4>& texts) {
        for (std::size_t i = 0; i < layout::kReservedTexts; ++i) {
            Text(offset + i * layout::kTextField, texts[i]);
        }
    }
    void AppendTo(std::string& out) const {
        out.append(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
    }

   private:
    std::array<unsigned char, Size> bytes_{};
};

void AppendInt32(std::string& out, int32_t value) {
    unsigned char bytes[4];
    little_endian::StoreInt32(bytes, value);
    out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Exactly definitionLength() bytes: the text and its NUL, or a lone NUL for a
// node that has no definition yet.
void AppendDefinition(std::string& out, const std::optional<std::string>& definition) {
    if (definition) out.append(*definition);
    out.push_back('\0');
}

template <std::size_t Size>
void PutUnitRecord(RecordImage<Size>& image, const layout::UnitRecordOffsets& at,
                   const UnitRecord& record) {
    image.Text(at.categoryName, record.categoryName);
    image.Text(at.name, record.name);
    image.Double(at.factor, record.factor);
    image.Int32(at.id, record.id);
    image.Int32(at.isDefault, record.isDefault);
    image.Text(at.refUnitName, record.refUnitName);
    image.Text(at.refVariantName, record.refVariantName);
    image.Int32(at.definitionLength, record.definitionLength());
    image.Int32(at.isPlain, record.isPlain);
    image.Text(at.firstCategoryName, record.firstCategoryName);
    image.Text(at.secondCategoryName, record.secondCategoryName);
    image.ReservedTexts(at.reservedText, record.reservedText);
}

void AppendVariantBlock(std::string& out, const VariantNode& variant) {
    using at = layout::variant;
    RecordImage<at::kSize> image;
    PutUnitRecord(image, layout::kSharedOffsets<at>, variant);
    image.Text(at::kUnitName, variant.unitName);
    image.Int32(at::kReservedWord, variant.reservedWord);
    image.AppendTo(out);
    AppendDefinition(out, variant.definition);
}

void AppendUnitBlock(std::string& out, const UnitNode& unit) {
    using at = layout::unit;
    RecordImage<at::kSize> image;
    PutUnitRecord(image, layout::kSharedOffsets<at>, unit);
    image.Int32(at::kVariantCount, unit.variantCount());
    AppendInt32(out, unit.variantCount());
    image.AppendTo(out);
    AppendDefinition(out, unit.definition);
}

void AppendCategoryBlock(std::string& out, const CategoryNode& category) {
    using at = layout::category;
    RecordImage<at::kSize> image;
    image.Text(at::kName, category.name);
    image.Int32(at::kId, category.id);
    image.Int32(at::kUnitCount, category.unitCount());
    image.Int32(at::kIsBasic, category.isBasic);
    image.Text(at::kFirstCategoryName, category.firstCategoryName);
    image.Text(at::kSecondCategoryName, category.secondCategoryName);
    image.Int32(at::kDefinitionLength, category.definitionLength());
    AppendInt32(out, category.unitCount());
    image.AppendTo(out);
    AppendDefinition(out, category.definition);
}

void ShowReadOnly(const UnitDatabase& db) {
    if (db.messages != nullptr) db.messages->ShowMessage(kReadOnlyText, kReadOnlyCaption);
}

// Replaces path with db's image and tells its size and hash. An image larger
// than the reader takes is not written: the old file stays.
int ReplaceWithImage(const UnitDatabase& db, const FilePath& path, FileOps& ops,
                     std::uint64_t& size, std::uint64_t& hash) {
    size = 0;
    hash = HashBytes(nullptr, 0);
    try {
        return ReplaceFileWith(path, ops, [&](const PieceWriter& put) {
            return PutDatabaseImage(db, [&](const char* data, std::size_t length) {
                size += length;
                if (size > kLargestDatabaseFile) return false;
                hash = HashBytes(data, length, hash);
                return put(data, length);
            });
        });
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

}  // namespace

bool PutDatabaseImage(const UnitDatabase& db, const PieceWriter& put) {
    // One buffer, reused for every piece: a record block is small, however
    // large the database.
    std::string piece(layout::kMagic, layout::kMagicSize);
    AppendInt32(piece, db.categoryCount());
    AppendInt32(piece, layout::kFormatWord);
    if (!put(piece.data(), piece.size())) return false;
    for (const auto& category : db.categories) {
        piece.clear();
        AppendCategoryBlock(piece, *category);
        if (!put(piece.data(), piece.size())) return false;
        for (const auto& unit : category->units) {
            piece.clear();
            AppendUnitBlock(piece, *unit);
            if (!put(piece.data(), piece.size())) return false;
            for (const auto& variant : unit->variants) {
                piece.clear();
                AppendVariantBlock(piece, *variant);
                if (!put(piece.data(), piece.size())) return false;
            }
        }
    }
    return true;
}

std::string DatabaseImage(const UnitDatabase& db) {
    std::string image;
    PutDatabaseImage(db, [&image](const char* data, std::size_t size) {
        image.append(data, size);
        return true;
    });
    return image;
}

int ReplaceWithDatabase(const UnitDatabase& db, const FilePath& path, FileOps& ops) {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    return ReplaceWithImage(db, path, ops, size, hash);
}

WriteOutcome WriteDatabaseExplained(const UnitDatabase& db, const std::optional<FilePath>& path,
                                    FileOps& ops) {
    if (IsFactoryDatabasePath(path)) {
        ShowReadOnly(db);
        return WriteOutcome::kRefusedFactory;
    }
    // Replacing the file would drop the attribute without a word.
    const std::optional<file_system::FileFacts> existing = file_system::FactsOf(*path);
    if (existing && existing->readOnly) {
        if (db.messages != nullptr) {
            db.messages->ShowFileMessage(file_message::ReadOnlyFile(*path), kAppName);
        }
        return WriteOutcome::kRefusedReadOnly;
    }
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    if (!ReplaceWithImage(db, *path, ops, size, hash)) return WriteOutcome::kFailed;
    const std::optional<file_system::FileFacts> written = file_system::FactsOf(*path);
    db.knownFile = FileIdentity{*path, size, written ? written->modified : 0, hash};
    return WriteOutcome::kWritten;
}

int WriteDatabase(const UnitDatabase& db, const std::optional<FilePath>& path, FileOps& ops) {
    return WriteDatabaseExplained(db, path, ops) == WriteOutcome::kWritten ? 1 : 0;
}

int WriteDatabase(const UnitDatabase& db, const std::optional<FilePath>& path) {
    FileOps ops;
    return WriteDatabase(db, path, ops);
}

}  // namespace quillon
