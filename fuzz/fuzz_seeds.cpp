// Writes the fuzzer's seed files into a folder: small databases that between
// them use every record kind and field, the awkward values a file can hold, an
// image cut short, and as much of the factory database as fits the fuzzer's
// input size, so that the fuzzer starts from inputs that reach deep into the
// reader.

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "store/qvx_file.h"
#include "store/qvx_layout.h"
#include "tests/support/test_database.h"

using namespace quillon;

namespace {

struct Seed {
    std::string name;
    std::string bytes;
};

using test_database::AddCategory;
using test_database::AddUnit;
using test_database::AddVariant;
using test_database::WriteFileBytes;

std::string OneOfEach() {
    UnitDatabase db;
    CategoryNode& length = AddCategory(db, "Length");
    length.definition = CopyDefinition("How long.");
    UnitNode& metre = AddUnit(db, length, "metre (m)");
    metre.isDefault = 1;
    metre.refUnitName = "metre (m)";
    metre.definition = CopyDefinition("The base unit.");
    VariantNode& kilo = AddVariant(db, metre, "kilometre (km)");
    kilo.factor = 1000;
    kilo.refUnitName = "metre (m)";
    kilo.definition = CopyDefinition(" ");
    return DatabaseImage(db);
}

// Values unlike a fresh node's in every field: Windows-1252 bytes, names that
// fill their field, ids that are not positions, factors that are not plain
// numbers, a compound category.
std::string Awkward() {
    UnitDatabase db;
    CategoryNode& temperature = AddCategory(db, "Temperature \xB0");
    temperature.id = 9;
    UnitNode& celsius = AddUnit(db, temperature, std::string(49, '\xE9'));
    celsius.factor = -0.0;
    celsius.id = -1;
    celsius.reservedText = {"a", "", std::string(49, 'r'), "\x81\x8D\x8F\x90\x9D"};
    VariantNode& odd = AddVariant(db, celsius, "nan");
    odd.factor = std::numeric_limits<double>::quiet_NaN();
    odd.reservedWord = -3;
    AddVariant(db, celsius, "inf").factor = std::numeric_limits<double>::infinity();
    AddVariant(db, celsius, "tiny").factor = std::numeric_limits<double>::denorm_min();
    CategoryNode& speed = AddCategory(db, "Speed");
    speed.isBasic = 0;
    speed.firstCategoryName = "Length";
    speed.secondCategoryName = "Time";
    UnitNode& combined = AddUnit(db, speed, "m/s");
    combined.isPlain = 0;
    combined.firstCategoryName = "Length";
    combined.secondCategoryName = "Time";
    combined.definition = CopyDefinition("");
    AddCategory(db, "");
    return DatabaseImage(db);
}

// Several categories of several units each, without definitions.
std::string Wide() {
    UnitDatabase db;
    for (int c = 0; c < 3; ++c) {
        CategoryNode& category = AddCategory(db, "category " + std::to_string(c));
        for (int u = 0; u < 3; ++u) {
            UnitNode& unit = AddUnit(db, category, "unit " + std::to_string(u));
            unit.factor = u + 0.5;
            unit.refUnitName = "unit 0";
            if (u == 1) AddVariant(db, unit, "variant");
        }
    }
    return DatabaseImage(db);
}

// The factory database cut to whole records that fit in maxBytes: the last
// categories go first, then the last units of the one that is left.
std::string FactoryPart(const std::string& path, std::size_t maxBytes) {
    UnitDatabase db;
    if (ReadDatabase(db, path) != 1) return {};
    while (db.categories.size() > 1 && DatabaseImage(db).size() > maxBytes) {
        db.categories.pop_back();
    }
    while (!db.categories.empty() && !db.categories[0]->units.empty() &&
           DatabaseImage(db).size() > maxBytes) {
        db.categories[0]->units.pop_back();
    }
    return DatabaseImage(db);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: qvx_fuzz_seeds FOLDER FACTORY.qvx MAX_BYTES\n");
        return 2;
    }
    const std::string factory = FactoryPart(argv[2], std::strtoul(argv[3], nullptr, 10));
    if (factory.empty()) {
        std::fprintf(stderr, "qvx_fuzz_seeds: could not read %s\n", argv[2]);
        return 1;
    }
    const std::string empty = DatabaseImage(UnitDatabase{});
    const std::string oneOfEach = OneOfEach();
    // The last definition (" " and its NUL) without its NUL: the reader must
    // terminate it. Its length word is the low byte at offset 284 of the image.
    const std::size_t lastVariantAt = oneOfEach.size() - 2 - qvx_layout::variant::kSize;
    std::string unterminated = oneOfEach.substr(0, oneOfEach.size() - 1);
    unterminated[lastVariantAt + qvx_layout::variant::kDefinitionLength] = 1;
    const std::vector<Seed> seeds = {
        {"empty.qvx", empty},
        {"one-of-each.qvx", oneOfEach},
        {"unterminated-definition.qvx", unterminated},
        {"awkward.qvx", Awkward()},
        {"wide.qvx", Wide()},
        {"cut-short.qvx", oneOfEach.substr(0, oneOfEach.size() / 2)},
        {"factory.qvx", factory},
    };
    for (const Seed& seed : seeds) {
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        if (!WriteFileBytes(path, seed.bytes)) {
            std::fprintf(stderr, "qvx_fuzz_seeds: could not write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
