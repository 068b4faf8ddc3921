// The factory "data.qvx" converts right: a table of conversions whose results
// are known independently of the database (exact definitions and published
// values), run through the same Convert the main window calls.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>

#include "convert/conversion.h"
#include "convert/number_text.h"
#include "store/qvx_file.h"
#include "tests/native/convert_test_support.h"

using namespace quillon;

namespace {

using convert_test::Recorder;

constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 1e-12;

// Defining values the expectations are written from.
constexpr double kInch = 0.0254;                        // m
constexpr double kFoot = 0.3048;                        // m
constexpr double kMile = 1609.344;                      // m
constexpr double kPound = 0.45359237;                   // kg
constexpr double kGravity = 9.80665;                    // m/s²
constexpr double kPoundForce = kPound * kGravity;       // N
constexpr double kUsGallon = 3.785411784;               // L
constexpr double kImperialGallon = 4.54609;             // L
constexpr double kBtu = 1055.05585262;                  // J
constexpr double kBtuTh = 4.184 * 453.59237 * 5 / 9;    // J, thermochemical
constexpr double kPsi = kPoundForce / (kInch * kInch);  // Pa
constexpr double kLight = 299792458.0;                  // m/s
constexpr double kSurveyFoot = 1200.0 / 3937.0;         // m
constexpr double kSiderealRatio = 1.002737909350795;    // mean solar per sidereal time

// The names in this file are UTF-8; the database holds Windows-1252. Below
// U+0100 the two agree code for code; the per mille sign is the one character
// used here from the 0x80-0x9F block, where they differ.
std::string Ansi(const char* utf8) {
    // The per mille sign is the only multi-byte sequence here that the two-byte branch below
    // cannot handle. It is matched whole and written as the single byte 0x89.
    const char* perMille = "\xE2\x80\xB0";
    // Bytes are appended one at a time. The result is usually shorter than the input, because
    // every two- or three-byte sequence becomes one byte.
    std::string bytes;
    // The walk uses unsigned char so the comparisons against 0x80, 0xC3 and the masks read each
    // byte as 0 to 255, whatever the signedness of plain char. It stops at the terminator.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p != 0; ++p) {
        // Below 0x80 the two encodings are the same byte. Names such as "metre (m)" or "kilogram
        // (kg)" come through unchanged, byte for byte.
        if (*p < 0x80) {
            bytes += static_cast<char>(*p);
        } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80 && *p <= 0xC3) {
            // The mask test and the 0xC3 limit accept only lead bytes 0xC0 to 0xC3. Such a
            // sequence encodes a code point below 0x100, and that number is also its single
            // Windows-1252 byte. The lead's low five bits and the continuation's low six rebuild
            // it. For "°", stored as C2 B0, this gives (0x02 << 6) | 0x30 = 0xB0.
            bytes += static_cast<char>(((*p & 0x1F) << 6) | (p[1] & 0x3F));
            // This steps over the continuation byte. The loop's own increment then moves past it,
            // so the sequence costs two input bytes and yields one output byte.
            ++p;
        } else if (std::strncmp(reinterpret_cast<const char*>(p), perMille, 3) == 0) {
            // The three input bytes of the per mille sign become the one byte that stands for it
            // in Windows-1252.
            bytes += '\x89';
            // Together with the loop's increment, this advances three bytes in all, to the first
            // byte after the sign.
            p += 2;
        } else {
            // Any other byte of 0x80 or more lands here. That covers code points this mapping
            // cannot write and a two-byte lead with no continuation, where the terminator fails
            // the continuation test and strncmp stops at it. Either way the case fails loudly
            // instead of searching for a wrong name.
            ADD_FAILURE() << "the test names a character it cannot write in Windows-1252: " << utf8;
            // The bytes converted so far are returned. The category or unit lookup that follows
            // then fails as well and adds its own message naming what it could not find.
            return bytes;
        }
    }
    // An all-ASCII or fully mappable name ends here, ready to compare byte for byte with the names
    // read from the database.
    return bytes;
}

// A unit and variant named in the table; no variant picks the unit's default
// variant, as the prefix list does when the unit is chosen.
struct Named {
    // The unit's name exactly as the table spells it, in UTF-8. Ansi converts it before any
    // comparison, so "square metre (m²)" is matched through its one-byte superscript.
    const char* unit;
    // Null asks for whichever variant the database flags as default. A name asks for that variant
    // by exact match, for example "kilometre (km)" under "metre (m)".
    const char* variant = nullptr;
};

// Each test reads the whole factory database afresh into db in SetUp. Cases share nothing but that
// read-only copy, and no case changes it.
class FactoryConversions : public ::testing::Test {
   protected:
    // The path comes from the FACTORY_DATABASE_PATH macro, and a return of 1 is how ReadDatabase
    // reports a full read here. A fatal assertion in SetUp keeps the test body from running, so no
    // case is ever checked against an empty or half-read database.
    void SetUp() override { ASSERT_EQ(ReadDatabase(db, std::string(FACTORY_DATABASE_PATH)), 1); }

    // Looks up a category by its display name, converted to the database's encoding first. A name
    // the database lacks comes back negative.
    int32_t CategoryId(const char* name) {
        const int32_t id = FindCategoryIdByName(db, Ansi(name));
        // This is a non-fatal check, so one misspelt category fails its own case and the loop goes
        // on with the rest. The negative id goes on into Select, which returns an empty selection
        // when FindCategory finds no category.
        EXPECT_GE(id, 0) << "no category " << name;
        return id;
    }

    // Turns a table entry into the ids Convert takes. It finds the first unit in the category
    // whose name matches, then picks the named variant or the one flagged default. It does not
    // stop at the first match.
    UnitSelection Select(int32_t categoryId, Named named) {
        UnitSelection selection;
        const CategoryNode* category = FindCategory(db, categoryId);
        // With no such category, the selection is returned as constructed. CategoryId has already
        // recorded the failure, so nothing more is reported here.
        if (category == nullptr) return selection;
        // The unit name is converted once per call, not once for every unit compared.
        const std::string unitName = Ansi(named.unit);
        for (const auto& unit : category->units) {
            // Names are compared byte for byte, so spelling, spacing and case must match the
            // database exactly. For example, "Celsius(°C)" in the table has no space before its
            // parenthesis while the other scales do.
            if (unit->name != unitName) continue;
            // The first unit with a matching name decides the result. The function returns after
            // its variants are checked and never looks at a later unit with the same name.
            selection.unit = unit->id;
            // The variant name is converted once, outside the inner loop. It stays empty when the
            // default variant is wanted, and the comparison below then never uses it.
            const std::string variantName = named.variant ? Ansi(named.variant) : "";
            for (const auto& variant : unit->variants) {
                // The same loop serves both kinds of lookup: by name when one is given, otherwise
                // by the isDefault flag. With no break, a later match overwrites an earlier one.
                // If two variants of a unit were both flagged default, the last in the list would
                // be chosen.
                if (named.variant ? variant->name == variantName : variant->isDefault != 0) {
                    // The last matching variant's id is kept. Its unit's id was stored above, so
                    // the two always come from the same unit.
                    selection.variant = variant->id;
                }
            }
            // A unit without variants needs none, and its selection passes as it stands. A unit
            // with variants must yield one, so a mistyped variant name or a unit with no default
            // is reported here with both names.
            EXPECT_TRUE(unit->variants.empty() || selection.variant >= 0)
                << category->name << " / " << named.unit << " has no variant "
                << (named.variant ? named.variant : "(default)");
            // The selection is returned even after the variant check fails, so the conversion
            // still runs. Its result is checked too, which can add a second, related failure.
            return selection;
        }
        // No unit in the category has this name. The message gives the table's UTF-8 spelling and
        // the category name as the database holds it.
        ADD_FAILURE() << "no unit " << named.unit << " in " << category->name;
        return selection;
    }

    // The component category of a compound category's combined unit.
    int32_t ComponentId(int32_t categoryId, Named combined, bool first) {
        // Looks up the compound category again so FindUnit can search its units for the combined
        // unit that Select picks out.
        const CategoryNode* category = FindCategory(db, categoryId);
        // Select resolves the table's name to an id, and FindUnit turns that id back into the unit
        // node, which carries the names of its two component categories.
        const UnitNode* unit = FindUnit(category, Select(categoryId, combined).unit);
        // When the combined unit is missing, Select has already failed the case. The -1 returned
        // here then makes the component Select calls return empty selections.
        if (unit == nullptr) return -1;
        // The combined unit stores its component categories by name, not by id. They are resolved
        // against the same database, so a stale or misspelt name comes back negative and fails the
        // component lookup.
        return FindCategoryIdByName(db, first ? unit->firstCategoryName : unit->secondCategoryName);
    }

    // The factory database as read in SetUp. It is shared by every lookup and conversion in one
    // test and only read after loading.
    UnitDatabase db;
};

::testing::AssertionResult Close(double got, double expected) {
    // The comparison is relative, so large and small results get the same number of significant
    // digits. A light-year of 9.46e15 m may be off by about 9.5e3 m, while a dalton of 1.66e-27 kg
    // gets a correspondingly tiny band. An expectation of exactly zero would pass only on exact
    // equality, and no case uses one.
    if (std::fabs(got - expected) <= kTolerance * std::fabs(expected)) {
        return ::testing::AssertionSuccess();
    }
    // The message gives the relative error as well as both values. A figure near 1e-12 points to
    // rounding, while one near 1e-3 or larger points to a wrong factor in the database.
    return ::testing::AssertionFailure()
           << "got " << got << ", expected " << expected << " (relative error "
           << std::fabs(got - expected) / std::fabs(expected) << ")";
}

// One conversion between two units of the same category, with no component rows. It fits basic
// categories and plain units of compound ones.
struct SimpleCase {
    // The category's display name, in UTF-8. CategoryId converts it and looks it up once per case.
    const char* category;
    // The amount in the input unit. Many cases choose it so the expectation is a round number: 72
    // points make 1 inch, and 760 torr make 1 atmosphere.
    double value;
    // The unit converted from, with an optional variant. Cases such as "gigatonne (Gt)" test the
    // variant factor against its unit.
    Named from;
    // The unit converted to. Both sides of a case may be variants of one unit, as with femtometre
    // to picometre, which checks variants against each other.
    Named to;
    // The expected result in the output unit. It comes from exact definitions or the constants
    // above, not from the database, so it checks the stored factors independently.
    double expected;
};

