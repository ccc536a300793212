/*
 * Reads and copies the bytes of an open database's file through the engine's own file object,
 * which a file control finds for the main database. Sizes and reads go through that object's
 * methods, so the file is never opened a second time. CopyFile streams the bytes in fixed chunks
 * into a new file, then forces that file to disk.
 */
#include "platform/ado/RawFile.h"

#include <QFile>
#include <algorithm>
#include <sqlite3.h>
#include <unistd.h>

namespace ado::detail {
namespace {
// The chunk size: a file of 2.5 MiB is written as 1 MiB, 1 MiB and 0.5 MiB.
constexpr qint64 kChunk = 1 << 20;

sqlite3_file* fileOf(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr) {
        return nullptr;
    }
    return file;
}

qint64 sizeOf(sqlite3_file* file) {
    sqlite3_int64 size = 0;
    // -1 marks a size that could not be read, and every caller treats it as failure.
    return file->pMethods->xFileSize(file, &size) == SQLITE_OK ? size : -1;
}

// A read that comes up short counts as failure, because the engine reports it with a code other
// than SQLITE_OK.
bool read(sqlite3_file* file, QByteArray& into, qint64 offset) {
    return file->pMethods->xRead(file, into.data(), static_cast<int>(into.size()), offset) ==
           SQLITE_OK;
}

bool copyBytes(sqlite3_file* from, QFile& to) {
    const qint64 size = sizeOf(from);
    if (size < 0) {
        return false;
    }
    QByteArray chunk;
    for (qint64 offset = 0; offset < size; offset += chunk.size()) {
        chunk.resize(static_cast<int>(std::min(kChunk, size - offset)));
        if (!read(from, chunk, offset) || to.write(chunk) != chunk.size()) {
            return false;
        }
    }
    // On the disk before the copy is checked and takes its name: a power cut must not
    // leave a backup that was never written.
    return to.flush() && fsync(to.handle()) == 0;
}
} // namespace

QByteArray ReadStart(sqlite3* db, int size) {
    sqlite3_file* file = fileOf(db);
    const qint64 length = file == nullptr ? -1 : sizeOf(file);
    if (length <= 0) {
        return {};
    }
    QByteArray bytes(static_cast<int>(std::min<qint64>(size, length)), Qt::Uninitialized);
    return read(file, bytes, 0) ? bytes : QByteArray();
}

bool CopyFile(sqlite3* db, const QString& target) {
    sqlite3_file* from = fileOf(db);
    QFile to(target);
    // NewOnly makes the open fail when the target exists, so an existing file is left untouched
    // and is not removed.
    if (from == nullptr || !to.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return false;
    }
    if (!copyBytes(from, to)) {
        to.remove();
        return false;
    }
    return true;
}

} // namespace ado::detail
