// With signing in switched on: who may use which command, the sign-in at 进入管理, and the
// main window closing after a quarter of an hour without input.
#include "helpers/MainWindowFixture.h"
#include "helpers/ModalDriver.h"
#include "helpers/TrailEntries.h"
#include "helpers/WaitFor.h"
#include "integrity/fAuditTrail.h"
#include "integrity/fBackup.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Database.h"
#include "platform/app/App.h"
#include "platform/clock/Clock.h"
#include "refdata/fAddDep.h"
#include "refdata/fSelectMen.h"
#include "shell/IdleWatch.h"
#include "shell/fSignIn.h"
#include "shell/flogin.h"
#include "store/Accounts.h"
#include "store/ModuleDataBase.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
using Access::Role;
using ui::Icon;

// Not a backup day: closing the main window copies nothing.
const QDateTime kNow(QDate(2031, 7, 3), QTime(8, 0));
// All three accounts made in SetUp share this password.
const QString kPassword = "正确的密码123";

// Each test starts with a fixed clock, a fresh database at the program's path, and three accounts,
// one per role, with the administrator switching signing in on. The accounts' users are kept so
// that a test can sign in by role.
class AccessTest : public MainWindowFixture {
protected:
    void SetUp() override {
        Clock::SetFixedNow(kNow);
        folder.WithDatabase();
        App::SetPath(folder.Path());
        ado::Connection connection;
        ASSERT_TRUE(OpenDatabase(connection));
        ASSERT_EQ(
            Accounts::EnableLogin(connection, {"admin", "王管理", Role::Administrator, kPassword}),
            "");
        ASSERT_EQ(Accounts::Add(connection, {"lu", "陆一", Role::Clerk, kPassword}), "");
        ASSERT_EQ(Accounts::Add(connection, {"shen", "沈二", Role::Reviewer, kPassword}), "");
        for (const Accounts::Account& account : Accounts::List(connection)) {
            users.push_back(account.User());
        }
    }

    // Signs in each stored user with the given role. Here each role has exactly one account.
    void signInAs(Role role) {
        for (const Access::User& user : users) {
            if (user.role == role) {
                Access::SignIn(user);
            }
        }
    }

    // The main window's commands and the windows' buttons, "name" when usable and
    // "name×" when disabled.
    QStringList commands() {
        // Reads the actions by object name from the main window. It builds each dialog just long
        // enough to read one button's state, and builds the backup window once for its two
        // buttons. The order of the result is the order of these reads.
        QStringList states;
        const auto note = [&states](const QString& name, bool enabled) {
            states.push_back(enabled ? name : name + "×");
        };
        for (const char* item : {"menu添加部门", "menu添加人员", "menu导入数据", "menu导出到文件",
                                 "menu添加", "menu查询", "menu设置", "menu审计追踪", "menu培训矩阵",
                                 "menu备份与恢复", "menu删除", "menu修改", "menu记录复核"}) {
            note(item, form->findChild<QAction*>(item)->isEnabled());
        }
        note("部门删除", fAddDep().Command3->isEnabled());
        note("员工删除", fSelectMen().Command6->isEnabled());
        note("审计追踪导出", fAuditTrail().Command3->isEnabled());
        fBackup backups;
        note("恢复", backups.Command3->isEnabled());
        note("第二备份位置", backups.Command4->isEnabled());
        return states;
    }

    std::vector<Access::User> users;
};

TEST_F(AccessTest, EachRoleFindsTheCommandsItMayNotUseDisabledWithTheRolesThatMay) {
    const struct {
        Role role;
        QString disabled;
    } cases[] = {
        {Role::Clerk,
         "menu导入数据× menu设置× menu备份与恢复× menu删除× menu记录复核× 部门删除× 员工删除× "
         "审计追踪导出× 恢复× 第二备份位置×"},
        {Role::Reviewer, "menu设置× 审计追踪导出× 恢复× 第二备份位置×"},
        {Role::Administrator, ""},
    };
    // After each role the main window is destroyed, so the next role gets a freshly built one.
    for (const auto& c : cases) {
        signInAs(c.role);
        OpenMainWindow();
        // Keeping only the entries marked × gives the disabled commands, joined in the order
        // commands() reads them.
        EXPECT_EQ(commands().filter("×").join(' '), c.disabled)
            << Access::RoleName(c.role).toStdString();
        if (c.role == Role::Clerk) {
            EXPECT_EQ(form->findChild<QAction*>("menu删除")->toolTip(),
                      "只有审核员和管理员可以使用此功能");
            EXPECT_EQ(form->findChild<QAction*>("menu设置")->toolTip(), "只有管理员可以使用此功能");
        }
        form.reset();
    }
}

// Nobody is signed in here: every command is usable, the caption has only the title and version,
// and no idle watch is attached.
TEST_F(AccessTest, WithSigningInOffEveryCommandIsThereAndTheCaptionIsThePrograms) {
    OpenMainWindow();
    EXPECT_EQ(commands().filter("×"), QStringList());
    EXPECT_EQ(form->windowTitle(), App::Title() + " V" + App::VersionText());
    EXPECT_EQ(form->findChild<IdleWatch*>(), nullptr);
}