// clang-format off
const SimpleCase kSimpleCases[] = {
    // Length: the international yard and foot, the US survey foot kept apart.
    {"Length", 1, {"mile (mi)"}, {"metre (m)"}, 1609.344},
    {"Length", 1, {"mile (mi)"}, {"metre (m)", "kilometre (km)"}, 1.609344},
    {"Length", 1, {"inch (in)"}, {"metre (m)", "centimetre (cm)"}, 2.54},
    {"Length", 1, {"foot (ft)"}, {"metre (m)"}, 0.3048},
    {"Length", 1, {"yard (yd)"}, {"foot (ft)"}, 3},
    {"Length", 1, {"mile (mi)"}, {"yard (yd)"}, 1760},
    {"Length", 1, {"mile (mi)"}, {"foot (ft)"}, 5280},
    {"Length", 1, {"metre (m)"}, {"inch (in)"}, 1 / kInch},
    {"Length", 1, {"nautical mile (NM)"}, {"metre (m)"}, 1852},
    {"Length", 1, {"nautical mile (NM)"}, {"mile (mi)"}, 1852 / kMile},
    {"Length", 1, {"US survey foot (ft US)"}, {"metre (m)"}, 1200.0 / 3937.0},
    {"Length", 1, {"US survey foot (ft US)"}, {"foot (ft)"}, 1200.0 / 3937.0 / kFoot},
    {"Length", 1, {"US survey mile (mi US)"}, {"metre (m)"}, 5280 * 1200.0 / 3937.0},
    {"Length", 1, {"chain (ch)"}, {"yard (yd)"}, 22},
    {"Length", 1, {"furlong (fur)"}, {"chain (ch)"}, 10},
    {"Length", 1, {"rod (rd)"}, {"foot (ft)"}, 16.5},
    {"Length", 1, {"fathom (ftm)"}, {"foot (ft)"}, 6},
    {"Length", 1, {"mil (mil)"}, {"metre (m)", "micrometre (µm)"}, 25.4},
    {"Length", 72, {"point (pt)"}, {"inch (in)"}, 1},
    {"Length", 1, {"pica (p)"}, {"point (pt)"}, 12},
    {"Length", 1, {"ångström (Å)"}, {"metre (m)", "nanometre (nm)"}, 0.1},
    {"Length", 1, {"astronomical unit (au)"}, {"metre (m)", "kilometre (km)"}, 149597870.7},
    {"Length", 1, {"light-year (ly)"}, {"metre (m)"}, 9460730472580800.0},
    {"Length", 1, {"light-year (ly)"}, {"astronomical unit (au)"}, 9460730472580800.0 / 149597870700.0},
    {"Length", 1, {"parsec (pc)"}, {"astronomical unit (au)"}, 648000 / kPi},
    {"Length", 1, {"parsec (pc)"}, {"light-year (ly)"}, 648000 / kPi * 149597870700.0 / 9460730472580800.0},
    {"Length", 1, {"metre (m)", "femtometre (fm)"}, {"metre (m)", "picometre (pm)"}, 0.001},
    // Area
    {"Area", 1, {"acre (ac)"}, {"square metre (m²)"}, 4046.8564224},
    {"Area", 1, {"acre (ac)"}, {"square yard (yd²)"}, 4840},
    {"Area", 1, {"square mile (mi²)"}, {"acre (ac)"}, 640},
    {"Area", 1, {"hectare (ha)"}, {"acre (ac)"}, 10000 / 4046.8564224},
    {"Area", 1, {"square mile (mi²)"}, {"square metre (m²)", "square kilometre (km²)"}, kMile * kMile / 1e6},
    {"Area", 1, {"square foot (ft²)"}, {"square inch (in²)"}, 144},
    {"Area", 1, {"square metre (m²)"}, {"square foot (ft²)"}, 1 / (kFoot * kFoot)},
    {"Area", 1, {"US survey acre (ac US)"}, {"square metre (m²)"}, 43560 * (1200.0 / 3937.0) * (1200.0 / 3937.0)},
    {"Area", 1, {"hectare (ha)"}, {"are (a)"}, 100},
    {"Area", 1, {"barn (b)"}, {"square metre (m²)", "square centimetre (cm²)"}, 1e-24},
    {"Area", 1, {"circular mil (cmil)"}, {"square metre (m²)"}, kPi / 4 * 2.54e-5 * 2.54e-5},
    // Volume: US liquid, US dry and imperial measures apart.
    {"Volume", 1, {"US gallon (gal US)"}, {"litre (L)"}, kUsGallon},
    {"Volume", 1, {"US gallon (gal US)"}, {"cubic inch (in³)"}, 231},
    {"Volume", 1, {"imperial gallon (gal imp)"}, {"litre (L)"}, kImperialGallon},
    {"Volume", 1, {"imperial gallon (gal imp)"}, {"US gallon (gal US)"}, kImperialGallon / kUsGallon},
    {"Volume", 1, {"US fluid ounce (fl oz US)"}, {"litre (L)", "millilitre (mL)"}, 29.5735295625},
    {"Volume", 1, {"imperial fluid ounce (fl oz imp)"}, {"litre (L)", "millilitre (mL)"}, 28.4130625},
    {"Volume", 1, {"US pint (pt US)"}, {"US fluid ounce (fl oz US)"}, 16},
    {"Volume", 1, {"imperial pint (pt imp)"}, {"imperial fluid ounce (fl oz imp)"}, 20},
    {"Volume", 1, {"US pint (pt US)"}, {"imperial pint (pt imp)"}, kUsGallon / 8 / (kImperialGallon / 8)},
    {"Volume", 1, {"US cup (cup US)"}, {"litre (L)", "millilitre (mL)"}, 236.5882365},
    {"Volume", 1, {"US tablespoon (tbsp US)"}, {"US teaspoon (tsp US)"}, 3},
    {"Volume", 1, {"US quart (qt US)"}, {"US cup (cup US)"}, 4},
    {"Volume", 1, {"oil barrel (bbl)"}, {"US gallon (gal US)"}, 42},
    {"Volume", 1, {"oil barrel (bbl)"}, {"litre (L)"}, 158.987294928},
    {"Volume", 1, {"US bushel (bu US)"}, {"cubic inch (in³)"}, 2150.42},
    {"Volume", 1, {"US bushel (bu US)"}, {"US dry gallon (gal US dry)"}, 8},
    {"Volume", 1, {"US dry pint (pt US dry)"}, {"litre (L)"}, 0.5506104713575},
    {"Volume", 1, {"imperial bushel (bu imp)"}, {"litre (L)"}, 36.36872},
    {"Volume", 1, {"cubic foot (ft³)"}, {"litre (L)"}, 28.316846592},
    {"Volume", 1, {"cubic inch (in³)"}, {"cubic metre (m³)", "cubic centimetre (cm³)"}, 16.387064},
    {"Volume", 1, {"cubic yard (yd³)"}, {"cubic foot (ft³)"}, 27},
    {"Volume", 1, {"acre-foot (ac·ft)"}, {"cubic metre (m³)"}, 1233.48183754752},
    {"Volume", 1, {"cubic metre (m³)", "cubic centimetre (cm³)"}, {"litre (L)", "millilitre (mL)"}, 1},
    {"Volume", 1, {"litre (L)", "hectolitre (hL)"}, {"cubic metre (m³)"}, 0.1},
    {"Volume", 4, {"metric cup (cup)"}, {"litre (L)"}, 1},
    // Mass: the international avoirdupois pound.
    {"Mass", 1, {"pound (lb)"}, {"kilogram (kg)"}, 0.45359237},
    {"Mass", 1, {"kilogram (kg)"}, {"pound (lb)"}, 1 / kPound},
    {"Mass", 1, {"ounce (oz)"}, {"gram (g)"}, 28.349523125},
    {"Mass", 1, {"pound (lb)"}, {"grain (gr)"}, 7000},
    {"Mass", 1, {"grain (gr)"}, {"gram (g)", "milligram (mg)"}, 64.79891},
    {"Mass", 1, {"stone (st)"}, {"pound (lb)"}, 14},
    {"Mass", 1, {"short ton (ton US)"}, {"kilogram (kg)"}, 907.18474},
    {"Mass", 1, {"long ton (ton UK)"}, {"tonne (t)"}, 1.0160469088},
    {"Mass", 1, {"long hundredweight (cwt UK)"}, {"pound (lb)"}, 112},
    {"Mass", 1, {"troy ounce (oz t)"}, {"gram (g)"}, 31.1034768},
    {"Mass", 1, {"troy pound (lb t)"}, {"troy ounce (oz t)"}, 12},
    {"Mass", 1, {"pennyweight (dwt)"}, {"grain (gr)"}, 24},
    {"Mass", 5, {"carat (ct)"}, {"gram (g)"}, 1},
    {"Mass", 1, {"slug (slug)"}, {"kilogram (kg)"}, kPoundForce / kFoot},
    {"Mass", 1, {"dalton (Da)"}, {"kilogram (kg)"}, 1.66053906892e-27},
    {"Mass", 1, {"tonne (t)", "gigatonne (Gt)"}, {"kilogram (kg)"}, 1e12},
    {"Mass", 1, {"gram (g)", "microgram (µg)"}, {"gram (g)", "nanogram (ng)"}, 1000},
    // Time
    {"Time", 1, {"day (d)"}, {"second (s)"}, 86400},
    {"Time", 1, {"week (wk)"}, {"hour (h)"}, 168},
    {"Time", 1, {"Julian year (a)"}, {"day (d)"}, 365.25},
    {"Time", 1, {"Gregorian year (365.2425 d)"}, {"day (d)"}, 365.2425},
    {"Time", 1, {"common year (365 d)"}, {"week (wk)"}, 365.0 / 7},
    {"Time", 12, {"mean Gregorian month (mo)"}, {"Gregorian year (365.2425 d)"}, 1},
    {"Time", 1, {"hour (h)"}, {"second (s)", "millisecond (ms)"}, 3.6e6},
    {"Time", 1, {"second (s)", "microsecond (µs)"}, {"second (s)", "nanosecond (ns)"}, 1000},
    // Temperatures: the exact scale relations (the Celsius-kelvin offset is
    // the engine's own constant and is checked with the engine).
    {"Temperature", 100, {"Celsius(°C)"}, {"Fahrenheit (°F)"}, 212},
    {"Temperature", 212, {"Fahrenheit (°F)"}, {"Celsius(°C)"}, 100},
    {"Temperature", -40, {"Celsius(°C)"}, {"Fahrenheit (°F)"}, -40},
    {"Temperature", 100, {"Celsius(°C)"}, {"Réaumur (°r)"}, 80},
    {"Temperature", 80, {"Réaumur (°r)"}, {"Celsius(°C)"}, 100},
    {"Temperature", 100, {"kelvin (K)"}, {"Rankine (°R)"}, 180},
    {"Temperature", 671.67, {"Rankine (°R)"}, {"kelvin (K)"}, 373.15},
    {"Temperature", 50, {"Fahrenheit (°F)"}, {"Réaumur (°r)"}, 8},
    {"Temperature difference", 1, {"degree Fahrenheit (°F)"}, {"kelvin (K)"}, 5.0 / 9.0},
    {"Temperature difference", 10, {"degree Celsius (°C)"}, {"degree Fahrenheit (°F)"}, 18},
    {"Temperature difference", 1, {"degree Réaumur (°r)"}, {"degree Celsius (°C)"}, 1.25},
    {"Temperature difference", 9, {"degree Rankine (°R)"}, {"kelvin (K)"}, 5},
    // Mechanics
    {"Acceleration", 1, {"standard gravity (gn)"}, {"metre per second squared (m/s²)"}, 9.80665},
    {"Acceleration", 1, {"standard gravity (gn)"}, {"foot per second squared (ft/s²)"}, kGravity / kFoot},
    {"Acceleration", 1, {"gal (Gal)", "milligal (mGal)"}, {"metre per second squared (m/s²)"}, 1e-5},
    {"Force", 1, {"pound-force (lbf)"}, {"newton (N)"}, 4.4482216152605},
    {"Force", 1, {"newton (N)"}, {"pound-force (lbf)"}, 1 / kPoundForce},
    {"Force", 1, {"kilogram-force (kgf)"}, {"newton (N)"}, 9.80665},
    {"Force", 1, {"kip (kip)"}, {"newton (N)", "kilonewton (kN)"}, 4.4482216152605},
    {"Force", 1, {"dyne (dyn)"}, {"newton (N)", "micronewton (µN)"}, 10},
    {"Force", 1, {"poundal (pdl)"}, {"newton (N)"}, 0.138254954376},
    {"Force", 16, {"ounce-force (ozf)"}, {"pound-force (lbf)"}, 1},
    {"Energy", 1, {"calorie (cal)"}, {"joule (J)"}, 4.184},
    {"Energy", 1, {"calorie (cal)", "kilocalorie (kcal th)"}, {"joule (J)", "kilojoule (kJ)"}, 4.184},
    {"Energy", 1, {"IT calorie (cal IT)"}, {"joule (J)"}, 4.1868},
    {"Energy", 1, {"British thermal unit (Btu)"}, {"joule (J)"}, 1055.05585262},
    {"Energy", 1, {"British thermal unit (Btu)"}, {"IT calorie (cal IT)"}, kBtu / 4.1868},
    {"Energy", 1, {"watt hour (Wh)", "kilowatt hour (kWh)"}, {"joule (J)", "megajoule (MJ)"}, 3.6},
    {"Energy", 1, {"watt hour (Wh)", "kilowatt hour (kWh)"}, {"British thermal unit (Btu)"}, 3.6e6 / kBtu},
    {"Energy", 1, {"electronvolt (eV)"}, {"joule (J)"}, 1.602176634e-19},
    {"Energy", 1, {"electronvolt (eV)", "megaelectronvolt (MeV)"}, {"joule (J)"}, 1.602176634e-13},
    {"Energy", 1, {"EC therm (thm EC)"}, {"joule (J)", "megajoule (MJ)"}, 105.506},
    {"Energy", 1, {"US therm (thm US)"}, {"joule (J)"}, 105480400},
    {"Energy", 1, {"foot pound-force (ft·lbf)"}, {"joule (J)"}, kFoot * kPoundForce},
    {"Energy", 1, {"erg (erg)"}, {"joule (J)"}, 1e-7},
    {"Energy", 1, {"ton of TNT (t TNT)"}, {"joule (J)", "gigajoule (GJ)"}, 4.184},
    {"Energy", 1, {"ton of TNT (t TNT)", "megaton of TNT (Mt TNT)"}, {"joule (J)"}, 4.184e15},
    {"Energy", 1, {"tonne of oil equivalent (toe)"}, {"IT calorie (cal IT)", "IT kilocalorie (kcal IT)"}, 1e7},
    {"Energy", 1, {"horsepower hour (hp·h)"}, {"foot pound-force (ft·lbf)"}, 1980000},
    {"Energy", 1, {"quad (quad)"}, {"British thermal unit (Btu)"}, 1e15},
    {"Power", 1, {"horsepower (hp)"}, {"watt (W)"}, 550 * kFoot * kPoundForce},
    {"Power", 1, {"horsepower (hp)"}, {"foot pound-force per second (ft·lbf/s)"}, 550},
    {"Power", 1, {"metric horsepower (PS)"}, {"watt (W)"}, 735.49875},
    {"Power", 1, {"electric horsepower (hp E)"}, {"watt (W)"}, 746},
    {"Power", 1, {"watt (W)", "kilowatt (kW)"}, {"horsepower (hp)"}, 1000 / (550 * kFoot * kPoundForce)},
    {"Power", 1, {"British thermal unit per hour (Btu/h)"}, {"watt (W)"}, kBtu / 3600},
    {"Power", 1, {"ton of refrigeration (TR)"}, {"British thermal unit per hour (Btu/h)"}, 12000},
    {"Power", 1, {"IT kilocalorie per hour (kcal IT/h)"}, {"watt (W)"}, 1.163},
    {"Torque", 1, {"pound-force foot (lbf·ft)"}, {"newton metre (N·m)"}, kPoundForce * kFoot},
    {"Torque", 12, {"pound-force inch (lbf·in)"}, {"pound-force foot (lbf·ft)"}, 1},
    {"Torque", 1, {"kilogram-force metre (kgf·m)"}, {"newton metre (N·m)"}, 9.80665},
    {"Torque", 1, {"newton metre (N·m)"}, {"pound-force foot (lbf·ft)"}, 1 / (kPoundForce * kFoot)},
    {"Moment of inertia", 1, {"pound square foot (lb·ft²)"}, {"kilogram square metre (kg·m²)"}, kPound * kFoot * kFoot},
    {"Moment of inertia", 1, {"slug square foot (slug·ft²)"}, {"pound square foot (lb·ft²)"}, kGravity / kFoot},
    {"Dynamic viscosity", 1, {"poise (P)", "centipoise (cP)"}, {"pascal second (Pa·s)", "millipascal second (mPa·s)"}, 1},
    {"Dynamic viscosity", 1, {"reyn (reyn)"}, {"pascal second (Pa·s)"}, kPsi},
    {"Dynamic viscosity", 1, {"pound per foot second (lb/(ft·s))"}, {"pascal second (Pa·s)"}, kPound / kFoot},
    {"Kinematic viscosity", 1, {"stokes (St)", "centistokes (cSt)"}, {"square millimetre per second (mm²/s)"}, 1},
    {"Kinematic viscosity", 1, {"square foot per second (ft²/s)"}, {"stokes (St)"}, kFoot * kFoot * 1e4},
    // Angles and frequencies
    {"Angle", 180, {"degree (°)"}, {"radian (rad)"}, kPi},
    {"Angle", 1, {"turn (tr)"}, {"degree (°)"}, 360},
    {"Angle", 1, {"gradian (gon)"}, {"degree (°)"}, 0.9},
    {"Angle", 1, {"degree (°)"}, {"second of arc (\")"}, 3600},
    {"Angle", 1, {"minute of arc (')"}, {"milliarcsecond (mas)"}, 60000},
    {"Angle", 1, {"NATO mil (mil)"}, {"degree (°)"}, 360.0 / 6400},
    {"Angle", 1, {"radian (rad)", "milliradian (mrad)"}, {"radian (rad)"}, 0.001},
    {"Solid angle", 1, {"spat (sp)"}, {"square degree (deg²)"}, 4 * kPi * (180 / kPi) * (180 / kPi)},
    {"Frequency", 60, {"revolution per minute (rpm)"}, {"hertz (Hz)"}, 1},
    {"Frequency", 1, {"hertz (Hz)", "megahertz (MHz)"}, {"hertz (Hz)", "kilohertz (kHz)"}, 1000},
    {"Frequency", 1, {"hertz (Hz)", "terahertz (THz)"}, {"hertz (Hz)", "gigahertz (GHz)"}, 1000},
    // Data: decimal and binary prefixes
    {"Data storage", 1, {"byte (B)", "kibibyte (KiB)"}, {"byte (B)"}, 1024},
    {"Data storage", 1, {"byte (B)", "mebibyte (MiB)"}, {"byte (B)", "kilobyte (kB)"}, 1048.576},
    {"Data storage", 1, {"byte (B)", "gigabyte (GB)"}, {"byte (B)", "gibibyte (GiB)"}, 1e9 / 1073741824.0},
    {"Data storage", 1, {"byte (B)", "terabyte (TB)"}, {"byte (B)", "tebibyte (TiB)"}, 1e12 / 1099511627776.0},
    {"Data storage", 1, {"byte (B)", "exbibyte (EiB)"}, {"byte (B)"}, 1152921504606846976.0},
    {"Data storage", 1, {"byte (B)"}, {"bit (bit)"}, 8},
    {"Data storage", 1, {"bit (bit)", "megabit (Mbit)"}, {"byte (B)", "kilobyte (kB)"}, 125},
    {"Data storage", 1, {"bit (bit)", "gibibit (Gibit)"}, {"byte (B)", "mebibyte (MiB)"}, 128},
    // Electricity and magnetism
    {"Electric charge", 1, {"ampere hour (Ah)", "milliampere hour (mAh)"}, {"coulomb (C)"}, 3.6},
    {"Electric charge", 1, {"ampere hour (Ah)"}, {"coulomb (C)"}, 3600},
    {"Electric charge", 1, {"elementary charge (e)"}, {"coulomb (C)"}, 1.602176634e-19},
    {"Electric charge", 1, {"statcoulomb (statC)"}, {"coulomb (C)"}, 1 / (10 * kLight)},
    {"Electric charge", 1, {"abcoulomb (abC)"}, {"coulomb (C)"}, 10},
    {"Electric current", 1, {"abampere (abA)"}, {"ampere (A)"}, 10},
    {"Electric current", 1, {"ampere (A)", "microampere (µA)"}, {"ampere (A)", "nanoampere (nA)"}, 1000},
    {"Voltage", 1, {"statvolt (statV)"}, {"volt (V)"}, 299.792458},
    {"Voltage", 1, {"volt (V)", "kilovolt (kV)"}, {"volt (V)", "millivolt (mV)"}, 1e6},
    {"Electric resistance", 1, {"ohm (ohm)", "megohm (Mohm)"}, {"ohm (ohm)", "kilohm (kohm)"}, 1000},
    {"Electric resistance", 1, {"statohm (statohm)"}, {"ohm (ohm)"}, kLight * kLight * 1e-5},
    {"Electric conductance", 1, {"mho (mho)"}, {"siemens (S)", "millisiemens (mS)"}, 1000},
    {"Capacitance", 1, {"farad (F)", "picofarad (pF)"}, {"farad (F)", "nanofarad (nF)"}, 0.001},
    {"Capacitance", 1, {"statfarad (statF)"}, {"farad (F)", "picofarad (pF)"}, 1e12 / (kLight * kLight * 1e-5)},
    {"Inductance", 1, {"abhenry (abH)"}, {"henry (H)", "nanohenry (nH)"}, 1},
    {"Magnetic flux", 1, {"maxwell (Mx)"}, {"weber (Wb)"}, 1e-8},
    {"Magnetic flux density", 1, {"gauss (G)"}, {"tesla (T)", "millitesla (mT)"}, 0.1},
    {"Magnetic flux density", 1, {"gauss (G)", "milligauss (mG)"}, {"tesla (T)", "microtesla (µT)"}, 0.1},
    {"Magnetic field strength", 1, {"oersted (Oe)"}, {"ampere per metre (A/m)"}, 1000 / (4 * kPi)},
    {"Magnetomotive force", 1, {"gilbert (Gi)"}, {"ampere (A)"}, 10 / (4 * kPi)},
    {"Electric field strength", 1, {"statvolt per centimetre (statV/cm)"}, {"volt per metre (V/m)"}, 29979.2458},
    {"Electric field strength", 1, {"volt per inch (V/in)"}, {"volt per metre (V/m)"}, 1 / kInch},
    // Light
    {"Illuminance", 1, {"foot-candle (fc)"}, {"lux (lx)"}, 1 / (kFoot * kFoot)},
    {"Illuminance", 1, {"phot (ph)"}, {"lux (lx)", "kilolux (klx)"}, 10},
    {"Luminance", 1, {"foot-lambert (fL)"}, {"candela per square metre (cd/m²)"}, 1 / (kPi * kFoot * kFoot)},
    {"Luminance", 1, {"lambert (L)"}, {"candela per square metre (cd/m²)"}, 1e4 / kPi},
    {"Luminance", 1, {"stilb (sb)"}, {"nit (nt)"}, 1e4},
    {"Luminous flux", 1, {"candela steradian (cd·sr)"}, {"lumen (lm)", "millilumen (mlm)"}, 1000},
    {"Luminous intensity", 1, {"candela (cd)", "millicandela (mcd)"}, {"candlepower (cp)"}, 0.001},
    // Radiation
    {"Radioactivity", 1, {"curie (Ci)"}, {"becquerel (Bq)", "gigabecquerel (GBq)"}, 37},
    {"Radioactivity", 1, {"curie (Ci)", "microcurie (µCi)"}, {"becquerel (Bq)", "kilobecquerel (kBq)"}, 37},
    {"Radioactivity", 1, {"curie (Ci)", "picocurie (pCi)"}, {"disintegration per minute (dpm)"}, 2.22},
    {"Radioactivity", 1, {"rutherford (Rd)"}, {"becquerel (Bq)", "megabecquerel (MBq)"}, 1},
    {"Absorbed dose", 1, {"rad (rad)"}, {"gray (Gy)", "centigray (cGy)"}, 1},
    {"Absorbed dose", 1, {"erg per gram (erg/g)"}, {"rad (rad)", "millirad (mrad)"}, 10},
    {"Equivalent dose", 1, {"rem (rem)"}, {"sievert (Sv)", "millisievert (mSv)"}, 10},
    {"Equivalent dose", 1, {"rem (rem)", "millirem (mrem)"}, {"sievert (Sv)", "microsievert (µSv)"}, 10},
    {"Radiation exposure", 1, {"roentgen (R)"}, {"coulomb per kilogram (C/kg)"}, 2.58e-4},
    {"Equivalent dose rate", 1, {"millirem per hour (mrem/h)"}, {"microsievert per hour (µSv/h)"}, 10},
    {"Equivalent dose rate", 3600, {"microsievert per hour (µSv/h)"}, {"sievert per second (Sv/s)"}, 1e-6},
    // Chemistry and heat
    {"Amount of substance", 1, {"pound-mole (lb-mol)"}, {"mole (mol)"}, 453.59237},
    {"Catalytic activity", 1, {"enzyme unit (U)"}, {"katal (kat)", "nanokatal (nkat)"}, 1000.0 / 60},
    {"Specific heat capacity", 1, {"Btu per pound °F (Btu/(lb·°F))"}, {"joule per kilogram kelvin (J/(kg·K))"}, kBtu / kPound * 1.8},
    {"Specific heat capacity", 1, {"calorie per gram °C (cal/(g·°C))"}, {"kilojoule per kg kelvin (kJ/(kg·K))"}, 4.184},
    {"Thermal conductivity", 1, {"Btu per hour foot °F (Btu/(h·ft·°F))"}, {"watt per metre kelvin (W/(m·K))"}, kBtu / 3600 / kFoot * 1.8},
    {"Thermal conductivity", 12, {"Btu·in per h ft² °F (Btu·in/(h·ft²·°F))"}, {"Btu per hour foot °F (Btu/(h·ft·°F))"}, 1},
    {"Ratio", 1, {"percent (%)"}, {"part per million (ppm)"}, 10000},
    {"Ratio", 1, {"per mille (‰)"}, {"percent (%)"}, 0.1},
    {"Ratio", 1, {"basis point (bp)"}, {"percent (%)"}, 0.01},
    // Second edition: the rest of the units of NIST SP 811 Appendix B.
    {"Length", 1, {"microinch (µin)"}, {"metre (m)", "nanometre (nm)"}, 25.4},
    {"Length", 1, {"micron (µ)"}, {"metre (m)", "micrometre (µm)"}, 1},
    {"Length", 1, {"fermi (fermi)"}, {"metre (m)", "femtometre (fm)"}, 1},
    {"Length", 1, {"printer's point (pt pr)"}, {"inch (in)"}, 0.013837},
    {"Length", 1, {"printer's pica (p pr)"}, {"printer's point (pt pr)"}, 12},
    {"Length", 72.27, {"TeX point (pt TeX)"}, {"inch (in)"}, 1},
    {"Length", 1, {"US survey chain (ch US)"}, {"US survey foot (ft US)"}, 66},
    {"Length", 1, {"US survey chain (ch US)"}, {"US survey link (li US)"}, 100},
    {"Length", 1, {"US survey rod (rd US)"}, {"metre (m)"}, 16.5 * kSurveyFoot},
    {"Length", 1, {"US survey fathom (ftm US)"}, {"metre (m)"}, 6 * kSurveyFoot},
    {"Length", 80, {"US survey chain (ch US)"}, {"US survey mile (mi US)"}, 1},
    {"Length", 1, {"league (lea)"}, {"mile (mi)"}, 3},
    {"Length", 1, {"Scandinavian mile (mil Sc)"}, {"metre (m)", "kilometre (km)"}, 10},
    {"Area", 1, {"US survey square mile (mi² US)"}, {"US survey acre (ac US)"}, 640},
    {"Area", 1, {"decare (daa)"}, {"are (a)"}, 10},
    {"Volume", 1, {"cubic mile (mi³)"}, {"cubic metre (m³)", "cubic kilometre (km³)"}, kMile * kMile * kMile / 1e9},
    {"Volume", 1, {"register ton (RT)"}, {"cubic foot (ft³)"}, 100},
    {"Volume", 1, {"stere (st)"}, {"litre (L)"}, 1000},
    {"Volume", 1, {"imperial cup (cup imp)"}, {"imperial fluid ounce (fl oz imp)"}, 10},
    {"Volume", 480, {"US minim (min US)"}, {"US fluid ounce (fl oz US)"}, 1},
    {"Volume", 60, {"US minim (min US)"}, {"US fluid dram (fl dr US)"}, 1},
    {"Volume", 480, {"imperial minim (min imp)"}, {"imperial fluid ounce (fl oz imp)"}, 1},
    {"Volume", 1, {"US hogshead (hhd US)"}, {"US gallon (gal US)"}, 63},
    {"Time", 1, {"shake (shake)"}, {"second (s)", "nanosecond (ns)"}, 10},
    {"Time", 1, {"sidereal day (d sid)"}, {"second (s)"}, 86400 / kSiderealRatio},
    {"Time", 1, {"sidereal day (d sid)"}, {"sidereal hour (h sid)"}, 24},
    {"Time", 1, {"sidereal hour (h sid)"}, {"sidereal minute (min sid)"}, 60},
    {"Time", 1, {"sidereal minute (min sid)"}, {"sidereal second (s sid)"}, 60},
    {"Time", 1, {"sidereal year (a sid)"}, {"day (d)"}, 365.256363004},
    {"Time", 1, {"tropical year (a trop)"}, {"day (d)"}, 365.242190402},
    {"Time", 1, {"decade (10 a)"}, {"Julian year (a)"}, 10},
    {"Time", 1, {"century (100 a)"}, {"day (d)"}, 36525},
    {"Time", 1, {"millennium (1000 a)"}, {"decade (10 a)"}, 100},
    {"Mass", 1, {"quintal (q)"}, {"kilogram (kg)"}, 100},
    {"Mass", 1, {"assay ton (AT)"}, {"gram (g)", "milligram (mg)"}, 2000 * 7000 / 480.0},
    {"Mass", 1, {"kgf second² per metre (kgf·s²/m)"}, {"kilogram (kg)"}, kGravity},
    {"Force", 1, {"kilopond (kp)"}, {"kilogram-force (kgf)"}, 1},
    {"Electric current", 1, {"biot (Bi)"}, {"abampere (abA)"}, 1},
    {"Electric charge", 1, {"franklin (Fr)"}, {"statcoulomb (statC)"}, 1},
    {"Electric charge", 1, {"franklin (Fr)"}, {"coulomb (C)"}, 0.1 / kLight},
    {"Electric charge", 1, {"faraday (Fd)"}, {"coulomb (C)"}, 1.602176634e-19 * 6.02214076e23},
    {"Pressure", 1, {"centimetre of mercury (cmHg)"}, {"millimetre of mercury (mmHg)"}, 10},
    {"Pressure", 1, {"foot of mercury (ftHg)"}, {"inch of mercury (inHg)"}, 12},
    {"Pressure", 1, {"foot of mercury (ftHg)"}, {"pascal (Pa)"}, 13595.1 * kGravity * kFoot},
    {"Pressure", 1, {"inHg at 60 °F (inHg 60 °F)"}, {"pascal (Pa)"}, 3376.85},
    {"Pressure", 1, {"inHg at 60 °F (inHg 60 °F)"}, {"mmHg at 60 °F (mmHg 60 °F)"}, 25.4},
    {"Pressure", 1, {"centimetre of water (cmH2O)"}, {"millimetre of water (mmH2O)"}, 10},
    {"Pressure", 1, {"foot of water (ftH2O)"}, {"inch of water (inH2O)"}, 12},
    {"Pressure", 1, {"foot of water (ftH2O)"}, {"pascal (Pa)"}, 1000 * kGravity * kFoot},
    {"Pressure", 1, {"inH2O at 39.2 °F (inH2O 39.2 °F)"}, {"pascal (Pa)"}, 249.082},
    {"Pressure", 1, {"inH2O at 60 °F (inH2O 60 °F)"}, {"pascal (Pa)"}, 248.84},
    {"Pressure", 1, {"ftH2O at 39.2 °F (ftH2O 39.2 °F)"}, {"pascal (Pa)"}, 2988.98},
    {"Pressure", 1, {"gram-force per square cm (gf/cm²)"}, {"pascal (Pa)"}, 98.0665},
    {"Pressure", 1, {"kilogram-force per square metre (kgf/m²)"}, {"millimetre of water (mmH2O)"}, 1},
    {"Pressure", 1, {"kgf per square millimetre (kgf/mm²)"}, {"pascal (Pa)", "megapascal (MPa)"}, 9.80665},
    {"Pressure", 1, {"poundal per square foot (pdl/ft²)"}, {"pascal (Pa)"}, kPound * kFoot / (kFoot * kFoot)},
    {"Energy", 1, {"thermochemical Btu (Btu th)"}, {"calorie (cal)"}, 453.59237 * 5 / 9},
    {"Energy", 1, {"15 °C calorie (cal15)"}, {"joule (J)"}, 4.18580},
    {"Energy", 1, {"20 °C calorie (cal20)"}, {"joule (J)"}, 4.18190},
    {"Energy", 1, {"mean calorie (cal mean)"}, {"joule (J)"}, 4.19002},
    {"Energy", 1, {"foot-poundal (ft·pdl)"}, {"joule (J)"}, kFoot * kPound * kFoot},
    {"Energy", 3600, {"watt second (W·s)"}, {"watt hour (Wh)"}, 1},
    {"Power", 1, {"boiler horsepower (hp S)"}, {"watt (W)"}, 9809.50},
    {"Power", 1, {"water horsepower (hp W)"}, {"watt (W)"}, 746.043},
    {"Power", 1, {"Btu per second (Btu/s)"}, {"British thermal unit per hour (Btu/h)"}, 3600},
    {"Power", 1, {"thermochemical Btu per hour (Btu th/h)"}, {"watt (W)"}, 4.184 * 453.59237 * 5 / 9 / 3600},
    {"Power", 60, {"calorie per minute (cal/min)"}, {"calorie per second (cal/s)"}, 1},
    {"Power", 1, {"calorie per second (cal/s)"}, {"watt (W)"}, 4.184},
    {"Power", 1, {"kilocalorie per second (kcal th/s)"}, {"watt (W)", "kilowatt (kW)"}, 4.184},
    {"Power", 1, {"kilocalorie per minute (kcal th/min)"}, {"calorie per second (cal/s)"}, 1000.0 / 60},
    {"Power", 60, {"foot pound-force per minute (ft·lbf/min)"}, {"foot pound-force per second (ft·lbf/s)"}, 1},
    {"Power", 1, {"foot pound-force per hour (ft·lbf/h)"}, {"watt (W)"}, kFoot * kPoundForce / 3600},
    {"Heat flux density", 1, {"watt per square inch (W/in²)"}, {"watt per square metre (W/m²)"}, 1 / (kInch * kInch)},
    {"Heat flux density", 1000, {"erg per square cm second (erg/(cm²·s))"}, {"watt per square metre (W/m²)"}, 1},
    {"Heat flux density", 1, {"calorie per cm² minute (cal/(cm²·min))"}, {"watt per square centimetre (W/cm²)"}, 4.184 / 60},
    {"Heat flux density", 1, {"Btu per square foot second (Btu/(ft²·s))"}, {"Btu per hour square foot (Btu/(h·ft²))"}, 3600},
    {"Flow rate", 24, {"US gallon per day (gal US/d)"}, {"US gallon per hour (gal US/h)"}, 1},
    {"Flow rate", 60, {"cubic foot per hour (ft³/h)"}, {"cubic foot per minute (ft³/min)"}, 1},
    {"Flow rate", 1, {"cubic inch per minute (in³/min)"}, {"litre per minute (L/min)"}, 0.016387064},
    {"Flow rate", 1, {"cubic yard per minute (yd³/min)"}, {"cubic foot per minute (ft³/min)"}, 27},
    {"Mass flow rate", 1, {"short ton per hour (ton US/h)"}, {"pound per hour (lb/h)"}, 2000},
    {"Density", 1, {"ounce per cubic inch (oz/in³)"}, {"pound per cubic inch (lb/in³)"}, 1.0 / 16},
    {"Density", 1, {"pound per cubic yard (lb/yd³)"}, {"pound per cubic foot (lb/ft³)"}, 1.0 / 27},
    {"Density", 1, {"short ton per cubic yard (ton US/yd³)"}, {"pound per cubic yard (lb/yd³)"}, 2000},
    {"Density", 1, {"long ton per cubic yard (ton UK/yd³)"}, {"kilogram per cubic metre (kg/m³)"}, 2240 * kPound / (0.9144 * 0.9144 * 0.9144)},
    {"Density", 16, {"ounce per US gallon (oz/gal US)"}, {"pound per US gallon (lb/gal US)"}, 1},
    {"Density", 1, {"ounce per imperial gallon (oz/gal imp)"}, {"kilogram per cubic metre (kg/m³)"}, kPound / 16 / (kImperialGallon / 1000)},
    {"Density", 7000, {"grain per US gallon (gr/gal US)"}, {"pound per US gallon (lb/gal US)"}, 1},
    {"Dynamic viscosity", 3600, {"pound per foot hour (lb/(ft·h))"}, {"pound per foot second (lb/(ft·s))"}, 1},
    {"Dynamic viscosity", 1, {"slug per foot second (slug/(ft·s))"}, {"pound-force second per ft² (lbf·s/ft²)"}, 1},
    {"Dynamic viscosity", 1, {"poundal second per ft² (pdl·s/ft²)"}, {"pascal second (Pa·s)"}, kPound / kFoot},
    {"Kinematic viscosity", 3600, {"square foot per hour (ft²/h)"}, {"square foot per second (ft²/s)"}, 1},
    {"Specific energy", 1, {"calorie per gram (cal/g)"}, {"joule per kilogram (J/kg)"}, 4184},
    {"Specific energy", 1, {"thermochemical Btu per pound (Btu th/lb)"}, {"joule per kilogram (J/kg)"}, 4184.0 * 5 / 9},
    {"Specific heat capacity", 1, {"IT calorie per gram °C (cal IT/(g·°C))"}, {"joule per kilogram kelvin (J/(kg·K))"}, 4186.8},
    {"Magnetic flux density", 1, {"gamma (gamma)"}, {"tesla (T)", "nanotesla (nT)"}, 1},
    {"Magnetic flux", 1, {"unit pole (up)"}, {"maxwell (Mx)"}, 4 * kPi},
    {"Electric field strength", 1, {"volt per mil (V/mil)"}, {"volt per inch (V/in)"}, 1000},
    {"Electric field strength", 1, {"kilovolt per millimetre (kV/mm)"}, {"kilovolt per centimetre (kV/cm)"}, 10},
    {"Absorbed dose", 1, {"gray (Gy)", "kilogray (kGy)"}, {"rad (rad)"}, 100000},
    {"Torque", 1000, {"gram-force centimetre (gf·cm)"}, {"kilogram-force centimetre (kgf·cm)"}, 1},
    {"Energy", 1, {"Btu at 39 °F (Btu 39 °F)"}, {"joule (J)"}, 1059.67},
    {"Energy", 1, {"Btu at 59 °F (Btu 59 °F)"}, {"joule (J)"}, 1054.804},
    {"Energy", 100000, {"Btu at 59 °F (Btu 59 °F)"}, {"US therm (thm US)"}, 1},
    {"Energy", 1, {"Btu at 60 °F (Btu 60 °F)"}, {"joule (J)"}, 1054.68},
    {"Energy", 1, {"mean Btu (Btu mean)"}, {"joule (J)"}, 1055.87},
    {"Power", 60, {"thermochemical Btu per min (Btu th/min)"}, {"thermochemical Btu per second (Btu th/s)"}, 1},
    {"Power", 1, {"thermochemical Btu per second (Btu th/s)"}, {"calorie per second (cal/s)"}, 453.59237 * 5 / 9},
    {"Power", 1, {"UK horsepower (hp UK)"}, {"horsepower (hp)"}, 1},
    {"Thermal conductivity", 1, {"Btu th per h ft °F (Btu th/(h·ft·°F))"}, {"watt per metre kelvin (W/(m·K))"}, kBtuTh / 3600 / kFoot * 1.8},
    {"Thermal conductivity", 12, {"Btu th·in per h·ft²·°F"}, {"Btu th per h ft °F (Btu th/(h·ft·°F))"}, 1},
    {"Thermal conductivity", 1, {"Btu·in per s ft² °F (Btu·in/(s·ft²·°F))"}, {"Btu·in per h ft² °F (Btu·in/(h·ft²·°F))"}, 3600},
    {"Thermal conductivity", 1, {"Btu th·in per s·ft²·°F"}, {"Btu th·in per h·ft²·°F"}, 3600},
    {"Heat flux density", 1, {"Btu th per h ft² (Btu th/(h·ft²))"}, {"watt per square metre (W/m²)"}, kBtuTh / 3600 / (kFoot * kFoot)},
    {"Heat flux density", 1, {"Btu th per min ft² (Btu th/(min·ft²))"}, {"Btu th per h ft² (Btu th/(h·ft²))"}, 60},
    {"Heat flux density", 1, {"Btu th per s ft² (Btu th/(s·ft²))"}, {"Btu th per min ft² (Btu th/(min·ft²))"}, 60},
    {"Heat flux density", 1, {"Btu th per s in² (Btu th/(s·in²))"}, {"Btu th per s ft² (Btu th/(s·ft²))"}, 144},
    {"Heat transfer coefficient (U-value)", 1, {"Btu th per h ft² °F (Btu th/(h·ft²·°F))"}, {"watt per square metre kelvin (W/(m²·K))"}, kBtuTh / 3600 / (kFoot * kFoot) * 1.8},
    {"Heat transfer coefficient (U-value)", 1, {"Btu per s ft² °F (Btu/(s·ft²·°F))"}, {"Btu per h ft² °F (Btu/(h·ft²·°F))"}, 3600},
    {"Heat transfer coefficient (U-value)", 1, {"Btu th per s ft² °F (Btu th/(s·ft²·°F))"}, {"Btu th per h ft² °F (Btu th/(h·ft²·°F))"}, 3600},
    {"Thermal insulance (R-value)", 1, {"R-value, Btu th (ft²·h·°F/Btu th)"}, {"US R-value (ft²·h·°F/Btu)"}, kBtu / kBtuTh},
    {"Specific heat capacity", 1, {"Btu th per pound °F (Btu th/(lb·°F))"}, {"calorie per gram °C (cal/(g·°C))"}, 1},
    {"Specific heat capacity", 1, {"Btu per pound °R (Btu/(lb·°R))"}, {"Btu per pound °F (Btu/(lb·°F))"}, 1},
    {"Area", 1, {"darcy (D)"}, {"square metre (m²)", "square micrometre (µm²)"}, 1 / 1.01325},
    {"Speed", 1, {"mile per second (mi/s)"}, {"mile per minute (mi/min)"}, 60},
    {"Speed", 1, {"mile per minute (mi/min)"}, {"mile per hour (mph)"}, 60},
    {"Speed", 3600, {"foot per hour (ft/h)"}, {"foot per second (ft/s)"}, 1},
    {"Pressure", 1, {"inHg at 32 °F (inHg 32 °F)"}, {"pascal (Pa)"}, 3386.38},
    {"Pressure", 1, {"cmHg at 0 °C (cmHg 0 °C)"}, {"pascal (Pa)"}, 1333.22},
    {"Pressure", 1, {"cmH2O at 4 °C (cmH2O 4 °C)"}, {"pascal (Pa)"}, 98.0638},
    {"Acceleration", 1, {"pound-force per pound (lbf/lb)"}, {"standard gravity (gn)"}, 1},
    {"Area density", 1, {"pound per square inch (lb/in²)"}, {"pound per square foot (lb/ft²)"}, 144},
    // Second edition: the new categories.
    {"Electrical resistivity", 1, {"ohm centimetre (ohm·cm)"}, {"ohm metre (ohm·m)"}, 0.01},
    {"Electrical resistivity", 1, {"microohm centimetre (µohm·cm)"}, {"ohm square mm per metre (ohm·mm²/m)"}, 0.01},
    {"Electrical resistivity", 1, {"ohm inch (ohm·in)"}, {"ohm centimetre (ohm·cm)"}, 2.54},
    {"Electrical resistivity", 1, {"ohm circular mil per foot (ohm·cmil/ft)"}, {"ohm metre (ohm·m)"}, kPi / 4 * 2.54e-5 * 2.54e-5 / kFoot},
    {"Electrical conductivity", 1, {"millisiemens per centimetre (mS/cm)"}, {"microsiemens per centimetre (µS/cm)"}, 1000},
    {"Electrical conductivity", 1, {"siemens per centimetre (S/cm)"}, {"siemens per metre (S/m)"}, 100},
    {"Electrical conductivity", 100, {"percent IACS (% IACS)"}, {"megasiemens per metre (MS/m)"}, 58},
    {"Heat transfer coefficient (U-value)", 1, {"Btu per h ft² °F (Btu/(h·ft²·°F))"}, {"watt per square metre kelvin (W/(m²·K))"}, kBtu / 3600 / (kFoot * kFoot) * 1.8},
    {"Heat transfer coefficient (U-value)", 1, {"IT kcal per h·m²·°C (kcal IT/(h·m²·°C))"}, {"watt per square metre kelvin (W/(m²·K))"}, 1.163},
    {"Heat transfer coefficient (U-value)", 1, {"calorie per s cm² °C (cal/(s·cm²·°C))"}, {"watt per square metre kelvin (W/(m²·K))"}, 41840},
    {"Thermal insulance (R-value)", 1, {"US R-value (ft²·h·°F/Btu)"}, {"square metre kelvin per watt (m²·K/W)"}, kFoot * kFoot * 3600 / kBtu / 1.8},
    {"Thermal insulance (R-value)", 1, {"m² hour °C per IT kcal (h·m²·°C/kcal IT)"}, {"square metre kelvin per watt (m²·K/W)"}, 1 / 1.163},
    {"Thermal insulance (R-value)", 1, {"clo (clo)"}, {"tog (tog)"}, 1.55},
    {"Heat capacity and entropy", 1, {"Btu per degree Fahrenheit (Btu/°F)"}, {"joule per kelvin (J/K)"}, kBtu * 1.8},
    {"Heat capacity and entropy", 1, {"Btu per degree Rankine (Btu/°R)"}, {"Btu per degree Fahrenheit (Btu/°F)"}, 1},
    {"Heat capacity and entropy", 1, {"kilocalorie per kelvin (kcal th/K)"}, {"calorie per kelvin (cal/K)"}, 1000},
    {"Heat capacity and entropy", 1, {"calorie per kelvin (cal/K)"}, {"erg per kelvin (erg/K)"}, 4.184e7},
    {"Heat capacity and entropy", 1, {"kilojoule per kelvin (kJ/K)"}, {"joule per kelvin (J/K)"}, 1000},
    {"Energy density", 1, {"watt hour per litre (Wh/L)"}, {"kilowatt hour per cubic metre (kWh/m³)"}, 1},
    {"Energy density", 1, {"kilowatt hour per litre (kWh/L)"}, {"megajoule per litre (MJ/L)"}, 3.6},
    {"Energy density", 1, {"megajoule per cubic metre (MJ/m³)"}, {"joule per litre (J/L)"}, 1000},
    {"Energy density", 1, {"Btu per cubic foot (Btu/ft³)"}, {"kilojoule per cubic metre (kJ/m³)"}, kBtu / 28.316846592},
    {"Energy density", 1, {"Btu per US gallon (Btu/gal US)"}, {"joule per cubic metre (J/m³)"}, kBtu / (kUsGallon / 1000)},
    {"Energy density", 1, {"IT kilocalorie per m³ (kcal IT/m³)"}, {"joule per cubic metre (J/m³)"}, 4186.8},
    {"Energy density", 1, {"erg per cubic centimetre (erg/cm³)"}, {"joule per cubic metre (J/m³)"}, 0.1},
    {"Absorbed dose rate", 1, {"gray per minute (Gy/min)"}, {"gray per hour (Gy/h)"}, 60},
    {"Absorbed dose rate", 1, {"kilogray per hour (kGy/h)"}, {"gray per second (Gy/s)"}, 1000.0 / 3600},
    {"Absorbed dose rate", 1, {"rad per hour (rad/h)"}, {"milligray per hour (mGy/h)"}, 10},
    {"Absorbed dose rate", 1, {"millirad per hour (mrad/h)"}, {"microgray per hour (µGy/h)"}, 10},
    {"Absorbed dose rate", 1, {"rad per second (rad/s)"}, {"gray per second (Gy/s)"}, 0.01},
    {"Current density", 1, {"ampere per square millimetre (A/mm²)"}, {"ampere per square centimetre (A/cm²)"}, 100},
    {"Current density", 1, {"milliampere per square cm (mA/cm²)"}, {"ampere per square metre (A/m²)"}, 10},
    {"Current density", 1, {"ampere per square inch (A/in²)"}, {"ampere per square foot (A/ft²)"}, 144},
    {"Current density", 1, {"ampere per square foot (A/ft²)"}, {"ampere per square metre (A/m²)"}, 1 / (kFoot * kFoot)},
    {"Angular acceleration", 1, {"revolution per second squared (rev/s²)"}, {"degree per second squared (°/s²)"}, 360},
    {"Angular acceleration", 1, {"rpm per second (rpm/s)"}, {"radian per second squared (rad/s²)"}, kPi / 30},
    {"Angular acceleration", 3600, {"revolution per minute squared (rev/min²)"}, {"revolution per second squared (rev/s²)"}, 1},
    {"Momentum and impulse", 1, {"newton second (N·s)"}, {"dyne second (dyn·s)"}, 1e5},
    {"Momentum and impulse", 1, {"pound-force second (lbf·s)"}, {"kilogram metre per second (kg·m/s)"}, kPoundForce},
    {"Momentum and impulse", 1, {"slug foot per second (slug·ft/s)"}, {"pound-force second (lbf·s)"}, 1},
    {"Momentum and impulse", 1, {"poundal second (pdl·s)"}, {"pound foot per second (lb·ft/s)"}, 1},
    {"Momentum and impulse", 1, {"pound foot per second (lb·ft/s)"}, {"gram centimetre per second (g·cm/s)"}, kPound * kFoot * 1e5},
    {"Momentum and impulse", 1, {"kilogram-force second (kgf·s)"}, {"newton second (N·s)"}, kGravity},
    {"Wavenumber", 1, {"kayser (K)"}, {"reciprocal centimetre (1/cm)"}, 1},
    {"Wavenumber", 1, {"reciprocal nanometre (1/nm)"}, {"reciprocal micrometre (1/µm)"}, 1000},
    {"Wavenumber", 1, {"reciprocal ångström (1/Å)"}, {"reciprocal millimetre (1/mm)"}, 1e7},
    {"Wavenumber", 1, {"reciprocal inch (1/in)"}, {"reciprocal metre (1/m)"}, 1 / kInch},
    {"Electric dipole moment", 1, {"debye (D)"}, {"coulomb metre (C·m)"}, 1e-21 / kLight},
    {"Electric dipole moment", 1, {"statcoulomb centimetre (statC·cm)"}, {"debye (D)"}, 1e18},
    {"Electric dipole moment", 1, {"abcoulomb centimetre (abC·cm)"}, {"coulomb metre (C·m)"}, 0.1},
    {"Electric dipole moment", 1, {"elementary charge ångström (e·Å)"}, {"debye (D)"}, 1.602176634e-29 * kLight * 1e21},
    {"Count", 1, {"gross (gr)"}, {"dozen (doz)"}, 12},
    {"Count", 1, {"great gross (1728)"}, {"gross (gr)"}, 12},
    {"Count", 1, {"score (20)"}, {"pair (pr)"}, 10},
    {"Count", 2, {"half dozen (½ doz)"}, {"dozen (doz)"}, 1},
    {"Count", 1, {"baker's dozen (13)"}, {"each (ea)"}, 13},
    {"Count", 1, {"ream (500)"}, {"each (ea)"}, 500},
    {"Thermal resistance", 1, {"degree Celsius per watt (°C/W)"}, {"kelvin per watt (K/W)"}, 1},
    {"Thermal resistance", 1, {"°F hour per Btu (°F·h/Btu)"}, {"kelvin per watt (K/W)"}, 3600 / kBtu / 1.8},
    {"Thermal resistance", 1, {"°F hour per Btu th (°F·h/Btu th)"}, {"°F hour per Btu (°F·h/Btu)"}, kBtu / kBtuTh},
    {"Thermal resistance", 3600, {"°F second per Btu (°F·s/Btu)"}, {"°F hour per Btu (°F·h/Btu)"}, 1},
    {"Thermal resistance", 3600, {"°F second per Btu th (°F·s/Btu th)"}, {"°F hour per Btu th (°F·h/Btu th)"}, 1},
    {"Thermal resistivity", 1, {"°F h ft² per Btu in (°F·h·ft²/(Btu·in))"}, {"metre kelvin per watt (m·K/W)"}, 3600 * kFoot * kFoot / (kBtu * kInch * 1.8)},
    {"Thermal resistivity", 1, {"°F·h·ft² per Btu th·in"}, {"°F h ft² per Btu in (°F·h·ft²/(Btu·in))"}, kBtu / kBtuTh},
    {"Thermal resistivity", 1, {"metre kelvin per watt (m·K/W)"}, {"centimetre kelvin per watt (cm·K/W)"}, 100},
    {"Radiant exposure (energy per area)", 1, {"langley (Ly)"}, {"joule per square centimetre (J/cm²)"}, 4.184},
    {"Radiant exposure (energy per area)", 1, {"kilowatt hour per square metre (kWh/m²)"}, {"megajoule per square metre (MJ/m²)"}, 3.6},
    {"Radiant exposure (energy per area)", 1, {"watt hour per square metre (Wh/m²)"}, {"kilojoule per square metre (kJ/m²)"}, 3.6},
    {"Radiant exposure (energy per area)", 1, {"millijoule per square cm (mJ/cm²)"}, {"erg per square centimetre (erg/cm²)"}, 1e4},
    {"Radiant exposure (energy per area)", 1, {"Btu per square foot (Btu/ft²)"}, {"joule per square metre (J/m²)"}, kBtu / (kFoot * kFoot)},
    {"Specific fuel consumption", 1, {"pound per horsepower hour (lb/(hp·h))"}, {"gram per kilowatt hour (g/kWh)"}, 453.59237 / (550 * kFoot * kPoundForce / 1000)},
    {"Specific fuel consumption", 1, {"kilogram per kilowatt hour (kg/kWh)"}, {"gram per kilowatt hour (g/kWh)"}, 1000},
    {"Specific fuel consumption", 1, {"gram per kilowatt hour (g/kWh)"}, {"gram per megajoule (g/MJ)"}, 1 / 3.6},
    {"Specific fuel consumption", 1, {"gram per metric hp hour (g/(PS·h))"}, {"gram per kilowatt hour (g/kWh)"}, 1000 / 735.49875},
    // Second edition: the prefixes beyond exa and exbi.
    {"Data storage", 1, {"byte (B)", "zettabyte (ZB)"}, {"byte (B)", "exabyte (EB)"}, 1000},
    {"Data storage", 1, {"byte (B)", "yottabyte (YB)"}, {"byte (B)", "terabyte (TB)"}, 1e12},
    {"Data storage", 1, {"byte (B)", "quettabyte (QB)"}, {"byte (B)", "ronnabyte (RB)"}, 1000},
    {"Data storage", 1, {"byte (B)", "ronnabyte (RB)"}, {"byte (B)", "yottabyte (YB)"}, 1000},
    {"Data storage", 1, {"byte (B)", "yobibyte (YiB)"}, {"byte (B)", "zebibyte (ZiB)"}, 1024},
    {"Data storage", 1, {"byte (B)", "zebibyte (ZiB)"}, {"byte (B)", "exbibyte (EiB)"}, 1024},
    {"Data storage", 1, {"byte (B)", "yobibyte (YiB)"}, {"byte (B)", "yottabyte (YB)"}, 1.208925819614629174706176},
    {"Data storage", 8, {"bit (bit)", "petabit (Pbit)"}, {"byte (B)", "petabyte (PB)"}, 1},
    {"Data storage", 1, {"bit (bit)", "exabit (Ebit)"}, {"bit (bit)", "petabit (Pbit)"}, 1000},
    {"Data storage", 1, {"bit (bit)", "quettabit (Qbit)"}, {"bit (bit)", "zettabit (Zbit)"}, 1e9},
    {"Data storage", 8, {"bit (bit)", "yottabit (Ybit)"}, {"byte (B)", "yottabyte (YB)"}, 1},
    {"Data storage", 1, {"bit (bit)", "ronnabit (Rbit)"}, {"bit (bit)", "yottabit (Ybit)"}, 1000},
    {"Data storage", 1, {"bit (bit)", "pebibit (Pibit)"}, {"bit (bit)", "tebibit (Tibit)"}, 1024},
    {"Data storage", 8, {"bit (bit)", "exbibit (Eibit)"}, {"byte (B)", "exbibyte (EiB)"}, 1},
    {"Data storage", 1, {"bit (bit)", "yobibit (Yibit)"}, {"bit (bit)", "zebibit (Zibit)"}, 1024},
    {"Data rate", 1, {"byte per second (B/s)", "exabyte per second (EB/s)"}, {"byte per second (B/s)", "petabyte per second (PB/s)"}, 1000},
    {"Data rate", 1, {"byte per second (B/s)", "pebibyte per second (PiB/s)"}, {"byte per second (B/s)", "tebibyte per second (TiB/s)"}, 1024},
    {"Data rate", 1, {"byte per second (B/s)", "tebibyte per second (TiB/s)"}, {"byte per second (B/s)", "gibibyte per second (GiB/s)"}, 1024},
    {"Data rate", 8, {"bit per second (bit/s)", "petabit per second (Pbit/s)"}, {"byte per second (B/s)", "petabyte per second (PB/s)"}, 1},
    {"Data rate", 1, {"bit per second (bit/s)", "gibibit per second (Gibit/s)"}, {"bit per second (bit/s)", "mebibit per second (Mibit/s)"}, 1024},
    {"Data rate", 1, {"bit per second (bit/s)", "mebibit per second (Mibit/s)"}, {"bit per second (bit/s)", "kibibit per second (Kibit/s)"}, 1024},
    {"Data rate", 8, {"bit per second (bit/s)", "kibibit per second (Kibit/s)"}, {"byte per second (B/s)", "kibibyte per second (KiB/s)"}, 1},
    // Plain units of compound categories
    {"Speed", 1, {"mile per hour (mph)"}, {"kilometre per hour (km/h)"}, 1.609344},
    {"Speed", 1, {"knot (kn)"}, {"kilometre per hour (km/h)"}, 1.852},
    {"Speed", 1, {"metre per second (m/s)"}, {"kilometre per hour (km/h)"}, 3.6},
    {"Speed", 1, {"speed of light (c)"}, {"kilometre per second (km/s)"}, 299792.458},
    {"Speed", 1, {"foot per second (ft/s)"}, {"mile per hour (mph)"}, 3600 * kFoot / kMile},
    {"Pressure", 1, {"standard atmosphere (atm)"}, {"pascal (Pa)"}, 101325},
    {"Pressure", 1, {"standard atmosphere (atm)"}, {"pound-force per square inch (psi)"}, 101325 / kPsi},
    {"Pressure", 1, {"standard atmosphere (atm)"}, {"bar (bar)", "millibar (mbar)"}, 1013.25},
    {"Pressure", 1, {"bar (bar)"}, {"pound-force per square inch (psi)"}, 1e5 / kPsi},
    {"Pressure", 1, {"pound-force per square inch (psi)"}, {"pascal (Pa)", "kilopascal (kPa)"}, kPsi / 1000},
    {"Pressure", 760, {"torr (Torr)"}, {"standard atmosphere (atm)"}, 1},
    {"Pressure", 1, {"millimetre of mercury (mmHg)"}, {"pascal (Pa)"}, 133.322387415},
    {"Pressure", 1, {"inch of mercury (inHg)"}, {"millimetre of mercury (mmHg)"}, 25.4},
    {"Pressure", 1, {"technical atmosphere (at)"}, {"pascal (Pa)", "kilopascal (kPa)"}, 98.0665},
    {"Pressure", 1, {"inch of water (inH2O)"}, {"millimetre of water (mmH2O)"}, 25.4},
    {"Pressure", 1, {"kip per square inch (ksi)"}, {"pascal (Pa)", "megapascal (MPa)"}, kPsi / 1000},
    {"Pressure", 1, {"pascal (Pa)", "hectopascal (hPa)"}, {"bar (bar)", "millibar (mbar)"}, 1},
    {"Density", 1, {"gram per cubic centimetre (g/cm³)"}, {"kilogram per cubic metre (kg/m³)"}, 1000},
    {"Density", 1, {"pound per cubic foot (lb/ft³)"}, {"kilogram per cubic metre (kg/m³)"}, kPound / (kFoot * kFoot * kFoot)},
    {"Density", 1, {"pound per US gallon (lb/gal US)"}, {"kilogram per litre (kg/L)"}, kPound / kUsGallon},
    {"Density", 1, {"slug per cubic foot (slug/ft³)"}, {"kilogram per cubic metre (kg/m³)"}, kPoundForce / kFoot / (kFoot * kFoot * kFoot)},
    {"Mass concentration", 1, {"milligram per decilitre (mg/dL)"}, {"milligram per litre (mg/L)"}, 10},
    {"Mass concentration", 1, {"microgram per cubic metre (µg/m³)"}, {"milligram per cubic metre (mg/m³)"}, 0.001},
    {"Molar concentration", 1, {"molar (M)", "micromolar (µM)"}, {"mole per litre (mol/L)", "nanomole per litre (nmol/L)"}, 1000},
    {"Molar concentration", 1, {"mole per litre (mol/L)", "millimole per litre (mmol/L)"}, {"mole per cubic metre (mol/m³)"}, 1},
    {"Flow rate", 1, {"US gallon per minute (gal US/min)"}, {"litre per minute (L/min)"}, kUsGallon},
    {"Flow rate", 1, {"cubic foot per minute (ft³/min)"}, {"litre per second (L/s)"}, 28.316846592 / 60},
    {"Flow rate", 1, {"oil barrel per day (bbl/d)"}, {"cubic metre per day (m³/d)"}, 0.158987294928},
    {"Flow rate", 1, {"million US gallons per day (MGD)"}, {"cubic metre per day (m³/d)"}, 3785.411784},
    {"Mass flow rate", 1, {"tonne per hour (t/h)"}, {"kilogram per second (kg/s)"}, 1 / 3.6},
    {"Mass flow rate", 1, {"pound per hour (lb/h)"}, {"kilogram per hour (kg/h)"}, 0.45359237},
    {"Fuel consumption", 7, {"litre per 100 kilometres (L/100 km)"}, {"US gallon per 100 miles (gal US/100 mi)"}, 7 / kUsGallon * kMile / 1000},
    {"Fuel consumption", 1, {"litre per kilometre (L/km)"}, {"litre per 100 kilometres (L/100 km)"}, 100},
    {"Fuel economy", 1, {"mile per US gallon (mpg US)"}, {"kilometre per litre (km/L)"}, kMile / 1000 / kUsGallon},
    {"Fuel economy", 1, {"mile per imperial gallon (mpg imp)"}, {"mile per US gallon (mpg US)"}, kUsGallon / kImperialGallon},
    {"Data rate", 1, {"bit per second (bit/s)", "megabit per second (Mbit/s)"}, {"byte per second (B/s)", "kilobyte per second (kB/s)"}, 125},
    {"Data rate", 1, {"byte per second (B/s)", "mebibyte per second (MiB/s)"}, {"bit per second (bit/s)", "megabit per second (Mbit/s)"}, 8.388608},
    {"Angular velocity", 1, {"revolution per minute (rpm)"}, {"radian per second (rad/s)"}, kPi / 30},
    {"Angular velocity", 6, {"degree per second (°/s)"}, {"revolution per minute (rpm)"}, 1},
    {"Linear density", 1, {"denier (den)"}, {"tex (tex)"}, 1.0 / 9},
    {"Linear density", 1, {"tex (tex)"}, {"decitex (dtex)"}, 10},
    {"Linear density", 1, {"pound per foot (lb/ft)"}, {"kilogram per metre (kg/m)"}, kPound / kFoot},
    {"Area density", 1, {"tonne per hectare (t/ha)"}, {"kilogram per hectare (kg/ha)"}, 1000},
    {"Area density", 1, {"pound per acre (lb/ac)"}, {"kilogram per hectare (kg/ha)"}, kPound * 1e4 / 4046.8564224},
    {"Area density", 1, {"ounce per square yard (oz/yd²)"}, {"gram per square metre (g/m²)"}, kPound / 16 * 1000 / (0.9144 * 0.9144)},
    {"Heat flux density", 1, {"Btu per hour square foot (Btu/(h·ft²))"}, {"watt per square metre (W/m²)"}, kBtu / 3600 / (kFoot * kFoot)},
    {"Specific energy", 1, {"Btu per pound (Btu/lb)"}, {"joule per kilogram (J/kg)", "kilojoule per kilogram (kJ/kg)"}, 2.326},
    {"Specific energy", 1, {"kilocalorie per 100 g (kcal th/100 g)"}, {"kilojoule per 100 grams (kJ/100 g)"}, 4.184},
    {"Surface tension", 1, {"dyne per centimetre (dyn/cm)"}, {"millinewton per metre (mN/m)"}, 1},
    {"Surface tension", 1, {"pound-force per inch (lbf/in)"}, {"newton per metre (N/m)"}, kPoundForce / kInch},
    {"Specific volume", 1, {"cubic foot per pound (ft³/lb)"}, {"cubic metre per kilogram (m³/kg)"}, 0.028316846592 / kPound},
    {"Specific volume", 1, {"cubic centimetre per gram (cm³/g)"}, {"litre per kilogram (L/kg)"}, 1},
};
// clang-format on

