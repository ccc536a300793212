#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

// The bytes of an open database's file, read through the engine's own handle of it. The
// engine's locks belong to the process, not to a handle: opening the file any other way and
// closing it again would drop every lock the engine holds on it.
namespace ado::detail {

// Up to size bytes from the start of the file; fewer when the file is shorter or unreadable.
QByteArray ReadStart(sqlite3* db, int size);

// Writes the file's bytes as they stand to a new file at target. False, and nothing left at
// target, when target exists or the bytes could not all be read and written.
bool CopyFile(sqlite3* db, const QString& target);

} // namespace ado::detail
