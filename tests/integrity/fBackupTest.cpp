/*
 * Drives the backup window over the test folder with a clock fixed at 2026-12-15 17:30:05. It
 * covers listing backups with their checked status, taking a timed copy locally and to an optional
 * second location, choosing or dropping that location, re-verifying, and restoring. Backups are
 * made with Backup::Run or Take and damaged with FlipByte. Results are read from the list's
 * columns, the course table and the scripted messages. Restores run both through the main window's
 * menu, acting inside the modal window, and on a window built directly.
 */
#include "integrity/fBackup.h"

#include "helpers/DbHelpers.h"
#include "helpers/FileBytes.h"
#include "helpers/MainWindowFixture.h"
#include "helpers/ModalDriver.h"
#include "helpers/ScriptedFiles.h"
#include "helpers/TrainingRows.h"
#include "helpers/WaitFor.h"
#include "platform/app/App.h"
#include "platform/clock/Clock.h"
#include "store/Backup.h"
#include "store/BackupCheck.h"
#include "store/BackupMirror.h"
#include "training/SearchList.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {
using ui::Answer;
using ui::Icon;
// Every timed name here comes from this instant, e.g. data2026-12-15-173005.db for a copy taken
// now.
const QDateTime kNow(QDate(2026, 12, 15), QTime(17, 30, 5));

class fBackupTest : public MainWindowFixture {
protected:
    // The program is pointed at the test folder before the main window opens; one department and
    // two courses give the counts 2 0 1 seen in the rows.
    void SetUp() override {
        App::SetPath(folder.Path());
        Clock::SetFixedNow(kNow);
        OpenMainWindow();
        TestDb::Exec("insert into 部门表 (部门名称) values ('质量部')");
        TestDb::AddCourses({"甲课程", "乙课程"});
    }

    // Each listed row as "file place time training employees departments status", once
    // every hash is checked.
    static QStringList rows(const fBackup& window) {
        // Listing stays true while background hash checks run; WaitFor returns once it drops, so
        // the status column is final.
        EXPECT_TRUE(WaitFor([&window] { return !window.Listing(); }));
        return rowsNow(window);
    }

    static QStringList rowsNow(const fBackup& window) {
        QStringList shown;
        for (int i = 0; i < window.ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = window.ListView1->topLevelItem(i);
            QStringList cells;
            for (int column : {0, 1, 2, 4, 5, 6, 7}) {
                cells.push_back(item->text(column));
            }
            shown.push_back(cells.join(' '));
        }
        return shown;
    }

    static void select(fBackup& window, const QString& file) {
        // Selects every row whose first column equals the name, so a name listed in both places
        // selects both rows.
        for (QTreeWidgetItem* item : window.ListView1->findItems(file, Qt::MatchExactly)) {
            item->setSelected(true);
        }
    }

    QStringList courses(const QString& file = {}) const {
        return TestDb::Column("select * from 训练表 order by id", "教育训练名称", file);
    }
};

TEST_F(fBackupTest, ListsEachBackupWithItsRowsAndStatus) {
    // Run makes the dated data2026-12-15.db and Take makes the two timed copies; the 080000 copy
    // is then damaged.
    ASSERT_TRUE(Backup::Run(folder.Path(), kNow.date()));
    ASSERT_TRUE(Backup::Take(folder.Path(), "data2026-12-15-080000.db"));
    ASSERT_TRUE(Backup::Take(folder.Path(), "data2026-12-15-090000.db"));
    FlipByte(folder.File("data2026-12-15-080000.db"), 5000);
    // A copy of a good backup under a name the manifest never saw, damaged too: it is checked
    // before the window shows and reports 校验失败 with its file time, while the damaged known copy
    // reports 文件已改变.
    QFile::copy(folder.File("data2026-12-15-090000.db"), folder.File("data2026-12-05.db"));
    FlipByte(folder.File("data2026-12-05.db"), 5000);
    fBackup window;
    EXPECT_EQ(window.windowTitle(), "备份与恢复-Quorvane制药GMP教育训练管理");
    // The window opens at once: what the manifest knows waits for its hash in the
    // background, what it does not know is opened and checked before.
    EXPECT_EQ(rowsNow(window).filter("校验中…").size(), 3);
    EXPECT_TRUE(window.Listing());
    // Blank count columns in a failed row leave four spaces between its time and its status.
    EXPECT_EQ(rows(window),
              QStringList({"data2026-12-05.db 本机 " +
                               QFileInfo(folder.File("data2026-12-05.db"))
                                   .lastModified()
                                   .toString("yyyy-MM-dd HH:mm:ss") +
                               "    校验失败",
                           "data2026-12-15.db 本机 2026-12-15 17:30:05 2 0 1 已校验",
                           "data2026-12-15-080000.db 本机 2026-12-15 17:30:05    文件已改变",
                           "data2026-12-15-090000.db 本机 2026-12-15 17:30:05 2 0 1 已校验"}));
    EXPECT_EQ(window.Label1->text(), "第二备份位置：未设置");
}

