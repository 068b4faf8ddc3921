#pragma once
// The unit database as JSON (UTF-8), under the field names of its records:
// what `qvx dump --json` prints and `qvx build` reads.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "store/unit_database.h"

namespace quillon {

// Every field of every record; children in "units" and "variants". Factors
// print so that they read back to the same double; infinities and NaNs, which
// JSON numbers cannot hold, print as the strings "inf", "-inf", "nan" (or
// "nan:0x" and the sixteen hex digits of an unusual NaN).
nlohmann::ordered_json DatabaseToJson(const UnitDatabase& db);

// A build source that cannot become a database; what() names the place, for
// example: categories[0] "Length" / units[3] "inch (in)" / factor: expected a number
class SourceError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
};

// Fills db (which must be empty) from JSON of the shape DatabaseToJson prints.
// Absent fields take the values of a fresh node, except that absent ids are
// the positions and an absent categoryName or unitName is the owner's name.
// The counts and definitionLength are recomputed from the data. Throws
// SourceError when the source is unusable: not of that shape, a text that does
// not fit its field or has no Windows-1252 form, a factor that is not a number
// or is negative.
void DatabaseFromJson(const nlohmann::ordered_json& source, UnitDatabase& db);

}  // namespace quillon
