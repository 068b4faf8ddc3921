#pragma once
// The unit database as readable text (UTF-8): what `qvx dump` prints.

#include <ostream>
#include <string>

#include "store/unit_database.h"

namespace quillon {

// The shortest decimal text that reads back to the same double.
std::string ShortestDoubleText(double value);

void PrintDatabase(const UnitDatabase& db, std::ostream& out);

}  // namespace quillon
