// The review window signs the selected records after the reviewer gives the password again.
#include "integrity/fReview.h"

#include "helpers/DbHelpers.h"
#include "helpers/ModalDriver.h"
#include "helpers/QvTest.h"
#include "helpers/TestFolder.h"
#include "helpers/TrailEntries.h"
#include "helpers/TrainingRows.h"
#include "integrity/ReviewListModel.h"
#include "integrity/fSignature.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Statement.h"
#include "platform/clock/Clock.h"
#include "shell/MDIForm1.h"
#include "store/Accounts.h"
#include "store/ModuleDataBase.h"
#include "training/trainingAdd.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {
using ui::Icon;

// Passwords of the two accounts made in SetUp; review() types them into the signature dialog, and
// the end of the signing test checks that neither one appears in the audit trail or in any message
// shown.
const QString kAdminPassword = "Wang-2026-pw";
const QString kReviewerPassword = "Li-si-2026-pw";

// Each test gets its own database folder, three training records, a fixed clock, an administrator
// account that switches signing in on, and a reviewer account. TearDown signs out so that no
// signed-in user carries over into the next test.
class fReviewTest : public QvTest {
protected:
    // The folder's database must exist before the courses and accounts are written into it. The
    // lists below show the three records as ids 3, 2, 1.
    void SetUp() override {
        folder.WithDatabase();
        TestDb::AddCourses({"甲课程", "乙课程", "丙课程"});
        // With the clock fixed, every signature carries the same time, so whole row strings can be
        // compared exactly.
        Clock::SetFixedNow(QDateTime(QDate(2026, 4, 2), QTime(14, 30, 15)));
        ado::Connection connection;
        ASSERT_TRUE(OpenDatabase(connection));
        // EnableLogin and Add return an empty string when they succeed, so a failed assert prints
        // the reason text.
        ASSERT_EQ(Accounts::EnableLogin(connection, {"wangfang", "王芳",
                                                     Access::Role::Administrator, kAdminPassword}),
                  "");
        ASSERT_EQ(
            Accounts::Add(connection, {"lisi", "李四", Access::Role::Reviewer, kReviewerPassword}),
            "");
    }

    // Signing out before the base teardown keeps the signed-in user from reaching later tests in
    // the same process.
    void TearDown() override {
        Access::SignOut();
        QvTest::TearDown();
    }

    // Signs in as the stored account with that login name without asking for a password, so the
    // name must be one of the accounts made in SetUp.
    static void signIn(const QString& name) {
        ado::Connection connection;
        ASSERT_TRUE(OpenDatabase(connection));
        Access::SignIn(Accounts::Find(connection, name)->User());
    }

