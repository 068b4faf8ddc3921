#include "mainwindow/database_status.h"

#include "store/unit_database.h"

// A missing path, or one containing kDefaultDatabaseName, counts as default.
bool IsDefaultDatabase(const std::optional<std::string>& path) {
    return !path || path->find(kDefaultDatabaseName) != std::string::npos;
}