TEST_F(FactoryConversions, KnownConversionsComeOutExact) {
    // An empty or truncated table would let the loop below pass without checking anything. The
    // lower bound makes losing most of the cases a failure of its own.
    EXPECT_GE(std::size(kSimpleCases), 150u);
    // The cases run in order within one test. A failure in one is recorded and the loop continues,
    // so a run reports every wrong conversion at once.
    for (const SimpleCase& c : kSimpleCases) {
        // The trace labels any failure inside this iteration with the case in words. For example
        // "Length: 1.000000 mile (mi) to metre (m) / kilometre (km)", with std::to_string's six
        // decimals on the value.
        SCOPED_TRACE(std::string(c.category) + ": " + std::to_string(c.value) + " " + c.from.unit +
                     (c.from.variant ? std::string(" / ") + c.from.variant : "") + " to " +
                     c.to.unit + (c.to.variant ? std::string(" / ") + c.to.variant : ""));
        // The fields the main window would fill in for a simple conversion. The component
        // selections stay as constructed, because neither side is a combined unit.
        ConversionFields fields;
        // The input and output units are looked up in this one category. The table never pairs
        // units from different categories.
        fields.category = CategoryId(c.category);
        // The selection includes the variant. For example, "metre (m)" with no variant named picks
        // the metre's default variant, the same choice the prefix list makes when the unit is
        // picked.
        fields.input = Select(fields.category, c.from);
        // The output is resolved the same way as the input, so a case can compare two variants of
        // one unit.
        fields.output = Select(fields.category, c.to);
        // The value is the amount in the input unit, taken straight from the table.
        fields.inputValue = c.value;
        // The amounts match the default a plain side gets in the compound table, Row's 1.0. The
        // simple cases and the compound ones are therefore checked under the same amounts.
        fields.inputAmount = 1.0;
        fields.outputAmount = 1.0;
        // A fresh recorder for each case keeps one conversion's messages from being counted
        // against the next.
        Recorder recorder;
        // The same conversion the main window runs, given the recorder's hooks in place of the
        // window's.
        const double result = Convert(db, fields, recorder.Hooks());
        // A correct conversion must also be a quiet one. Any message the engine raises, such as a
        // missing unit or a failed step, fails the case even when the number happens to come out
        // right.
        EXPECT_EQ(recorder.Messages(), 0);
        // The number is checked on its own, so a case can report a message, a wrong value or both.
        EXPECT_TRUE(Close(result, c.expected));
    }
}

