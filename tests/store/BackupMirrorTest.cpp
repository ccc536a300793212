/*
 * Tests that the daily backup is mirrored to a second folder. With a second location set,
 * Backup::Run also leaves a verified copy there, and its manifest checksum matches the local one.
 * An unreachable location neither fails the run nor creates folders. BackupMirror::CopyTo refuses
 * a copy whose checksum differs from the entry's and leaves the target empty. The next run removes
 * leftover working files that match the copying pattern from both places, but spares a fresh one
 * and a name outside that pattern. Each test starts from a fresh database with one inserted row
 * and an empty temporary second folder.
 */
#include "store/BackupMirror.h"

#include "helpers/DbHelpers.h"
#include "helpers/QvTest.h"
#include "helpers/TestFolder.h"
#include "store/Backup.h"
#include "store/BackupList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
// Every test backs up for this one day, so each expected file name carries it in its date part.
const QDate kBackupDay(2026, 12, 25);

class BackupMirrorTest : public QvTest {
protected:
    void SetUp() override {
        folder.WithDatabase();
        // This one row is the only data inserted, which is why the verified copy's counts expect a
        // single 1.
        TestDb::Exec("insert into 部门表 (部门名称) values ('质量部')");
    }

    TestFolder folder;
    // Removed with the fixture, so each test starts with an empty second location.
    QTemporaryDir second;
};

TEST_F(BackupMirrorTest, TheDaysBackupIsAlsoCopiedToTheSecondLocationAndChecksThere) {
    BackupMirror::SetSecondLocation(second.path());
    ASSERT_TRUE(Backup::Run(folder.Path(), kBackupDay));
    EXPECT_EQ(BackupList::Files(second.path()), QStringList{"data2026-12-25.db"});
    const BackupState there = BackupList::Verify(second.path(), "data2026-12-25.db");
    EXPECT_EQ(there.verdict, BackupVerdict::Verified);
    EXPECT_EQ(there.counts, (TableCounts{0, 0, 1}));
    EXPECT_EQ(BackupManifest::Find(second.path(), "data2026-12-25.db")->sha256,
              BackupManifest::Find(folder.Path(), "data2026-12-25.db")->sha256);
}

TEST_F(BackupMirrorTest, AnUnreachableSecondLocationLeavesTheBackupHereWithoutAWord) {
    // The path lies two levels below an existing folder and does not exist itself, like a drive
    // that is not plugged in.
    BackupMirror::SetSecondLocation(second.filePath("U盘/未插入"));
    EXPECT_TRUE(Backup::Run(folder.Path(), kBackupDay));
    EXPECT_EQ(BackupList::Verify(folder.Path(), "data2026-12-25.db").verdict,
              BackupVerdict::Verified);
    // The run must not create the missing folders on its way to the second location.
    EXPECT_FALSE(QDir(second.filePath("U盘")).exists());
}

TEST_F(BackupMirrorTest, ACopyThatDiffersFromTheEntryIsNotKept) {
    const std::optional<BackupEntry> entry =
        Backup::Take(folder.Path(), "data2026-12-25-080000.db");
    ASSERT_TRUE(entry);
    BackupEntry other = *entry;
    // Same length as a hex SHA-256 digest, so only the value differs from the real checksum, not
    // its form.
    other.sha256 = QByteArray(64, '0');
    EXPECT_FALSE(BackupMirror::CopyTo(second.path(), folder.Path(), other));
    // The refused copy must leave no partial or working file behind.
    EXPECT_TRUE(QDir(second.path()).isEmpty());
    // The unchanged entry is accepted, so the refusal above came from the checksum alone.
    EXPECT_TRUE(BackupMirror::CopyTo(second.path(), folder.Path(), *entry));
}

// A run killed while copying leaves its working file; the next backup clears it away in
// both places, but not another program's copy in progress nor a file of the user's.
TEST_F(BackupMirrorTest, TheNextBackupRemovesTheCopiesThatKilledRunsLeft) {
    const QString killed = "data2026-12-15.db.4242.copying";
    const QString killedSaving = "data2026-12-05.db.4141.copying.Ab12Cd";
    const QString inProgress = "data2026-12-25-075959.db.4343.copying";
    const QString users = "data2026-12-15.copying";
    const QDateTime twoDaysAgo = QDateTime::currentDateTime().addDays(-2);
    for (const QString& place : {folder.Path(), second.path()}) {
        for (const QString& name : {killed, killedSaving, inProgress, users}) {
            QFile file(place + '/' + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
            file.flush();
            // Only the fresh file keeps its current modification time, so it reads as another
            // program's copy still running; the name without the .db and number part is the user's
            // own file.
            if (name != inProgress) {
                ASSERT_TRUE(file.setFileTime(twoDaysAgo, QFileDevice::FileModificationTime));
            }
        }
    }
    BackupMirror::SetSecondLocation(second.path());
    ASSERT_TRUE(Backup::Run(folder.Path(), kBackupDay));
    for (const QString& place : {folder.Path(), second.path()}) {
        const QStringList left = QDir(place).entryList({"*.copying*"}, QDir::Files, QDir::Name);
        // Both places must end with exactly the two files the cleanup spares, listed in name
        // order.
        EXPECT_EQ(left, QStringList({users, inProgress})) << place.toStdString();
    }
}
} // namespace
