#pragma once
// What the program tells the user about a database file it could not read or
// may not write, naming the file and the reason.

#include <string>

#include "store/qvx_file.h"

namespace quillon {

namespace file_message {

// The texts are wide: they name the file as it is called, in any letters.

// "The database file "path" could not be read: <reason>." For a file that is
// not a database, "This is not a QVXC data file" is the Load command's own.
std::wstring ReadFailed(const FilePath& path, const ReadResult& result);

// A write refused because the file has the read-only attribute.
std::wstring ReadOnlyFile(const FilePath& path);

// The path in quotes, as the messages name a file.
std::wstring QuotedPath(const FilePath& path);

}  // namespace file_message

}  // namespace quillon