// Celsius and kelvin are a fixed offset apart in the engine; the factory
// scales reach it with no factor of their own in the way.
TEST_F(FactoryConversions, TemperatureScalesUseTheEngineOffsetUnscaled) {
    // The fields are set one by one. The amounts are left as ConversionFields constructs them,
    // unlike the table-driven tests.
    ConversionFields fields;
    // This is the absolute scale category, not "Temperature difference", where the offset does not
    // apply.
    fields.category = CategoryId("Temperature");
    // The name is spelt as in the simple table, with no space before the parenthesis.
    fields.input = Select(fields.category, {"Celsius(°C)"});
    // The kelvin is the other end of the engine's fixed offset.
    fields.output = Select(fields.category, {"kelvin (K)"});
    // Zero degrees Celsius isolates the offset: any factor on either scale would multiply zero
    // away. Only the offset can reach the result.
    fields.inputValue = 0;
    Recorder recorder;
    // This uses exact equality, not Close. The result must be exactly the double 273.15, so a
    // scale factor other than exactly 1 on either unit that adds even one ulp of rounding fails
    // here.
    EXPECT_EQ(Convert(db, fields, recorder.Hooks()), 273.15);
    // The engine must raise no message either, as with the table cases.
    EXPECT_EQ(recorder.Messages(), 0);
}