TEST_F(fBackupTest, BackupNowTakesATimedCopyAlsoToTheSecondLocation) {
    QTemporaryDir second;
    BackupMirror::SetSecondLocation(second.path());
    fBackup window;
    EXPECT_EQ(window.Label1->text(), "第二备份位置：" + second.path());
    // Command1 names the copy from the fixed clock, 17:30:05 giving data2026-12-15-173005.db, and
    // it is listed once per location.
    ScriptedMessages::Instance().Expect(Icon::Information, "备份完成：data2026-12-15-173005.db");
    window.Command1->click();
    EXPECT_EQ(rows(window), QStringList({"data2026-12-15-173005.db 本机 2026-12-15 17:30:05 2 0 "
                                         "1 已校验",
                                         "data2026-12-15-173005.db 第二备份位置 2026-12-15 "
                                         "17:30:05 2 0 1 已校验"}));
    EXPECT_EQ(window.Label2->text(), "");
}

TEST_F(fBackupTest, AnUnreachableSecondLocationIsReportedInTheWindow) {
    QTemporaryDir second;
    // A path inside the temporary folder that is never created, so the location is unreachable
    // from the start.
    const QString gone = second.filePath("U盘");
    BackupMirror::SetSecondLocation(gone);
    fBackup window;
    EXPECT_EQ(window.Label2->text(), "第二备份位置无法访问，备份不能复制到那里！");
    ScriptedMessages::Instance().Expect(Icon::Information, "备份完成：data2026-12-15-173005.db");
    window.Command1->click();
    // The local copy is still made; only the copy to the second location fails, and Label2 names
    // it.
    EXPECT_EQ(window.Label2->text(), "未能复制到第二备份位置：" + gone);
    EXPECT_TRUE(QFile::exists(folder.File("data2026-12-15-173005.db")));
}

TEST_F(fBackupTest, ChoosingTheSecondLocationKeepsItInTheSettings) {
    QTemporaryDir second;
    ScriptedFiles files;
    files.Answer(second.path());
    fBackup window;
    window.Command4->click();
    EXPECT_EQ(files.Requests().first().kind, ui::FileRequest::Kind::Folder);
    EXPECT_EQ(BackupMirror::SecondLocation(), second.path());
    EXPECT_EQ(window.Label1->text(), "第二备份位置：" + second.path());
}

TEST_F(fBackupTest, CancellingTheChooserOffersToStopCopyingToTheSecondLocation) {
    BackupMirror::SetSecondLocation("/媒体/U盘");
    ScriptedFiles files;
    files.Answer("");
    files.Answer("");
    fBackup window;
    // No keeps the location; the second click answers Yes, which clears it and empties the warning
    // in Label2.
    ScriptedMessages::Instance().Expect(Icon::Question, "不再复制备份到第二备份位置吗？",
                                        Answer::No);
    window.Command4->click();
    EXPECT_EQ(BackupMirror::SecondLocation(), "/媒体/U盘");
    ScriptedMessages::Instance().Expect(Icon::Question, "不再复制备份到第二备份位置吗？",
                                        Answer::Yes);
    window.Command4->click();
    EXPECT_EQ(BackupMirror::SecondLocation(), "");
    EXPECT_EQ(window.Label1->text(), "第二备份位置：未设置");
    EXPECT_EQ(window.Label2->text(), "");
}

TEST_F(fBackupTest, VerifyingAgainFindsABackupChangedSinceTheListing) {
    ASSERT_TRUE(Backup::Run(folder.Path(), kNow.date()));
    fBackup window;
    // With nothing selected Command2 only complains; the byte is flipped after the window listed
    // the file as good, so the second check must notice the change.
    ScriptedMessages::Instance().Expect(Icon::Critical, "请先选择要校验的备份！");
    window.Command2->click();
    FlipByte(folder.File("data2026-12-15.db"), 5000);
    select(window, "data2026-12-15.db");
    window.Command2->click();
    EXPECT_EQ(window.ListView1->topLevelItem(0)->text(7), "文件已改变");
}