    // Each listed row as "id state reviewer time".
    static QStringList rows(const fReview& window) {
        QStringList shown;
        const ReviewListModel& model = window.Model();
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (int column : {0, 6, 7, 8}) {
                cells.push_back(model.data(model.index(row, column)).toString());
            }
            // Unreviewed rows have empty reviewer and time cells, so joining gives trailing
            // spaces, and trimming turns "2 未复核  " into "2 未复核".
            shown.push_back(cells.join(' ').trimmed());
        }
        return shown;
    }

    // Selects whole rows by record id rather than by position, because the list is newest first
    // and a state filter changes positions. Ids not in the list are ignored, and the selection is
    // cleared first so earlier picks do not remain.
    static void selectIds(fReview& window, const QList<int>& ids) {
        window.ListView1->clearSelection();
        const ReviewListModel& model = window.Model();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (ids.contains(model.Rows()[static_cast<size_t>(row)].id)) {
                window.ListView1->selectionModel()->select(
                    model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
    }

    // Clicks 复核 and answers the signature dialog with the password.
    static void review(fReview& window, const QString& password, const QString& signer) {
        // The handler is registered before the click because the signature dialog is modal and the
        // click does not return until it closes. The handler checks the dialog's caption, signer
        // and meaning, and that the field hides its input, before it types and confirms.
        WhenModalShows([password, signer](QWidget* modal) {
            auto* signature = dynamic_cast<fSignature*>(modal);
            ASSERT_NE(signature, nullptr);
            EXPECT_EQ(signature->windowTitle(), "电子签名-Quorvane制药GMP教育训练管理");
            EXPECT_EQ(signature->Label1->text(), "签名人：" + signer);
            EXPECT_EQ(signature->Label2->text(), "含义：复核");
            EXPECT_EQ(signature->Text1->echoMode(), QLineEdit::Password);
            signature->Text1->setText(password);
            signature->Command1->click();
        });
        // Returns only after the dialog has closed and the signing, or its refusal, has finished.
        window.Command1->click();
    }

    // Opens the editor on an existing record the way a change is made, replaces the lecturer and
    // saves. The completion message has to be scripted before the click, because it appears during
    // the click.
    static void modifyInTheEditor(int id, const QString& lecturer) {
        trainingAdd editor(id);
        editor.setWindowTitle("修改");
        editor.Command4->setText("保存修改");
        editor.show();
        editor.Text2->setText(lecturer);
        ScriptedMessages::Instance().Expect(Icon::Information, "修改完成。请重新查询看结果！");
        editor.Command4->click();
    }

    // Joins every cell of every audit trail row with '|', so that a test can search the whole
    // trail for a string in any column.
    static QString wholeTrail() {
        ado::Connection connection;
        EXPECT_TRUE(OpenDatabase(connection));
        ado::Statement s(connection, "select * from 审计追踪");
        QString text;
        while (s.Step()) {
            for (int column = 0; column < s.ColumnCount(); ++column) {
                text += s.Text(column) + '|';
            }
        }
        return text;
    }

    // Holds the temporary database for the whole test. It is destroyed after TearDown.
    TestFolder folder;
};

// Three cases: nobody signed in, a clerk, and the reviewer. The button is enabled exactly when its
// tooltip is empty, and all three records are listed whoever is signed in.
TEST_F(fReviewTest, ReviewingIsOnlyForASignedInReviewer) {
    struct Case {
        const char* who;
        QString tooltip;
    };
    const std::vector<Case> cases = {{"", "启用用户登录后才能复核记录"},
                                     {"clerk", "只有审核员和管理员可以使用此功能"},
                                     {"lisi", ""}};
    for (const Case& c : cases) {
        // Signing out on every pass stops the previous case's user from carrying over, and it
        // leaves the first case with nobody signed in.
        Access::SignOut();
        if (QString(c.who) == "clerk") {
            // The clerk is built in place rather than looked up, because the database holds no
            // clerk account.
            Access::SignIn({9, "zhaoliu", "赵六", Access::Role::Clerk});
        } else if (QString(c.who) == "lisi") {
            signIn("lisi");
        }
        fReview window;
        EXPECT_EQ(window.windowTitle(), "记录复核-Quorvane制药GMP教育训练管理");
        EXPECT_EQ(window.Command1->isEnabled(), c.tooltip.isEmpty()) << c.who;
        EXPECT_EQ(window.Command1->toolTip(), c.tooltip) << c.who;
        EXPECT_EQ(rows(window), QStringList({"3 未复核", "2 未复核", "1 未复核"})) << c.who;
    }
}

TEST_F(fReviewTest, SignsTheSelectionAndAChangeInTheEditorVoidsTheReview) {
    signIn("lisi");
    fReview window;
    selectIds(window, {1, 3});
    // The result message is scripted before review() because it is shown while the click is being
    // handled.
    ScriptedMessages::Instance().Expect(Icon::Information, "已复核 2 条记录。");
    review(window, kReviewerPassword, "李四");
    // Records 1 and 3 carry the reviewer's name and the fixed time; record 2 is untouched.
    EXPECT_EQ(rows(window), QStringList({"3 已复核 李四 2026-04-02 14:30:15", "2 未复核",
                                         "1 已复核 李四 2026-04-02 14:30:15"}));

    signIn("wangfang");
    // Record 3 is changed after its review. In a fresh window it shows 复核后已修改 and keeps its
    // earlier reviewer and time.
    modifyInTheEditor(3, "新讲师");
    fReview again;
    EXPECT_EQ(rows(again), QStringList({"3 复核后已修改 李四 2026-04-02 14:30:15", "2 未复核",
                                        "1 已复核 李四 2026-04-02 14:30:15"}));
    selectIds(again, {1, 2, 3});
    // Three records are selected. Record 2 is signed. Record 3 was last modified by the
    // administrator, so it is refused. Record 1 is already reviewed, so it is skipped. That gives
    // the counts 1, 1 and 1.
    ScriptedMessages::Instance().Expect(Icon::Information,
                                        "已复核 1 条记录。\r\n"
                                        "其中 1 条是您自己最后修改的，不能复核。\r\n"
                                        "其中 1 条此前已复核，无需再次复核。");
    review(again, kAdminPassword, "王芳");
    EXPECT_EQ(rows(again), QStringList({"3 复核后已修改 李四 2026-04-02 14:30:15",
                                        "2 已复核 王芳 2026-04-02 14:30:15",
                                        "1 已复核 李四 2026-04-02 14:30:15"}));

    // The reviewer is not the one who last changed record 3, so the reviewer may sign it again,
    // and it returns to 已复核.
    signIn("lisi");
    fReview third;
    selectIds(third, {3});
    ScriptedMessages::Instance().Expect(Icon::Information, "已复核 1 条记录。");
    review(third, kReviewerPassword, "李四");
    EXPECT_EQ(rows(third).first(), "3 已复核 李四 2026-04-02 14:30:15");

    // Neither password, nor the text argon2, may appear in any trail cell or in any message shown
    // during the test.
    const QString trail = wholeTrail();
    for (const QString& secret : {kReviewerPassword, kAdminPassword, QString("argon2")}) {
        EXPECT_FALSE(trail.contains(secret)) << secret.toStdString();
        for (const ScriptedMessages::Message& message : ScriptedMessages::Instance().Shown()) {
            EXPECT_FALSE(message.text.contains(secret)) << secret.toStdString();
        }
    }
}

// Records 1 and 2 are signed, and then record 2 is changed by plain SQL outside the editor. The
// list still reports that change as made after the review.
TEST_F(fReviewTest, TheStateFilterListsOnlyRecordsInThatState) {
    signIn("lisi");
    fReview window;
    selectIds(window, {1, 2});
    ScriptedMessages::Instance().Expect(Icon::Information, "已复核 2 条记录。");
    review(window, kReviewerPassword, "李四");
    TestDb::Exec("update 训练表 set 主讲人='别人' where id=2");
    fReview listed;
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"全部", {"3", "2", "1"}}, {"未复核", {"3"}}, {"已复核", {"1"}}, {"复核后已修改", {"2"}}};
    for (const auto& [state, ids] : cases) {
        // Setting the combo's text refilters the list at once. The label shows the count followed
        // by 条, for example "1条".
        listed.Combo1->setCurrentText(state);
        QStringList shown;
        for (const Reviews::Listed& row : listed.Model().Rows()) {
            shown.push_back(QString::number(row.id));
        }
        EXPECT_EQ(shown, ids) << state.toStdString();
        EXPECT_EQ(listed.Label1->text(), QString::number(ids.size()) + "条");
    }
}

