/*
 * Shared helpers for tests of the store and its file format. MessageRecorder keeps every message a
 * test causes, so it can be checked afterwards, and ScratchFolder gives each test its own
 * temporary folder that is removed when it goes out of scope. ReadBytes and WriteBytes move whole
 * files as byte strings. The Int32At, PutInt32At and DoubleAt helpers read and patch little-endian
 * fields at byte offsets in those strings, so a test can read a file, change one field and write
 * it back. FillRichDatabase builds a database whose values differ from a new node's defaults in
 * every field.
 */
#pragma once
// Helpers shared by the store, file and qvx tests: a message recorder, a
// scratch folder per test, file bytes, and little-endian field access.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "store/messages.h"
#include "store/unit_database.h"
#include "tests/support/test_database.h"

namespace quillon {

namespace store_test {

// The sizes of the file's header and record images, as the tests know them
// from the format's tables (not from the reader's and writer's own constants).
inline constexpr std::size_t kHeader = 27;
inline constexpr std::size_t kCategoryImage = 188;
inline constexpr std::size_t kUnitImage = 552;
inline constexpr std::size_t kVariantImage = 592;

// Compared with the defaulted ==, so a test can check a whole recorded list against the expected
// text and caption pairs in one EXPECT_EQ.
struct ShownMessage {
    std::string text;
    std::string caption;
    bool operator==(const ShownMessage&) const = default;
};

// Shows nothing and only appends, so the order and count of messages are kept exactly as they were
// sent.
class MessageRecorder : public MessageSink {
   public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        shown.push_back({text, caption});
    }
    std::vector<ShownMessage> shown;
};

// A fresh folder for the running test, removed with everything in it at the end.
class ScratchFolder {
   public:
    ScratchFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Joining the suite name, test name and process id gives each test in each process its own
        // folder name.
        path_ = std::filesystem::temp_directory_path() /
                ("quillon-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
                 std::to_string(::getpid()));
        // Anything already at that path is cleared first, so every test starts with an empty
        // folder.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // Uses the error_code overload so that a failed removal cannot throw from the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

    // Lists bare file names in the order the directory iteration returns them, which is not
    // sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

   private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
    // Opens in binary mode so that no line ends are translated. If the file cannot be opened, the
    // iterators meet at once and the result is an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    // A failed write is recorded as a nonfatal expectation that names the path, so the test goes
    // on.
    EXPECT_TRUE(test_database::WriteFileBytes(path, bytes)) << path;
}

inline int32_t Int32At(const std::string& image, std::size_t offset) {
    uint32_t value = 0;
    // Builds the value from the highest-addressed byte down, so the byte at offset is the least
    // significant. For example, bytes 01 00 00 00 give 1, and FF FF FF FF give -1 after the cast.
    // at() throws std::out_of_range if the four bytes pass the image's end.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(image.at(offset + i));
    return static_cast<int32_t>(value);
}

inline void PutInt32At(std::string& image, std::size_t offset, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // Writes the low byte first, the reverse of Int32At. The four bytes must already exist in the
    // image, since at() never grows it.
    for (int i = 0; i < 4; ++i) image.at(offset + i) = static_cast<char>(bits >> (8 * i));
}

inline double DoubleAt(const std::string& image, std::size_t offset) {
    uint64_t bits = 0;
    // Uses the same byte order over eight bytes. The memcpy then reinterprets the bits as a
    // double, so values such as -0.0 and NaN are read bit for bit.
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | static_cast<unsigned char>(image.at(offset + i));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The text of a 50-byte field up to its NUL.
inline std::string TextAt(const std::string& image, std::size_t offset) {
    // Stops at the first NUL found from offset onward, so the field must contain one within its
    // bytes.
    return std::string(image.c_str() + offset);
}

inline std::vector<std::string> CategoryNames(const UnitDatabase& db) {
    std::vector<std::string> names;
    for (const auto& category : db.categories) names.push_back(category->name);
    return names;
}

inline std::vector<int32_t> CategoryIds(const UnitDatabase& db) {
    std::vector<int32_t> ids;
    for (const auto& category : db.categories) ids.push_back(category->id);
    return ids;
}

using test_database::AddCategory;
using test_database::AddUnit;
using test_database::AddVariant;

// A database that uses every field with values unlike a fresh node's,
// including texts in Windows-1252, stored ids that are not positions, and
// factors that are not plain numbers.
inline void FillRichDatabase(UnitDatabase& db) {
    CategoryNode& temperature = AddCategory(db, "Temperature");
    temperature.definition = CopyDefinition("How hot: \x80 5 \xB0");
    UnitNode& celsius = AddUnit(db, temperature,
                                "Celsius(\xB0"
                                "C)");
    // Only Celsius is marked default here; Réaumur keeps a fresh node's flag.
    celsius.isDefault = 1;
    celsius.refUnitName =
        "Celsius(\xB0"
        "C)";
    celsius.definition = CopyDefinition(" ");
    UnitNode& reaumur = AddUnit(db, temperature,
                                "R\xE9"
                                "aumur (\xB0r)");
    // Negative zero compares equal to 0.0, so a test checking it must look at the sign or the
    // bytes.
    reaumur.factor = -0.0;
    // Réaumur sits at position 1 but stores id 7, so a reader that used positions would give a
    // different id.
    reaumur.id = 7;
    reaumur.reservedText = {"a", "", "\x81\x8D\x8F\x90\x9D", "d"};
    // A category with no units, carrying id 5 at position 1.
    AddCategory(db, "no units").id = 5;
    CategoryNode& speed = AddCategory(db, "Speed");
    // Speed is marked compound and names its two component categories.
    speed.isBasic = 0;
    speed.firstCategoryName = "Length";
    speed.secondCategoryName = "Time";
    UnitNode& combined = AddUnit(db, speed, "length per time");
    combined.isPlain = 0;
    combined.firstCategoryName = "Length";
    combined.secondCategoryName = "Time";
    combined.factor = 1.0 / 3.0;
    combined.refUnitName = "m/s";
    combined.refVariantName = "base";
    combined.definition = CopyDefinition("");
    VariantNode& kilo = AddVariant(db, combined, "kilo (k)");
    // Infinity as a factor, alongside the NaN and the subnormal factors below.
    kilo.factor = std::numeric_limits<double>::infinity();
    kilo.isDefault = 1;
    kilo.reservedWord = -3;
    kilo.refUnitName = "m/s";
    kilo.refVariantName = "\x93quoted\x94";
    kilo.isPlain = 0;
    kilo.firstCategoryName = "Length";
    kilo.secondCategoryName = "Time";
    kilo.definition = CopyDefinition("One thousand.");
    // A 40-character name, the length the editor tests treat as the longest new name.
    VariantNode& odd = AddVariant(db, combined, std::string(40, 'n'));
    odd.factor = std::numeric_limits<double>::quiet_NaN();
    odd.id = -2;
    // 49 'r' plus the NUL fill a 50-byte text field exactly.
    odd.reservedText = {"", "", "", std::string(49, 'r')};
    odd.categoryName = "elsewhere";
    // The smallest positive subnormal double.
    AddVariant(db, combined, "tiny").factor = 4.9406564584124654e-324;
}

}  // namespace store_test

}  // namespace quillon
