#include "platform/ado/BackupCopy.h"

#include "platform/ado/Database.h"
#include "platform/ado/EngineError.h"
#include "platform/ado/RawFile.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <sqlite3.h>

namespace ado {
namespace {
using detail::Database;

void copyPages(sqlite3* source, sqlite3* target) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (backup == nullptr) {
        throw detail::EngineError(target);
    }
    // All pages in one step: one read transaction, one state of the source.
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE) {
        throw detail::EngineError(step, QString::fromUtf8(sqlite3_errstr(step)));
    }
    if (finish != SQLITE_OK) {
        throw detail::EngineError(target);
    }
}

QByteArray journalMode(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    QByteArray mode;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return mode;
}

// A file another tool switched to a write-ahead log may keep committed pages beside it,
// in the log: then its bytes alone would be an older state.
bool logHoldsPages(sqlite3* db, const QString& path) {
    return journalMode(db) == "wal" && QFileInfo(path + QStringLiteral("-wal")).size() > 0;
}

void copy(const QString& source, const QString& target, const QString& password) {
    const std::shared_ptr<Database> from = Database::Open(source, password);
    // The read transaction holds the shared lock: no other program writes the file while
    // its bytes are copied, and the first read has rolled back a killed run's journal.
    from->Exec(QStringLiteral("BEGIN; SELECT count(*) FROM sqlite_master;"));
    if (logHoldsPages(from->Handle(), source)) {
        throw Error(QStringLiteral("数据库文件的预写日志中有未写入文件的内容，不能备份。"));
    }
    const bool copied = detail::CopyFile(from->Handle(), target);
    from->Exec(QStringLiteral("COMMIT"));
    if (!copied) {
        throw Error(QStringLiteral("不能写入备份文件。"));
    }
}
} // namespace

void RestoreInto(const QString& target, const QString& backup, const QString& password,
                 const QString& keepAs) {
    const std::shared_ptr<Database> to = Database::Open(target, password);
    // In exclusive locking mode the lock of the first write is kept until the connection
    // closes: nobody reads or writes the file from here on.
    to->Exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;"));
    // Pages that only a write-ahead log holds go into the file before its bytes are kept.
    to->Exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (logHoldsPages(to->Handle(), target) || !detail::CopyFile(to->Handle(), keepAs)) {
        throw Error(QStringLiteral("不能保存恢复前的数据库。"));
    }
    const std::shared_ptr<Database> from =
        Database::Open(backup, password, Database::Access::ReadOnly);
    copyPages(from->Handle(), to->Handle());
}

void BackupCopy(const QString& source, const QString& target, const QString& password) {
    if (QFileInfo::exists(target)) {
        throw Error(QStringLiteral("备份文件已存在。"));
    }
    try {
        copy(source, target, password);
    } catch (const Error&) {
        QFile::remove(target);
        throw;
    }
}

} // namespace ado