TEST_F(fReviewTest, AWrongPasswordSignsNothingAndTheTrailRecordsTheFailure) {
    signIn("lisi");
    fReview window;
    selectIds(window, {2});
    // Counting the entries first means that only entries written by this attempt are compared.
    const size_t before = TrailEntries::All().size();
    ScriptedMessages::Instance().Expect(Icon::Critical, "用户名或密码错误！");
    review(window, "not-the-password", "李四");
    EXPECT_EQ(rows(window)[1], "2 未复核");
    // After the failed attempt the signature table does not exist in the database at all.
    EXPECT_EQ(TestDb::Count("sqlite_master where name='复核签名表'"), 0);
    EXPECT_EQ(TrailEntries::SummariesAfter(static_cast<qsizetype>(before)),
              QStringList({"签名失败 用户表#2 失败次数:0→1"}));
    // The rejected password must not be written into the trail either.
    EXPECT_FALSE(wholeTrail().contains("not-the-password"));
}

// Clicking with nothing selected shows an error and no dialog. With record 2 selected, cancelling
// the signature dialog through Command2 leaves the record unreviewed.
TEST_F(fReviewTest, NothingSelectedOrTheSignatureCancelledSignsNothing) {
    signIn("lisi");
    fReview window;
    ScriptedMessages::Instance().Expect(Icon::Critical, "请先选择要复核的记录！");
    window.Command1->click();
    selectIds(window, {2});
    WhenModalShows([](QWidget* modal) { dynamic_cast<fSignature*>(modal)->Command2->click(); });
    window.Command1->click();
    EXPECT_EQ(rows(window)[1], "2 未复核");
}

// The database path is set after the main form is created and before its menu action is triggered.
// ModalOpenedBy returns the class name of the modal window the action opened.
TEST_F(fReviewTest, TheToolsMenuOpensTheWindow) {
    MDIForm1 form;
    DatabasePath = folder.File("data.db");
    EXPECT_EQ(ModalOpenedBy(*form.findChild<QAction*>("menu记录复核")), "fReview");
}

} // namespace