// A compound conversion: the combined (or plain) unit on each side and, for
// a combined unit, its two component rows.
struct Row {
    // The unit on this row. For a first or second row it lives in the component category of the
    // side's combined unit, not in the compound category.
    Named unit;
    double amount = 1.0;  // the second row's amount
};
// One side of a compound conversion. A plain unit of the compound category uses only unit. A
// combined unit also fills first and second, from its two component categories.
struct Side {
    // The unit chosen in the compound category itself, for example "length per volume" or
    // "kilometre per hour (km/h)".
    Named unit;
    // The default leaves first.unit null. The compound test uses that null to tell a plain side
    // from a combined one.
    Named first = {};  // component rows, for a combined unit
    // The second component row and its amount. For "litre per 100 km" the unit is the kilometre
    // variant of the metre and the amount is 100. A plain side keeps Row's default of 1.
    Row second = {};
};
// A compound conversion case. The expected value is written from defining constants, so combined
// and reciprocal rates are checked against arithmetic done outside the engine.
struct CompoundCase {
    // The compound category. Its combined units name the component categories that ComponentId
    // resolves.
    const char* category;
    // The value in the input side's unit. Read per its second row's amount, 7 with an amount of
    // 100 km means 7 litres per 100 km.
    double value;
    // The input side. Its amount is copied into inputAmount, and its component rows fill
    // inputFirst and inputSecond when first.unit is set.
    Side in;
    // The output side, handled the same way through outputAmount, outputFirst and outputSecond.
    Side out;
    // The result in the output side's unit. For "length per volume", 7 L/100 km gives 100 × 1000 ×
    // 3.785411784 / (1609.344 × 7) ≈ 33.60 miles per US gallon.
    double expected;
};

