/*
 * Takes backups of data.db while other processes import into it, are killed mid-write, hold write
 * locks or leave a write-ahead log. It checks that each backup is whole and holds a committed
 * state. Each case copies the prepared file into its own program folder and drives the writer
 * through a child process or the sqlcipher shell. It then takes the backup by closing the main
 * window or by calling Backup directly. The clock is fixed at 17:30 on kBackupDay, so every target
 * name is known in advance.
 */
#include "KilledChild.h"
#include "WriteLock.h"
#include "helpers/DbHelpers.h"
#include "helpers/QvTest.h"
#include "helpers/SqlcipherCli.h"
#include "helpers/TestFolder.h"
#include "integrity/fBackup.h"
#include "platform/app/App.h"
#include "platform/clock/Clock.h"
#include "shell/MDIForm1.h"
#include "store/Backup.h"
#include "store/BackupCheck.h"
#include "store/BackupRestore.h"
#include "store/ModuleDataBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>

namespace {
constexpr int kSourceRecords = 3000;
const QDate kBackupDay(2026, 12, 15);
// From before the import's first record to after its commit.
const std::vector<int> kDelaysMs = {0, 20, 60, 150, 300, 600, 1000, 2000};

class BackupUnderLoadTest : public QvTest {
protected:
    void SetUp() override {
        folder.WithDatabase();
        Clock::SetFixedNow(QDateTime(kBackupDay, QTime(17, 30)));
    }

    QString programFolder(const QString& name) const {
        const QString program = folder.File(name);
        QDir().mkpath(program);
        // Every case starts from a copy of the same fresh file, so earlier cases leave nothing
        // behind.
        QFile::copy(folder.File("data.db"), program + "/data.db");
        return program;
    }

    QString seededSource() const {
        const QString source = folder.File("source.db");
        QProcess bench;
        bench.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The bench tool writes kSourceRecords training records, and up to five minutes are
        // allowed for it.
        bench.start(QStringLiteral(QVLEDGER_BENCH),
                    {"seed", "--db", source, "--records", QString::number(kSourceRecords)});
        EXPECT_TRUE(bench.waitForFinished(300000));
        return source;
    }

    // Closes the main window of the program in the folder, which takes the day's backup.
    static void closeMainWindowIn(const QString& program) {
        App::SetPath(program);
        MDIForm1 form;
        form.close();
    }

    // Every backup that exists is whole and holds the records of before or after the import.
    static void expectBeforeOrAfter(const QString& program, int records) {
        const QString backup = Backup::TargetPath(program, kBackupDay);
        if (!QFile::exists(backup)) {
            return;
        }
        const std::optional<TableCounts> counts = BackupCheck::ReadWhole(backup);
        ASSERT_TRUE(counts.has_value()) << "a damaged backup";
        // Zero is the fresh copy before the import and records is the full source after it. Any
        // other count would be a partial import.
        EXPECT_TRUE(counts->training == 0 || counts->training == records) << counts->training;
    }

    // Another program runs the statements on the file and is killed once they are done.
    static void killShellAfter(const QString& program, const QByteArray& statements) {
        QProcess shell;
        shell.start(QStringLiteral("sqlcipher"), {program + "/data.db"});
        ASSERT_TRUE(shell.waitForStarted());
        // The final SELECT only marks that the statements before it have run.
        shell.write(SqlcipherCli::KeyLines(kDefaultDatabasePassword).toUtf8() + statements +
                    "SELECT 'written';\n");
        QByteArray output;
        // Reads until the marker appears, or until 30 seconds pass with no output.
        while (!output.contains("written") && shell.waitForReadyRead(30000)) {
            output += shell.readAllStandardOutput();
        }
        // Killing the shell, rather than letting it quit, keeps it from closing the file cleanly.
        shell.kill();
        shell.waitForFinished();
    }

