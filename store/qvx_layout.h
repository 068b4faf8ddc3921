#pragma once
// Byte layout of the .qvx file: the header and the three record images, as the
// 32-bit program that first wrote these files laid its structures out. The
// reader and the writer both work from these offsets, never from our structs.

#include <cstddef>

namespace quillon {

namespace qvx_layout {

inline constexpr char kMagic[] = "This is a qvx file";  // 18 characters
inline constexpr std::size_t kMagicSize = 19;           // with its NUL
inline constexpr std::size_t kHeaderSize = 27;          // magic, count, format word
inline constexpr int kFormatWord = 1;

inline constexpr std::size_t kTextField = 50;
inline constexpr std::size_t kReservedTexts = 4;

// Where a unit or a variant record keeps the fields the two share.
struct UnitRecordOffsets {
    std::size_t categoryName;
    std::size_t name;
    std::size_t factor;
    std::size_t id;
    std::size_t isDefault;
    std::size_t refUnitName;
    std::size_t refVariantName;
    std::size_t definitionLength;
    std::size_t isPlain;
    std::size_t firstCategoryName;
    std::size_t secondCategoryName;
    std::size_t reservedText;
};

// Each record's offsets. They are structs rather than namespaces so that
// kSharedOffsets can gather the unit's and the variant's shared fields alike.
struct category {
    static constexpr std::size_t kName = 0;
    static constexpr std::size_t kId = 52;
    static constexpr std::size_t kUnitCount = 56;
    static constexpr std::size_t kIsBasic = 76;
    static constexpr std::size_t kFirstCategoryName = 80;
    static constexpr std::size_t kSecondCategoryName = 130;
    static constexpr std::size_t kDefinitionLength = 184;
    static constexpr std::size_t kSize = 188;
};

struct unit {
    static constexpr std::size_t kCategoryName = 0;
    static constexpr std::size_t kName = 50;
    static constexpr std::size_t kFactor = 104;
    static constexpr std::size_t kId = 112;
    static constexpr std::size_t kVariantCount = 116;
    static constexpr std::size_t kIsDefault = 136;
    static constexpr std::size_t kRefUnitName = 140;
    static constexpr std::size_t kRefVariantName = 190;
    static constexpr std::size_t kDefinitionLength = 244;
    static constexpr std::size_t kIsPlain = 248;
    static constexpr std::size_t kFirstCategoryName = 252;
    static constexpr std::size_t kSecondCategoryName = 302;
    static constexpr std::size_t kReservedText = 352;
    static constexpr std::size_t kSize = 552;
};

struct variant {
    static constexpr std::size_t kCategoryName = 0;
    static constexpr std::size_t kUnitName = 50;
    static constexpr std::size_t kName = 100;
    static constexpr std::size_t kReservedWord = 152;
    static constexpr std::size_t kFactor = 160;
    static constexpr std::size_t kId = 168;
    static constexpr std::size_t kIsDefault = 176;
    static constexpr std::size_t kRefUnitName = 180;
    static constexpr std::size_t kRefVariantName = 230;
    static constexpr std::size_t kDefinitionLength = 284;
    static constexpr std::size_t kIsPlain = 288;
    static constexpr std::size_t kFirstCategoryName = 292;
    static constexpr std::size_t kSecondCategoryName = 342;
    static constexpr std::size_t kReservedText = 392;
    static constexpr std::size_t kSize = 592;
};

// The shared fields' offsets of Record, unit or variant.
template <typename Record>
inline constexpr UnitRecordOffsets kSharedOffsets{.categoryName = Record::kCategoryName,
                                                  .name = Record::kName,
                                                  .factor = Record::kFactor,
                                                  .id = Record::kId,
                                                  .isDefault = Record::kIsDefault,
                                                  .refUnitName = Record::kRefUnitName,
                                                  .refVariantName = Record::kRefVariantName,
                                                  .definitionLength = Record::kDefinitionLength,
                                                  .isPlain = Record::kIsPlain,
                                                  .firstCategoryName = Record::kFirstCategoryName,
                                                  .secondCategoryName = Record::kSecondCategoryName,
                                                  .reservedText = Record::kReservedText};

// Smallest possible blocks (empty definition, no children): a count that
// promises more blocks than the remaining bytes could hold is a damaged file.
inline constexpr std::size_t kMinCategoryBlock = 4 + category::kSize;
inline constexpr std::size_t kMinUnitBlock = 4 + unit::kSize;
inline constexpr std::size_t kMinVariantBlock = variant::kSize;

}  // namespace qvx_layout

}  // namespace quillon