// clang-format off
const CompoundCase kCompoundCases[] = {
    // 7 L/100 km is 33.6 miles per US gallon: the reciprocal rate.
    {"Fuel consumption", 7, {{"volume per length"}, {"litre (L)"}, {{"metre (m)", "kilometre (km)"}, 100}},
     {{"length per volume"}, {"mile (mi)"}, {{"US gallon (gal US)"}, 1}}, 100 * 1000 * kUsGallon / (kMile * 7)},
    {"Fuel consumption", 7, {{"volume per length"}, {"litre (L)"}, {{"metre (m)", "kilometre (km)"}, 100}},
     {{"length per volume"}, {"mile (mi)"}, {{"imperial gallon (gal imp)"}, 1}}, 100 * 1000 * kImperialGallon / (kMile * 7)},
    {"Fuel economy", 30, {{"length per volume"}, {"mile (mi)"}, {{"US gallon (gal US)"}, 1}},
     {{"volume per length"}, {"litre (L)"}, {{"metre (m)", "kilometre (km)"}, 100}}, 100 * 1000 * kUsGallon / (kMile * 30)},
    {"Fuel economy", 30, {{"mile per US gallon (mpg US)"}},
     {{"length per volume"}, {"metre (m)", "kilometre (km)"}, {{"litre (L)"}, 1}}, 30 * kMile / 1000 / kUsGallon},
    {"Fuel consumption", 5, {{"volume per length"}, {"litre (L)"}, {{"metre (m)", "kilometre (km)"}, 100}},
     {{"litre per 100 kilometres (L/100 km)"}}, 5},
    // Miles per gallon and litres per 100 km against the plain units of both
    // categories, each way: a combined unit turned round converts through the
    // reciprocal.
    {"Fuel consumption", 30, {{"length per volume"}, {"mile (mi)"}, {{"US gallon (gal US)"}, 1}},
     {{"litre per 100 kilometres (L/100 km)"}}, 100 * 1000 * kUsGallon / (kMile * 30)},
    {"Fuel consumption", 8, {{"litre per 100 kilometres (L/100 km)"}},
     {{"length per volume"}, {"mile (mi)"}, {{"imperial gallon (gal imp)"}, 1}}, 100 * 1000 * kImperialGallon / (kMile * 8)},
    {"Fuel consumption", 8, {{"litre per 100 kilometres (L/100 km)"}},
     {{"volume per length"}, {"litre (L)"}, {{"metre (m)", "kilometre (km)"}, 100}}, 8},
    {"Fuel economy", 8, {{"volume per length"}, {"litre (L)"}, {{"metre (m)", "kilometre (km)"}, 100}},
     {{"mile per US gallon (mpg US)"}}, 100 * 1000 * kUsGallon / (kMile * 8)},
    {"Fuel economy", 30, {{"mile per US gallon (mpg US)"}},
     {{"volume per length"}, {"litre (L)"}, {{"metre (m)", "kilometre (km)"}, 100}}, 100 * 1000 * kUsGallon / (kMile * 30)},
    {"Fuel economy", 30, {{"length per volume"}, {"mile (mi)"}, {{"imperial gallon (gal imp)"}, 1}},
     {{"mile per imperial gallon (mpg imp)"}}, 30},
    // Speeds, and a running pace as the reciprocal of a speed.
    {"Speed", 100, {{"length per time"}, {"metre (m)", "kilometre (km)"}, {{"hour (h)"}, 2}},
     {{"length per time"}, {"metre (m)", "kilometre (km)"}, {{"hour (h)"}, 1}}, 50},
    {"Speed", 12, {{"length per time"}, {"metre (m)", "kilometre (km)"}, {{"hour (h)"}, 1}},
     {{"time per length (pace)"}, {"minute (min)"}, {{"metre (m)", "kilometre (km)"}, 1}}, 5},
    {"Speed", 5, {{"time per length (pace)"}, {"minute (min)"}, {{"metre (m)", "kilometre (km)"}, 1}},
     {{"kilometre per hour (km/h)"}}, 12},
    {"Speed", 10, {{"mile per hour (mph)"}},
     {{"time per length (pace)"}, {"minute (min)"}, {{"mile (mi)"}, 1}}, 6},
    {"Speed", 1, {{"length per time"}, {"nautical mile (NM)"}, {{"hour (h)"}, 1}},
     {{"knot (kn)"}}, 1},
    {"Speed", 60, {{"mile per hour (mph)"}},
     {{"length per time"}, {"mile (mi)"}, {{"minute (min)"}, 1}}, 1},
    // Combined units of the other compound categories against their plain units.
    {"Pressure", 1, {{"force per area"}, {"kilogram-force (kgf)"}, {{"square metre (m²)", "square centimetre (cm²)"}, 1}},
     {{"technical atmosphere (at)"}}, 1},
    {"Pressure", 1, {{"force per area"}, {"pound-force (lbf)"}, {{"square inch (in²)"}, 1}},
     {{"pascal (Pa)"}}, kPsi},
    {"Density", 1, {{"mass per volume"}, {"pound (lb)"}, {{"US gallon (gal US)"}, 1}},
     {{"kilogram per cubic metre (kg/m³)"}}, kPound / kUsGallon * 1000},
    {"Mass concentration", 90, {{"mass per volume"}, {"gram (g)", "milligram (mg)"}, {{"litre (L)", "decilitre (dL)"}, 1}},
     {{"gram per litre (g/L)"}}, 0.9},
    {"Molar concentration", 5, {{"amount per volume"}, {"mole (mol)", "millimole (mmol)"}, {{"litre (L)", "decilitre (dL)"}, 1}},
     {{"mole per litre (mol/L)", "millimole per litre (mmol/L)"}}, 50},
    {"Flow rate", 10, {{"volume per time"}, {"litre (L)"}, {{"minute (min)"}, 1}},
     {{"cubic metre per hour (m³/h)"}}, 0.6},
    {"Mass flow rate", 1, {{"mass per time"}, {"tonne (t)"}, {{"day (d)"}, 1}},
     {{"kilogram per hour (kg/h)"}}, 1000.0 / 24},
    {"Data rate", 1, {{"data per time"}, {"byte (B)", "gigabyte (GB)"}, {{"minute (min)"}, 1}},
     {{"byte per second (B/s)", "megabyte per second (MB/s)"}}, 1000.0 / 60},
    {"Angular velocity", 360, {{"angle per time"}, {"degree (°)"}, {{"minute (min)"}, 1}},
     {{"revolution per minute (rpm)"}}, 1},
    {"Linear density", 1, {{"mass per length"}, {"gram (g)"}, {{"metre (m)", "kilometre (km)"}, 9}},
     {{"denier (den)"}}, 1},
    {"Area density", 1, {{"mass per area"}, {"pound (lb)"}, {{"square foot (ft²)"}, 1}},
     {{"kilogram per square metre (kg/m²)"}}, kPound / (kFoot * kFoot)},
    {"Heat flux density", 1, {{"power per area"}, {"watt (W)"}, {{"square metre (m²)", "square centimetre (cm²)"}, 1}},
     {{"watt per square metre (W/m²)"}}, 1e4},
    {"Specific energy", 250, {{"energy per mass"}, {"calorie (cal)", "kilocalorie (kcal th)"}, {{"gram (g)"}, 100}},
     {{"kilojoule per 100 grams (kJ/100 g)"}}, 1046},
    {"Surface tension", 1, {{"force per length"}, {"dyne (dyn)"}, {{"metre (m)", "centimetre (cm)"}, 1}},
     {{"newton per metre (N/m)"}}, 0.001},
    {"Specific volume", 1, {{"volume per mass"}, {"cubic foot (ft³)"}, {{"pound (lb)"}, 1}},
     {{"cubic metre per kilogram (m³/kg)"}}, 0.028316846592 / kPound},
    {"Equivalent dose rate", 1, {{"dose per time"}, {"sievert (Sv)", "microsievert (µSv)"}, {{"hour (h)"}, 1}},
     {{"microsievert per hour (µSv/h)"}}, 1},
    {"Absorbed dose rate", 2, {{"dose per time"}, {"gray (Gy)", "milligray (mGy)"}, {{"hour (h)"}, 1}},
     {{"milligray per hour (mGy/h)"}}, 2},
    {"Absorbed dose rate", 1, {{"dose per time"}, {"rad (rad)"}, {{"minute (min)"}, 1}},
     {{"gray per second (Gy/s)"}}, 0.01 / 60},
};
// clang-format on

