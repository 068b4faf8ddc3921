#pragma once
// Byte layout of the .qvx file: the header and the three record images, as the
// 32-bit program that first wrote these files laid its structures out. The
// reader and the writer both work from these offsets, never from our structs.

#include <cstddef>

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

namespace category {
inline constexpr std::size_t kName = 0;
inline constexpr std::size_t kId = 52;
inline constexpr std::size_t kUnitCount = 56;
inline constexpr std::size_t kIsBasic = 76;
inline constexpr std::size_t kFirstCategoryName = 80;
inline constexpr std::size_t kSecondCategoryName = 130;
inline constexpr std::size_t kDefinitionLength = 184;
inline constexpr std::size_t kSize = 188;
}  // namespace category

namespace unit {
inline constexpr std::size_t kCategoryName = 0;
inline constexpr std::size_t kName = 50;
inline constexpr std::size_t kFactor = 104;
inline constexpr std::size_t kId = 112;
inline constexpr std::size_t kVariantCount = 116;
inline constexpr std::size_t kIsDefault = 136;
inline constexpr std::size_t kRefUnitName = 140;
inline constexpr std::size_t kRefVariantName = 190;
inline constexpr std::size_t kDefinitionLength = 244;
inline constexpr std::size_t kIsPlain = 248;
inline constexpr std::size_t kFirstCategoryName = 252;
inline constexpr std::size_t kSecondCategoryName = 302;
inline constexpr std::size_t kReservedText = 352;
inline constexpr std::size_t kSize = 552;
inline constexpr UnitRecordOffsets kShared{.categoryName = kCategoryName,
                                           .name = kName,
                                           .factor = kFactor,
                                           .id = kId,
                                           .isDefault = kIsDefault,
                                           .refUnitName = kRefUnitName,
                                           .refVariantName = kRefVariantName,
                                           .definitionLength = kDefinitionLength,
                                           .isPlain = kIsPlain,
                                           .firstCategoryName = kFirstCategoryName,
                                           .secondCategoryName = kSecondCategoryName,
                                           .reservedText = kReservedText};
}  // namespace unit

namespace variant {
inline constexpr std::size_t kCategoryName = 0;
inline constexpr std::size_t kUnitName = 50;
inline constexpr std::size_t kName = 100;
inline constexpr std::size_t kReservedWord = 152;
inline constexpr std::size_t kFactor = 160;
inline constexpr std::size_t kId = 168;
inline constexpr std::size_t kIsDefault = 176;
inline constexpr std::size_t kRefUnitName = 180;
inline constexpr std::size_t kRefVariantName = 230;
inline constexpr std::size_t kDefinitionLength = 284;
inline constexpr std::size_t kIsPlain = 288;
inline constexpr std::size_t kFirstCategoryName = 292;
inline constexpr std::size_t kSecondCategoryName = 342;
inline constexpr std::size_t kReservedText = 392;
inline constexpr std::size_t kSize = 592;
inline constexpr UnitRecordOffsets kShared{.categoryName = kCategoryName,
                                           .name = kName,
                                           .factor = kFactor,
                                           .id = kId,
                                           .isDefault = kIsDefault,
                                           .refUnitName = kRefUnitName,
                                           .refVariantName = kRefVariantName,
                                           .definitionLength = kDefinitionLength,
                                           .isPlain = kIsPlain,
                                           .firstCategoryName = kFirstCategoryName,
                                           .secondCategoryName = kSecondCategoryName,
                                           .reservedText = kReservedText};
}  // namespace variant

// Smallest possible blocks (empty definition, no children): a count that
// promises more blocks than the remaining bytes could hold is a damaged file.
inline constexpr std::size_t kMinCategoryBlock = 4 + category::kSize;
inline constexpr std::size_t kMinUnitBlock = 4 + unit::kSize;
inline constexpr std::size_t kMinVariantBlock = variant::kSize;

}  // namespace qvx_layout