TEST_F(AccessTest, EnteringAsksForAnAccountAndTheCaptionNamesWhoSignedIn) {
    flogin startup;
    // A wrong password shows an error and clears the password field. The right password is then
    // typed and the dialog is confirmed, all inside the one modal handler.
    WhenModalShows([](QWidget* modal) {
        auto& dialog = dynamic_cast<fSignIn&>(*modal);
        EXPECT_EQ(dialog.Text2->echoMode(), QLineEdit::Password);
        dialog.Text1->setText("shen");
        dialog.Text2->setText("wrong-one");
        ScriptedMessages::Instance().Expect(Icon::Critical, "用户名或密码错误！");
        dialog.Command1->click();
        EXPECT_EQ(dialog.Text2->text(), "");
        dialog.Text2->setText(kPassword);
        dialog.Command1->click();
    });
    startup.findChild<QPushButton*>("Command1")->click();
    MDIForm1* main = nullptr;
    // The opened main window is found among the top-level widgets as the visible MDIForm1.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = dynamic_cast<MDIForm1*>(window); found && found->isVisible()) {
            main = found;
        }
    }
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(startup.isVisible());
    EXPECT_EQ(main->windowTitle(), App::Title() + " V" + App::VersionText() + " - 当前用户：沈二");
    // Closing the main window brings the startup window back and signs out.
    main->close();
    EXPECT_TRUE(startup.isVisible());
    EXPECT_FALSE(Access::SignedIn());
    const QStringList trail = TrailEntries::SummariesAfter(0);
    // User #3 is the reviewer account. Its failed attempt raises its failure count from 0 to 1,
    // and the final entry is its sign-out.
    EXPECT_TRUE(trail.contains("登录失败 用户表#3 失败次数:0→1")) << trail.join('\n').toStdString();
    EXPECT_EQ(TrailEntries::All().back().user, "shen");
    EXPECT_TRUE(trail.back().startsWith("退出登录")) << trail.back().toStdString();
}

TEST_F(AccessTest, CancellingTheSignInStaysAtTheStartupWindow) {
    flogin startup;
    WhenModalShows([](QWidget* modal) { dynamic_cast<fSignIn&>(*modal).Command2->click(); });
    startup.findChild<QPushButton*>("Command1")->click();
    EXPECT_TRUE(startup.isVisible());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_EQ(dynamic_cast<MDIForm1*>(window), nullptr);
    }
}

TEST_F(AccessTest, AFileHeldByAnotherProgramIsNoWayPastTheSignIn) {
    // A second connection holds an exclusive transaction. Clicking to enter shows the file-in-use
    // error and the startup window stays. The rollback releases the lock before the test ends.
    ado::Connection holder;
    ASSERT_TRUE(OpenDatabase(holder));
    holder.Database()->Exec("BEGIN EXCLUSIVE");
    flogin startup;
    ScriptedMessages::Instance().Expect(Icon::Critical, "数据库文件正被其他程序使用，请稍后再试！");
    startup.findChild<QPushButton*>("Command1")->click();
    EXPECT_TRUE(startup.isVisible());
    holder.Database()->Exec("ROLLBACK");
}

TEST_F(AccessTest, AQuarterOfAnHourWithoutInputClosesTheMainWindowAndSignsOut) {
    signInAs(Role::Clerk);
    OpenMainWindow();
    auto* idle = form->findChild<IdleWatch*>();
    ASSERT_NE(idle, nullptr);
    // Traced: a key press at 10 minutes restarts the idle time. The check at 24 minutes finds 14
    // minutes without input and keeps the window. The check at 25 minutes finds 15 minutes, closes
    // the window, signs out and records the reason with the login name.
    Clock::SetFixedNow(kNow.addSecs(10 * 60));
    // A Shift key press sent to the main window counts as input.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &key);
    Clock::SetFixedNow(kNow.addSecs(24 * 60));
    idle->Check();
    EXPECT_TRUE(form->isVisible());
    Clock::SetFixedNow(kNow.addSecs(25 * 60));
    idle->Check();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(Access::SignedIn());
    EXPECT_EQ(TrailEntries::Summary(TrailEntries::All().back()),
              "退出登录 原因：15 分钟无操作；用户名：lu");
}

TEST_F(AccessTest, AnOpenDialogIsClosedFirstWhenTheTimeRunsOut) {
    signInAs(Role::Reviewer);
    OpenMainWindow();
    auto* idle = form->findChild<IdleWatch*>();
    // The handler runs while the backup dialog is open. It moves the clock to 15 minutes after
    // opening, with no input since, and calls Check from inside the dialog's modal loop.
    WhenModalShows([idle](QWidget*) {
        Clock::SetFixedNow(kNow.addSecs(15 * 60));
        idle->Check();
    });
    Trigger("menu备份与恢复");
    // WaitFor keeps the event loop running until the dialog and then the main window have closed.
    EXPECT_TRUE(WaitFor([this] { return !form->isVisible(); }));
    EXPECT_FALSE(Access::SignedIn());
}
} // namespace
