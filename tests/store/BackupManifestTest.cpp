/*
 * Exercises the backup manifest: a header line followed by one tab-separated line per backup,
 * holding the file name, time, byte size, SHA-256, row counts of three tables and the audit chain
 * head. Backup::Run and Backup::Take write backups and their lines, BackupManifest::Record adds or
 * replaces a line by file name, and BackupList::Verify compares a backup with its line to give a
 * verdict. SetUp stores one department and two employees, so every backup counts 0, 2 and 1 for
 * the training, employee and department tables.
 */
#include "store/BackupManifest.h"

#include "helpers/DbHelpers.h"
#include "helpers/FileBytes.h"
#include "helpers/QvTest.h"
#include "helpers/TestFolder.h"
#include "platform/clock/Clock.h"
#include "store/AuditTrail.h"
#include "store/Backup.h"
#include "store/BackupList.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {
// The fixed clock gives every manifest line the same time, and Backup::Run names the day's copy
// from this date.
const QDateTime kNow(QDate(2026, 12, 15), QTime(17, 30, 5));

class BackupManifestTest : public QvTest {
protected:
    void SetUp() override {
        folder.WithDatabase();
        Clock::SetFixedNow(kNow);
        TestDb::Exec("insert into 部门表 (部门名称) values ('质量部')");
        TestDb::Exec("insert into 员工表 (姓名) values ('张三')");
        TestDb::Exec("insert into 员工表 (姓名) values ('李四')");
    }

    // Returns empty bytes when no manifest exists yet.
    QByteArray manifestText() const {
        QFile file(BackupManifest::Path(folder.Path()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TestFolder folder;
};

// Hex-encoded SHA-256 of the whole file, the form the manifest stores.
QByteArray sha256Of(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// The manifest lives in the backup's own folder. Its text is read, the bytes are replaced, and the
// whole result is written back into the emptied file.
void rewriteManifestOf(const QString& backup, const QByteArray& from, const QByteArray& to) {
    QFile file(BackupManifest::Path(QFileInfo(backup).path()));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray text = file.readAll().replace(from, to);
    file.resize(0);
    file.write(text);
}

TEST_F(BackupManifestTest, EachBackupHasOneLineWithItsTimeSizeHashAndRows) {
    ASSERT_TRUE(Backup::Run(folder.Path(), kNow.date()));
    ASSERT_TRUE(Backup::Take(folder.Path(), "data2026-12-15-173005.db"));
    const QString day = folder.File("data2026-12-15.db");
    const QString manual = folder.File("data2026-12-15-173005.db");
    // The first backup's head is "-" because the trail had no entry when it was taken.
    EXPECT_EQ(manifestText(), "# 文件\t时间\t字节\tSHA-256\t训练表\t员工表\t部门表\t审计链头\n"
                              "data2026-12-15.db\t2026-12-15 17:30:05\t" +
                                  QByteArray::number(QFile(day).size()) + '\t' + sha256Of(day) +
                                  "\t0\t2\t1\t-\n"
                                  "data2026-12-15-173005.db\t2026-12-15 17:30:05\t" +
                                  QByteArray::number(QFile(manual).size()) + '\t' +
                                  sha256Of(manual) + "\t0\t2\t1\t" + Audit::HeadOf(manual) + '\n')
        << "the first backup entered itself in the trail: the second copy has one";
}

// Recording the same file name twice leaves a single line carrying the second counts, while the
// manual backup's line stays first.
TEST_F(BackupManifestTest, AnEntryWrittenAgainReplacesItsLineAndKeepsTheOthers) {
    ASSERT_TRUE(Backup::Take(folder.Path(), "data2026-12-15-173005.db"));
    BackupEntry entry{"data2026-12-05.db", kNow, 10, "ab", {1, 2, 3}, "头"};
    ASSERT_TRUE(BackupManifest::Record(folder.Path(), entry));
    entry.counts = {4, 5, 6};
    ASSERT_TRUE(BackupManifest::Record(folder.Path(), entry));
    const QList<BackupEntry> entries = BackupManifest::Read(folder.Path());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].file, "data2026-12-15-173005.db");
    EXPECT_EQ(entries[1].counts, (TableCounts{4, 5, 6}));
    EXPECT_EQ(entries[1].auditHead, "头");
    EXPECT_EQ(entries[1].time, kNow);
}

struct VerdictCase {
    const char* what;
    std::function<void(const QString& backup)> afterwards;
    BackupVerdict verdict;
};

// Each case removes the manifest and the day's backup, runs a fresh backup, then alters it. A
// flipped byte against a matching line gives Changed, while a line whose employee count says 3
// instead of 2 gives Failed. With no line at all, a damaged copy gives Failed and an intact one
// gives Verified. Row counts are compared only for Verified.
TEST_F(BackupManifestTest, VerificationFindsChangedAndDamagedBackups) {
    const std::vector<VerdictCase> cases = {
        {"untouched", [](const QString&) {}, BackupVerdict::Verified},
        {"one byte changed", [](const QString& b) { FlipByte(b, 5000); }, BackupVerdict::Changed},
        {"rows other than written",
         [](const QString& b) { rewriteManifestOf(b, "\t0\t2\t1\t", "\t0\t3\t1\t"); },
         BackupVerdict::Failed},
        {"damaged, never entered",
         [](const QString& b) {
             QFile::remove(BackupManifest::Path(QFileInfo(b).path()));
             FlipByte(b, 5000);
         },
         BackupVerdict::Failed},
        {"whole, never entered",
         [](const QString& b) { QFile::remove(BackupManifest::Path(QFileInfo(b).path())); },
         BackupVerdict::Verified},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(BackupManifest::Path(folder.Path()));
        QFile::remove(folder.File("data2026-12-15.db"));
        ASSERT_TRUE(Backup::Run(folder.Path(), kNow.date()));
        c.afterwards(folder.File("data2026-12-15.db"));
        const BackupState state = BackupList::Verify(folder.Path(), "data2026-12-15.db");
        EXPECT_EQ(state.verdict, c.verdict);
        if (c.verdict == BackupVerdict::Verified) {
            EXPECT_EQ(state.counts, (TableCounts{0, 2, 1}));
        }
    }
}

// Only names of the form data followed by a date, or a date and time, count as backups; data.db,
// the pre-restore copy and datax.db are left out. The day-only copy of a day sorts before the same
// day's timed copy.
TEST_F(BackupManifestTest, TheListHoldsTheBackupsAloneOldestFirst) {
    for (const char* name : {"data2026-12-15.db", "data2026-12-05-090000.db", "data.db",
                             "data-恢复前-2026-12-01-080000.db", "data2026-12-05.db", "datax.db"}) {
        QFile(folder.File(name)).open(QIODevice::Append);
    }
    EXPECT_EQ(BackupList::Files(folder.Path()),
              QStringList({"data2026-12-05.db", "data2026-12-05-090000.db", "data2026-12-15.db"}));
}
} // namespace