    // Another tool switches the file to a write-ahead log, adds a department and is
    // killed: the committed department is in the log only.
    static void leaveARecordInTheLogOnly(const QString& program) {
        // wal_autocheckpoint = 0 keeps the log from being written back into the file, so the
        // insert stays in the log.
        killShellAfter(program, "PRAGMA journal_mode = WAL;\nPRAGMA wal_autocheckpoint = 0;\n"
                                "INSERT INTO 部门表 (部门名称) VALUES ('只在日志中的部门');\n");
        ASSERT_GT(QFileInfo(program + "/data.db-wal").size(), 0);
    }

    TestFolder folder;
};

TEST_F(BackupUnderLoadTest, ABackupTakenDuringAnImportHoldsTheStateBeforeOrAfterIt) {
    const QString source = seededSource();
    const int records = TestDb::Count("训练表", source);
    ASSERT_GT(records, 0);
    int taken = 0;
    for (const int ms : kDelaysMs) {
        SCOPED_TRACE(ms);
        const QString program = programFolder(QStringLiteral("during%1").arg(ms));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(QVLEDGER_HARDENING_CHILD),
                    {"import-db", program + "/data.db", source});
        // Output from the child marks that it has started, and the delays then fall at points
        // through the import.
        ASSERT_TRUE(child.waitForReadyRead(30000));
        QThread::msleep(ms);
        closeMainWindowIn(program);
        ASSERT_TRUE(child.waitForFinished(120000));
        expectBeforeOrAfter(program, records);
        taken += QFile::exists(Backup::TargetPath(program, kBackupDay)) ? 1 : 0;
    }
    // Some delays may give no backup, but at least one must give one.
    EXPECT_GT(taken, 0);
}

TEST_F(BackupUnderLoadTest, ABackupAfterAKilledImportHoldsTheStateBeforeOrAfterIt) {
    const QString source = seededSource();
    const int records = TestDb::Count("训练表", source);
    for (const int ms : kDelaysMs) {
        SCOPED_TRACE(ms);
        const QString program = programFolder(QStringLiteral("killed%1").arg(ms));
        // KillAfter ends the import after ms. With no writer left, the closing must always give a
        // backup.
        KillAfter(QStringLiteral(QVLEDGER_HARDENING_CHILD),
                  {"import-db", program + "/data.db", source}, ms);
        closeMainWindowIn(program);
        ASSERT_TRUE(QFile::exists(Backup::TargetPath(program, kBackupDay)));
        expectBeforeOrAfter(program, records);
    }
}

// A writer killed with part of its transaction already in the file leaves a hot journal:
// the file alone is a mixture, and only the rollback gives back the committed state.
TEST_F(BackupUnderLoadTest, ABackupOverAHotJournalHoldsTheCommittedState) {
    const QString program = programFolder("hot");
    // cache_size = 2 makes the 4000 inserted rows spill from the cache into the file before any
    // commit, and the kill leaves the journal behind.
    killShellAfter(
        program, "PRAGMA cache_size = 2;\nBEGIN;\n"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)\n"
                 "INSERT INTO 部门表 (部门名称) SELECT '未提交的部门' || i FROM n;\n");
    ASSERT_TRUE(QFile::exists(program + "/data.db-journal"));

    closeMainWindowIn(program);
    const std::optional<TableCounts> counts =
        BackupCheck::ReadWhole(Backup::TargetPath(program, kBackupDay));
    ASSERT_TRUE(counts.has_value());
    // The copy was fresh and the inserts never committed, so the backup may hold no department.
    EXPECT_EQ(counts->departments, 0);
}

// Another tool may switch the file to a write-ahead log: committed pages that only the
// log holds are never left out of a copy that calls itself whole.
TEST_F(BackupUnderLoadTest, AFileWhoseLogHoldsCommittedPagesIsNotCopiedWithoutThem) {
    const QString program = programFolder("wal");
    ASSERT_NO_FATAL_FAILURE(leaveARecordInTheLogOnly(program));

    const std::optional<BackupEntry> first = Backup::Take(program, "data2026-12-15-173000.db");
    // The first take may give no backup while the log holds pages. If it does give one, that
    // backup must include the logged department.
    if (first) {
        EXPECT_EQ(first->counts.departments, 1);
    }
    // The last connection to close writes the log into the file: the next try copies it.
    const std::optional<BackupEntry> next = Backup::Take(program, "data2026-12-15-173100.db");
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->counts.departments, 1);
}