TEST_F(fBackupTest, RestoringBringsBackExactlyTheBackupsRecordsAndKeepsTheFormerFile) {
    ASSERT_TRUE(Backup::Run(folder.Path(), kNow.date()));
    TestDb::Exec("delete from 训练表 where 教育训练名称='甲课程'");
    TestDb::AddCourses({"丙课程"});
    // The search window keeps its two rows until the restore empties it.
    ListSearch("课程");
    ASSERT_EQ(search->ListView1->ItemCount(), 2);
    Clock::SetFixedNow(kNow.addSecs(3600));
    // The restore runs inside the modal fBackup window the menu opens, so its steps are queued to
    // run once it shows, and Command5 then closes it; the restore happens one hour later, which
    // names the former file 183005.
    WhenModalShows([this](QWidget* modal) {
        auto& window = dynamic_cast<fBackup&>(*modal);
        select(window, "data2026-12-15.db");
        ScriptedMessages::Instance().Expect(Icon::Question,
                                            "确定要用备份 data2026-12-15.db 恢复数据库吗？\r\n"
                                            "当前的数据库将先另存为 data-恢复前-日期时间.db。",
                                            ui::Answer::Yes);
        ScriptedMessages::Instance().Expect(
            Icon::Information, "恢复完成！原来的数据库已另存为 data-恢复前-2026-12-15-183005.db。");
        window.Command3->click();
        window.Command5->click();
    });
    Trigger("menu备份与恢复");
    // data.db again holds exactly the backup's courses, while the former file keeps the courses as
    // they were just before, 乙课程 and 丙课程.
    EXPECT_EQ(courses(), QStringList({"甲课程", "乙课程"}));
    EXPECT_EQ(courses(folder.File("data-恢复前-2026-12-15-183005.db")),
              QStringList({"乙课程", "丙课程"}));
    EXPECT_TRUE(BackupCheck::ReadWhole(folder.File("data-恢复前-2026-12-15-183005.db")));
    EXPECT_EQ(search->ListView1->ItemCount(), 0);
    EXPECT_EQ(search->Label1->text(), "0条");
}

TEST_F(fBackupTest, ADamagedBackupIsNeverRestored) {
    ASSERT_TRUE(Backup::Run(folder.Path(), kNow.date()));
    TestDb::AddCourses({"丙课程"});
    fBackup window;
    // Flipped after the window opened, so only the check made at restore time can catch it.
    FlipByte(folder.File("data2026-12-15.db"), 5000);
    select(window, "data2026-12-15.db");
    ScriptedMessages::Instance().Expect(Icon::Question,
                                        "确定要用备份 data2026-12-15.db 恢复数据库吗？\r\n"
                                        "当前的数据库将先另存为 data-恢复前-日期时间.db。",
                                        ui::Answer::Yes);
    // The question is still asked, but the check after Yes refuses, so the current data stays as
    // it was, Restored() stays false and no former file is written.
    ScriptedMessages::Instance().Expect(Icon::Critical, "备份文件校验失败，不能用它恢复！");
    window.Command3->click();
    EXPECT_EQ(courses(), QStringList({"甲课程", "乙课程", "丙课程"}));
    EXPECT_FALSE(window.Restored());
    EXPECT_EQ(QDir(folder.Path()).entryList({"data-恢复前-*"}), QStringList());
}
// The day a restore is needed most: data.db no longer opens, or is gone.
TEST_F(fBackupTest, ABackupTakesThePlaceOfAnUnreadableOrMissingDataDb) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        QString message;
    };
    const std::vector<Case> cases = {
        {"damaged header", [this] { FlipByte(folder.File("data.db"), 20); },
         "恢复完成！原来的数据库已另存为 data-恢复前-2026-12-15-173005.db。"},
        {"gone", [this] { QFile::remove(folder.File("data.db")); }, "恢复完成！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh folder and database, because the restore in the first case
        // leaves files behind.
        QDir(folder.Path()).removeRecursively();
        QDir().mkpath(folder.Path());
        folder.WithDatabase();
        ASSERT_TRUE(Backup::Run(folder.Path(), kNow.date()));
        c.breakIt();
        fBackup window;
        select(window, "data2026-12-15.db");
        ScriptedMessages::Instance().ExpectMatching(
            Icon::Question, "确定要用备份 [^\\n]+\\n[^\\n]+", ui::Answer::Yes);
        ScriptedMessages::Instance().Expect(Icon::Information, c.message);
        window.Command3->click();
        EXPECT_TRUE(window.Restored());
        EXPECT_TRUE(BackupCheck::ReadWhole(folder.File("data.db")));
    }
}
} // namespace
