// What changes no record is in the trail too: exports, the company name, backups and
// restores.
#include "helpers/DbHelpers.h"
#include "helpers/QvTest.h"
#include "helpers/TableSysInfo.h"
#include "helpers/TestFolder.h"
#include "helpers/TrailEntries.h"
#include "helpers/TrainingRows.h"
#include "integrity/TrailCheck.h"
#include "platform/ado/Connection.h"
#include "platform/app/Access.h"
#include "platform/app/CompanyName.h"
#include "platform/clock/Clock.h"
#include "reports/sSaveXLS.h"
#include "shell/fOption.h"
#include "store/AuditEvents.h"
#include "store/AuditTrail.h"
#include "store/Backup.h"
#include "store/BackupManifest.h"
#include "store/BackupRestore.h"
#include "store/ModuleDataBase.h"
#include "training/SearchList.h"
#include "training/fSearch.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {
class EventEntriesTest : public QvTest {
protected:
    void SetUp() override { folder.WithDatabase(); }

    QString lastSummary() const { return TrailEntries::Summary(TrailEntries::All().back()); }

    TableSysInfo system;
    TestFolder folder;
};

TEST_F(EventEntriesTest, AnExportNamesItsFileLayoutAndRowsAndOnlyWhetherPasswordsWereSet) {
    TestDb::AddCourses({"甲课程", "乙课程"});
    QMenu popup;
    fSearch search(&popup);
    search.Text1->setText("课程");
    search.Command1->click();
    // The export dialog takes the list Command1 filled, the two courses matching 课程, which gives
    // 行数：2.
    sSaveXLS dialog(*search.ListView1);
    dialog.Text1->setText(folder.File("报告.xls"));
    // Only the read password is set, so the summary says 读写密码：否 and 读密码：是, and the detail must not
    // contain the password text.
    dialog.TextRPW->setText("secret-open");
    ScriptedMessages::Instance().ExpectMatching(ui::Icon::Information, "保存完成。.*");
    dialog.Command1->click();
    EXPECT_EQ(lastSummary(), "导出EXCEL文件 文件：" + folder.File("报告.xls") +
                                 "；表格类型：教育训练总表；读写密码：否；读密码：是；行数：2");
    EXPECT_FALSE(TrailEntries::All().back().detail.contains("secret"));
}

TEST_F(EventEntriesTest, TheCompanyNameChangeKeepsBothNamesAndAnUnchangedNameNothing) {
    CompanyName = "甲公司";
    // The same name twice: the first click changes 甲公司 to 乙制药, the second finds it unchanged, so
    // exactly one 修改公司名称 entry is expected.
    for (const char* name : {"乙制药", "乙制药"}) {
        fOption window;
        window.Text1->setText(name);
        window.Command1->click();
    }
    const QStringList summaries = TrailEntries::SummariesAfter(0);
    EXPECT_EQ(summaries.filter("修改公司名称"),
              QStringList({"修改公司名称 新值：乙制药；原值：甲公司"}));
}

TEST_F(EventEntriesTest, TheBackupCallNamesTheCopy) {
    // RecordBackup is called directly; the summary carries the copy's path exactly as given.
    Audit::RecordBackup(DatabasePath, folder.File("data2026-03-05.db"));
    EXPECT_EQ(lastSummary(), "备份数据库 文件：" + folder.File("data2026-03-05.db"));
}

// The manifest keeps the copy's head, which exposes a trail rewritten after the copy.
TEST_F(EventEntriesTest, ABackupIsEnteredInTheTrailAndItsHeadInTheManifest) {
    TestDb::AddCourses({"甲课程"});
    // EnsureTrail must succeed first, so the copy taken next has a trail whose head the manifest
    // can keep.
    ASSERT_TRUE(Audit::EnsureTrail(DatabasePath));
    const std::optional<BackupEntry> taken = Backup::Take(folder.Path(), "data-x.db");
    ASSERT_TRUE(taken.has_value());
    // Take returns the entry it wrote; its auditHead must equal both the head read back from the
    // copied file and the manifest's last record.
    EXPECT_EQ(taken->auditHead, Audit::HeadOf(folder.File("data-x.db")));
    EXPECT_EQ(taken->auditHead.size(), 64);
    EXPECT_EQ(BackupManifest::Read(folder.Path()).back().auditHead, taken->auditHead);
    EXPECT_EQ(lastSummary(), "备份数据库 文件：data-x.db");
}

// Who brought back which backup, in the trail that goes on from the backup's.
TEST_F(EventEntriesTest, ARestoreIsEnteredInTheRestoredFilesTrailWhichStaysWhole) {
    TestDb::AddCourses({"甲课程"});
    ASSERT_TRUE(Audit::EnsureTrail(DatabasePath));
    ASSERT_TRUE(Backup::Take(folder.Path(), "data2026-12-01-080000.db").has_value());
    // The fixed clock names the file kept from before the restore: 2026-12-02 09:00 gives
    // data-恢复前-2026-12-02-090000.db.
    Clock::SetFixedNow(QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
    // The signed-in account name, shen, is what the restore entry records as its user.
    Access::SignIn({1, "shen", "沈二", Access::Role::Administrator});
    const BackupRestore::Result restored =
        BackupRestore::Restore(folder.Path(), folder.Path(), "data2026-12-01-080000.db");
    ASSERT_EQ(restored.outcome, BackupRestore::Outcome::Restored);
    EXPECT_EQ(lastSummary(), "恢复数据库 文件：data2026-12-01-080000.db；恢复前的数据库："
                             "data-恢复前-2026-12-02-090000.db");
    EXPECT_EQ(TrailEntries::All().back().user, "shen");
    ado::Connection connection;
    ASSERT_TRUE(OpenDatabase(connection));
    // Verify on the reopened database checks that the restored file's trail, with the restore
    // entry added, still forms one whole chain.
    EXPECT_TRUE(Audit::Verify(connection).Whole());
}

TEST_F(EventEntriesTest, AFileThatCannotTakeTheEntryIsLeftAloneSilently) {
    // No file exists at that path; RecordBackup must neither create one nor show a message, since
    // ScriptedMessages fails on any unscripted one.
    Audit::RecordBackup(folder.File("missing.db"), "x");
    EXPECT_FALSE(QFile::exists(folder.File("missing.db")));
}
} // namespace