TEST_F(BackupUnderLoadTest, ABackupTakenWhileAnotherProgramWritesHoldsTheCommittedState) {
    TestDb::Exec("insert into 部门表 (部门名称) values ('质量部')");
    const WriteLock lock(folder.File("data.db"), kDefaultDatabasePassword);
    ASSERT_TRUE(lock.Held());
    // Without Readers::Barred the backup still reads the file and holds the department committed
    // before the lock.
    ASSERT_TRUE(Backup::Run(folder.Path(), kBackupDay));
    EXPECT_EQ(TestDb::Column("select * from 部门表", "部门名称",
                             Backup::TargetPath(folder.Path(), kBackupDay)),
              QStringList{"质量部"});
}

TEST_F(BackupUnderLoadTest, AFileLockedLongerThanTheBusyTimeoutIsBackedUpAtTheNextClosing) {
    {
        const WriteLock lock(folder.File("data.db"), kDefaultDatabasePassword,
                             WriteLock::Readers::Barred);
        ASSERT_TRUE(lock.Held());
        // With readers barred the run fails and leaves no file whose name starts with data2.
        EXPECT_FALSE(Backup::Run(folder.Path(), kBackupDay));
        EXPECT_EQ(QDir(folder.Path()).entryList({"data2*"}, QDir::Files), QStringList());
    }
    EXPECT_TRUE(Backup::Run(folder.Path(), kBackupDay));
    EXPECT_TRUE(BackupCheck::ReadWhole(Backup::TargetPath(folder.Path(), kBackupDay)));
}
TEST_F(BackupUnderLoadTest, RestoringWhileAnotherProgramUsesTheFileIsRefused) {
    ASSERT_TRUE(Backup::Run(folder.Path(), kBackupDay));
    TestDb::Exec("insert into 部门表 (部门名称) values ('质量部')");
    App::SetPath(folder.Path());
    fBackup window;
    window.ListView1->topLevelItem(0)->setSelected(true);
    const WriteLock lock(folder.File("data.db"), kDefaultDatabasePassword);
    ASSERT_TRUE(lock.Held());
    // The confirmation is answered Yes, so the restore reaches the check for other users, which
    // must end in the critical message.
    ScriptedMessages::Instance().ExpectMatching(
        ui::Icon::Question, "确定要用备份 data2026-12-15.db [^\\n]+\\n.+", ui::Answer::Yes);
    ScriptedMessages::Instance().Expect(
        ui::Icon::Critical, "数据库文件正被其他程序使用，不能恢复！\r\n"
                            "请先关闭其他正在使用它的程序（包括另一个正在运行的本程序）。");
    window.Command3->click();
    EXPECT_FALSE(window.Restored());
    // A refused restore keeps no pre-restore copy and leaves the inserted department in place.
    EXPECT_EQ(QDir(folder.Path()).entryList({"data-恢复前-*"}), QStringList());
    EXPECT_EQ(TestDb::Count("部门表"), 1);
}

TEST_F(BackupUnderLoadTest, TheFileKeptBeforeARestoreHoldsWhatOnlyItsLogHeld) {
    const QString program = programFolder("wal-restore");
    // The backup is taken before the logged department exists, so it holds none.
    ASSERT_TRUE(Backup::Take(program, "data2026-12-15-170000.db").has_value());
    ASSERT_NO_FATAL_FAILURE(leaveARecordInTheLogOnly(program));
    const BackupRestore::Result result =
        BackupRestore::Restore(program, program, "data2026-12-15-170000.db");
    ASSERT_EQ(result.outcome, BackupRestore::Outcome::Restored);
    // The file kept as result.keptAs includes the department only the log held, while the restored
    // file has the backup's zero.
    EXPECT_EQ(BackupCheck::ReadWhole(program + '/' + result.keptAs)->departments, 1);
    EXPECT_EQ(BackupCheck::ReadWhole(program + "/data.db")->departments, 0);
}
} // namespace
