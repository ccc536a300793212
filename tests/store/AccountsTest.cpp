// Named accounts, their passwords and the lock after five wrong ones.
#include "store/Accounts.h"

#include "helpers/DbHelpers.h"
#include "helpers/TestFolder.h"
#include "helpers/TrailEntries.h"
#include "platform/ado/Connection.h"
#include "platform/clock/Clock.h"
#include "store/ModuleDataBase.h"
#include "store/SignIn.h"

#include <gtest/gtest.h>

namespace {
using Access::Role;
using SignIn::Outcome;

// A fixed clock makes lock times predictable: five failures at 09:00 lock the account until 09:15.
const QDateTime kNow(QDate(2026, 12, 11), QTime(9, 0));
const QString kPassword = "正确的密码123";

class AccountsTest : public testing::Test {
protected:
    // Sign-in is switched on with a first account requested as Clerk. An empty string from
    // EnableLogin means accepted, and the first test shows the role is raised to Administrator
    // anyway.
    void SetUp() override {
        folder.WithDatabase();
        Clock::SetFixedNow(kNow);
        ASSERT_TRUE(OpenDatabase(connection));
        ASSERT_EQ(Accounts::EnableLogin(connection, {"admin", "王管理", Role::Clerk, kPassword}),
                  "");
    }

    // SignIn::Enter also signs the account in when it is accepted, so tests that succeed call
    // Access::SignOut before ending.
    Outcome enter(const QString& name, const QString& password) {
        return SignIn::Enter(connection, name, password).outcome;
    }

    // The result of Find is dereferenced unchecked, so the name must already exist.
    qint64 idOf(const QString& name) { return Accounts::Find(connection, name)->id; }

    TestFolder folder;
    ado::Connection connection;
};

TEST_F(AccountsTest, SwitchingOnMakesTheFirstAccountAnAdministratorAndKeepsOnlyAHash) {
    EXPECT_TRUE(Accounts::LoginEnabled(connection));
    EXPECT_TRUE(Accounts::LoginEnabled(DatabasePath));
    // Looking up "ADMIN" finds "admin", so names match without regard to case; Add's duplicate
    // refusal of "Admin" follows the same rule.
    const auto admin = Accounts::Find(connection, "ADMIN");
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->role, Role::Administrator);
    EXPECT_EQ(admin->createdBy, "admin");
    const QStringList hashes = TestDb::Column("select 密码散列 from 用户密码表", "密码散列");
    ASSERT_EQ(hashes.size(), 1);
    // Only an argon2id hash string is stored, one row for the one account.
    EXPECT_TRUE(hashes[0].startsWith("$argon2id$"));
    EXPECT_EQ(TrailEntries::SummariesAfter(0).filter("添加用户").size(), 1);

    // Once an account exists, switching on again needs no new account: an empty NewAccount is
    // accepted and the single account remains.
    Accounts::DisableLogin(connection);
    EXPECT_FALSE(Accounts::LoginEnabled(connection));
    // Switched on again, the office keeps its accounts and is asked for none.
    EXPECT_EQ(Accounts::EnableLogin(connection, {}), "");
    EXPECT_EQ(Accounts::List(connection).size(), 1u);
}

TEST_F(AccountsTest, NamesAndPasswordsAreChecked) {
    // Each case pairs an account with the expected refusal, where an empty string means accepted.
    // Names of only spaces are refused as empty, 33 characters exceeds the 32 limit, and 7
    // characters is under the 8-character password minimum. A name with an apostrophe is stored
    // and then signs in.
    const struct {
        Accounts::NewAccount account;
        QString refusal;
    } cases[] = {
        {{"  ", "张三", Role::Clerk, kPassword}, "用户名不能为空，也不能超过 32 个字符！"},
        {{QString(33, 'a'), "张三", Role::Clerk, kPassword},
         "用户名不能为空，也不能超过 32 个字符！"},
        {{"zhang", " ", Role::Clerk, kPassword}, "姓名不能为空，也不能超过 64 个字符！"},
        {{"zhang", "张三", Role::Clerk, "1234567"}, "密码至少要有 8 个字符！"},
        {{"Admin", "张三", Role::Clerk, kPassword}, "用户名已存在！"},
        {{"o'neil", "O'Neil", Role::Clerk, kPassword}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Accounts::Add(connection, c.account), c.refusal) << c.account.name.toStdString();
    }
    EXPECT_EQ(Accounts::CheckPassword(kPassword, kPassword + "x"), "两次输入的密码不一致！");
    EXPECT_EQ(enter("o'neil", kPassword), Outcome::Accepted);
}