// The two cases as a user meets them: the output field's text.
TEST_F(FactoryConversions, ReciprocalCombinedUnitsShowTheRightNumber) {
    // The first case is 30 miles per US gallon, entered as a combined unit and shown in litres per
    // 100 km. The answer is the reciprocal of the rate, not a scaling of it.
    ConversionFields fuel;
    // "Fuel consumption" here holds both the combined unit and the plain L/100 km unit.
    fuel.category = CategoryId("Fuel consumption");
    // A combined unit named with no variant, so Select takes its default variant if it has any.
    fuel.input = Select(fuel.category, {"length per volume"});
    // The output is a plain unit of the same category, so it needs no component rows.
    fuel.output = Select(fuel.category, {"litre per 100 kilometres (L/100 km)"});
    // The component selections name their categories directly, without going through ComponentId.
    // This assumes the combined unit's components are "Length" first and "Volume" second.
    fuel.inputFirst = Select(CategoryId("Length"), {"mile (mi)"});
    // No variant is named, so the gallon's default is used. The amount set below makes this one US
    // gallon.
    fuel.inputSecond = Select(CategoryId("Volume"), {"US gallon (gal US)"});
    fuel.inputValue = 30;
    // Both amounts are 1, so this reads 30 miles per 1 gallon and asks for litres per 1 unit of
    // the plain output.
    fuel.inputAmount = fuel.outputAmount = 1;

    // The second case is a running pace, minutes per kilometre, turned into a speed, the
    // reciprocal again with a change of units.
    ConversionFields pace;
    pace.category = CategoryId("Speed");
    // A combined unit in Speed whose components come in the order time then length.
    pace.input = Select(pace.category, {"time per length (pace)"});
    pace.output = Select(pace.category, {"kilometre per hour (km/h)"});
    // The first component is minutes, from the Time category.
    pace.inputFirst = Select(CategoryId("Time"), {"minute (min)"});
    // The second component names a variant: the kilometre under the metre.
    pace.inputSecond = Select(CategoryId("Length"), {"metre (m)", "kilometre (km)"});
    // 5 minutes per kilometre is 12 kilometres per hour, since 60 / 5 = 12.
    pace.inputValue = 5;
    pace.inputAmount = pace.outputAmount = 1;

    // Each pair is copied into the loop variables. The expected texts are the number as the output
    // field shows it: 378541.1784 / 48280.32 = 7.840486111…, cut to the 15 significant digits in
    // the string, and exactly 12 with no decimals.
    for (auto [fields, shown] : {std::pair{fuel, "7.84048611111111"}, std::pair{pace, "12"}}) {
        // A fresh recorder for each case, so the value read back is this conversion's own.
        Recorder recorder;
        // The returned value is ignored. This test checks only what was handed to the display
        // through the hooks.
        Convert(db, fields, recorder.Hooks());
        // The number is checked as text, through the same FormatValue the window would use. A
        // result off in the last few bits could still show the same digits, while a wrong
        // reciprocal would not.
        EXPECT_EQ(FormatValue(recorder.Shown()), shown);
        // Both user-facing cases must also run without raising a message.
        EXPECT_EQ(recorder.Messages(), 0);
    }
}

