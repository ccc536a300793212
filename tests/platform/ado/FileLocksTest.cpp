// The engine's locks on a file belong to the process: a handle of the file opened and closed
// any other way drops them all, and another program could then write into a transaction.
#include "helpers/SqlcipherCli.h"
#include "helpers/TestFolder.h"
#include "platform/ado/Database.h"
#include "platform/ado/RawFile.h"
#include "store/ModuleDataBase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
using ado::detail::Database;
const QString kPassword = QString::fromLatin1(kDefaultDatabasePassword);

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What another program gets when it tries to write the file now.
QString anotherProgramWrites(const QString& db) {
    return SqlcipherCli::RunKeyed(db, "insert into 部门表 (部门名称) values ('其他程序');");
}

TEST(FileLocks, OpeningTheFileAgainKeepsTheLockOfATransactionInProgress) {
    TestFolder folder;
    const QString db = folder.WithDatabase();
    const std::shared_ptr<Database> writer = Database::Open(db, kPassword);
    writer->Exec("BEGIN IMMEDIATE; insert into 部门表 (部门名称) values ('质量部');");
    ASSERT_TRUE(anotherProgramWrites(db).contains("locked"));

    const std::shared_ptr<Database> reader =
        Database::Open(db, kPassword, Database::Access::ReadOnly);
    EXPECT_TRUE(anotherProgramWrites(db).contains("locked"));
    writer->Exec("COMMIT");
    EXPECT_EQ(SqlcipherCli::RunKeyed(db, "select 部门名称 from 部门表;"), "质量部\n");
}

// A restore keeps data.db's bytes while it holds the file for itself.
TEST(FileLocks, CopyingTheFileKeepsItsLockAndItsBytes) {
    TestFolder folder;
    const QString db = folder.WithDatabase();
    std::shared_ptr<Database> owner = Database::Open(db, kPassword);
    owner->Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
    const QString kept = folder.File("kept.db");
    ASSERT_TRUE(ado::detail::CopyFile(owner->Handle(), kept));
    EXPECT_TRUE(anotherProgramWrites(db).contains("locked"));
    EXPECT_FALSE(ado::detail::CopyFile(owner->Handle(), kept));
    owner.reset();
    EXPECT_EQ(bytesOf(kept), bytesOf(db));
}
} // namespace