TEST_F(AccountsTest, FiveWrongPasswordsLockTheAccountForAQuarterOfAnHour) {
    // The loop runs kAttempts minus one times, four for a limit of five, each answered Wrong; the
    // fifth failure answers LockedNow.
    for (int i = 1; i < SignIn::kAttempts; ++i) {
        EXPECT_EQ(enter("admin", "wrong-one"), Outcome::Wrong);
    }
    const SignIn::Attempt fifth = SignIn::Enter(connection, "admin", "wrong-one");
    EXPECT_EQ(fifth.outcome, Outcome::LockedNow);
    EXPECT_EQ(SignIn::Text(fifth), "密码连续输错 5 次，账户已锁定 15 分钟！");

    // Fourteen minutes later, even the correct password is answered Locked, with 09:15 as the time
    // to retry, and nobody is signed in.
    Clock::SetFixedNow(kNow.addSecs(14 * 60));
    const SignIn::Attempt locked = SignIn::Enter(connection, "admin", kPassword);
    EXPECT_EQ(locked.outcome, Outcome::Locked);
    EXPECT_EQ(SignIn::Text(locked), "账户已锁定，请在 09:15 之后再试！");
    EXPECT_FALSE(Access::SignedIn());

    // After the lock the count starts again: one wrong password does not lock it anew.
    Clock::SetFixedNow(kNow.addSecs(15 * 60));
    // At exactly fifteen minutes the lock has ended. A single wrong password is only Wrong, and
    // the correct one is accepted and resets failures to 0.
    EXPECT_EQ(enter("admin", "wrong-one"), Outcome::Wrong);
    EXPECT_EQ(enter("admin", kPassword), Outcome::Accepted);
    EXPECT_EQ(Accounts::Find(connection, "admin")->failures, 0);
    ASSERT_TRUE(Access::SignedIn());
    EXPECT_EQ(Access::SignedIn()->display, "王管理");
    EXPECT_EQ(TrailEntries::All().back().user, "admin");
    const QStringList trail = TrailEntries::SummariesAfter(0);
    // The trail holds one lock entry and six failure entries: five before the lock and one after
    // it.
    EXPECT_EQ(trail.filter("账户锁定 用户表").size(), 1);
    EXPECT_EQ(trail.filter(QRegularExpression("^登录失败")).size(), 6);
    Access::SignOut();
}

// An inactive account gets its own refusal. An unknown name and an empty password both get the
// same generic refusal, and the unknown name is still written once to the trail.
TEST_F(AccountsTest, UnknownAndInactiveAccountsAreRefusedAndEntered) {
    ASSERT_EQ(Accounts::Add(connection, {"li", "李四", Role::Clerk, kPassword}), "");
    ASSERT_EQ(Accounts::Modify(connection, idOf("li"), "李四", Role::Clerk, false), "");
    const SignIn::Attempt inactive = SignIn::Enter(connection, "li", kPassword);
    EXPECT_EQ(SignIn::Text(inactive), "该账户已停用，请与管理员联系！");
    const SignIn::Attempt unknown = SignIn::Enter(connection, "nobody", kPassword);
    EXPECT_EQ(SignIn::Text(unknown), "用户名或密码错误！");
    EXPECT_EQ(SignIn::Text(SignIn::Enter(connection, "admin", "")), "用户名或密码错误！");
    EXPECT_EQ(TrailEntries::SummariesAfter(0).filter("nobody").size(), 1);
}

// Demoting or deactivating the only active administrator is refused. A second administrator who is
// inactive does not count; once that account is active, the first can be renamed and demoted.
TEST_F(AccountsTest, TheLastActiveAdministratorStays) {
    const qint64 admin = idOf("admin");
    EXPECT_EQ(Accounts::Modify(connection, admin, "王管理", Role::Reviewer, true),
              "至少要保留一个启用的管理员！");
    EXPECT_EQ(Accounts::Modify(connection, admin, "王管理", Role::Administrator, false),
              "至少要保留一个启用的管理员！");
    ASSERT_EQ(Accounts::Add(connection, {"chen", "陈二", Role::Administrator, kPassword}), "");
    ASSERT_EQ(Accounts::Modify(connection, idOf("chen"), "陈二", Role::Administrator, false), "");
    EXPECT_EQ(Accounts::Modify(connection, admin, "王管理", Role::Reviewer, true),
              "至少要保留一个启用的管理员！");
    ASSERT_EQ(Accounts::Modify(connection, idOf("chen"), "陈二", Role::Administrator, true), "");
    EXPECT_EQ(Accounts::Modify(connection, admin, "王经理", Role::Reviewer, true), "");
    EXPECT_EQ(Accounts::Find(connection, "admin")->role, Role::Reviewer);
}

// Five failures lock the account. The reset stores the given actor as changedBy, lifts the lock so
// the new password works at once, and makes the old password Wrong.
TEST_F(AccountsTest, AResetPasswordLiftsTheLockAndNoPasswordOrHashReachesTheTrail) {
    for (int i = 0; i < SignIn::kAttempts; ++i) {
        enter("admin", "wrong-one");
    }
    ASSERT_EQ(Accounts::ResetPassword(connection, "admin", "新的密码45678", "qvledger-admin"), "");
    EXPECT_EQ(Accounts::Find(connection, "admin")->changedBy, "qvledger-admin");
    EXPECT_EQ(enter("admin", kPassword), Outcome::Wrong);
    EXPECT_EQ(enter("admin", "新的密码45678"), Outcome::Accepted);
    const QString hash = TestDb::Column("select 密码散列 from 用户密码表", "密码散列").first();
    const QString trail = TrailEntries::SummariesAfter(0).join('\n');
    // Checks for each password, the wrong guess, the stored hash and its last dollar-separated
    // field; only the reset action's summary may appear.
    for (const QString& secret :
         {kPassword, QString("新的密码45678"), QString("wrong-one"), hash, hash.section('$', -1)}) {
        EXPECT_FALSE(trail.contains(secret)) << secret.toStdString();
    }
    EXPECT_TRUE(trail.contains("重设密码 用户表"));
    Access::SignOut();
}
} // namespace