// Runs every compound case with the same field-filling steps for each. Component rows are filled
// only for the sides that use a combined unit.
TEST_F(FactoryConversions, CompoundRatesAndReciprocalsComeOutExact) {
    for (const CompoundCase& c : kCompoundCases) {
        // The trace names only the side units and the value. Failures in the component lookups add
        // their own messages naming the component unit.
        SCOPED_TRACE(std::string(c.category) + ": " + std::to_string(c.value) + " " +
                     c.in.unit.unit + " to " + c.out.unit.unit);
        // Fields start as constructed. A plain side leaves its component selections untouched.
        ConversionFields fields;
        fields.category = CategoryId(c.category);
        // The side's own unit is resolved in the compound category, combined units included.
        fields.input = Select(fields.category, c.in.unit);
        fields.output = Select(fields.category, c.out.unit);
        fields.inputValue = c.value;
        // The second row's amount: 100 for "per 100 km", 2 for "km per 2 hours". A plain side
        // carries Row's default of 1.
        fields.inputAmount = c.in.second.amount;
        // The output amount comes from its own side. In the first Speed case, 100 km per 2 h
        // against per 1 h gives 50.
        fields.outputAmount = c.out.second.amount;
        // A non-null first unit marks a combined input side, the only case where the component
        // rows have anything to resolve.
        if (c.in.first.unit) {
            // The first component category comes from the combined unit's stored name, so the
            // table needs no category names for the rows.
            fields.inputFirst = Select(ComponentId(fields.category, c.in.unit, true), c.in.first);
            fields.inputSecond =
                Select(ComponentId(fields.category, c.in.unit, false), c.in.second.unit);
        }
        // The output side is filled the same way and independently, so a combined unit may face a
        // plain one in either direction, or face another combined unit.
        if (c.out.first.unit) {
            fields.outputFirst =
                Select(ComponentId(fields.category, c.out.unit, true), c.out.first);
            fields.outputSecond =
                Select(ComponentId(fields.category, c.out.unit, false), c.out.second.unit);
        }
        // A fresh recorder for each case, as in the simple table.
        Recorder recorder;
        const double result = Convert(db, fields, recorder.Hooks());
        // No messages are allowed, so a combined unit with a component category name that does not
        // resolve fails the case here, even if the number comes out right.
        EXPECT_EQ(recorder.Messages(), 0);
        // The same relative tolerance as the simple cases applies, even though a reciprocal chain
        // runs through more arithmetic.
        EXPECT_TRUE(Close(result, c.expected));
    }
}

}  // namespace
