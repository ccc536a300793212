/*
 * Runs the account commands of the separate admin tool against a test database and checks their
 * output, exit codes and effect on the file. Every test starts from a file with one administrator
 * whose account SetUp has already locked with wrong passwords, so the tool is always seen working
 * on a locked account.
 */
#include "helpers/TestFolder.h"
#include "helpers/TrailEntries.h"
#include "platform/ado/Connection.h"
#include "store/Accounts.h"
#include "store/ModuleDataBase.h"
#include "store/SignIn.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
struct AdminRun {
    int code = -1;
    QString out;
    QString err;
};

AdminRun admin(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(QVLEDGER_ADMIN), arguments);
    // The input is written and the channel closed before the wait, so a tool reading a password
    // from standard input sees its end.
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class UserCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        db = folder.WithDatabase();
        ASSERT_TRUE(OpenDatabase(connection));
        ASSERT_EQ(Accounts::EnableLogin(
                      connection, {"admin", "王管理", Access::Role::Administrator, "原来的密码12345"}),
                  "");
        // kAttempts wrong passwords in a row lock the account, which gives the list its 5 failures
        // and a lock time.
        for (int i = 0; i < SignIn::kAttempts; ++i) {
            SignIn::Enter(connection, "admin", "wrong-one");
        }
    }

    TestFolder folder;
    QString db;
    ado::Connection connection;
};

TEST_F(UserCommandsTest, TheListShowsEachAccountAndItsLockButNoHash) {
    const AdminRun run = admin({"users", "list", db});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    const QJsonObject account = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    EXPECT_EQ(account["name"], "admin");
    EXPECT_EQ(account["display"], "王管理");
    EXPECT_EQ(account["role"], "管理员");
    EXPECT_EQ(account["failures"], 5);
    EXPECT_FALSE(account["locked_until"].isNull());
    // No output may hold an Argon2 encoded hash.
    EXPECT_FALSE(run.out.contains("argon2"));
}

TEST_F(UserCommandsTest, AResetFromStandardInputLetsTheLockedAdministratorBackIn) {
    const AdminRun run = admin({"users", "reset-password", db, "admin"}, "新的密码12345\n");
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "{\"name\":\"admin\",\"reset\":true}\n");
    // The new password is accepted although SetUp locked the account, so the reset has ended the
    // lock.
    EXPECT_EQ(SignIn::Enter(connection, "admin", "新的密码12345").outcome,
              SignIn::Outcome::Accepted);
    // The last entry is Enter's 登录 event. The reset is expected just before it, which holds only
    // if Enter found no failure count to clear.
    const Audit::Entry reset = TrailEntries::All().at(TrailEntries::All().size() - 2);
    EXPECT_EQ(reset.action, "重设密码");
    EXPECT_TRUE(TrailEntries::Summary(reset).contains("修改人:admin→qvledger-admin"))
        << TrailEntries::Summary(reset).toStdString();
    // Undoes the sign-in that Enter made.
    Access::SignOut();
}

TEST_F(UserCommandsTest, RefusalsAndWrongArgumentsExitWithAMessage) {
    const struct {
        QStringList arguments;
        QByteArray input;
        int code;
        QString message;
    } cases[] = {
        {{"users", "reset-password", db, "admin"}, "short\n", 1, "密码至少要有 8 个字符！"},
        {{"users", "reset-password", db, "nobody"}, "新的密码12345\n", 1, "没有这个用户：nobody"},
        {{"users", "list"}, {}, 64, "用法：qvledger-admin users list DB"},
        {{"users", "list", folder.File("none.db")}, {}, 3, ""},
    };
    // An empty expected message, as for the missing file, always passes contains, so only the exit
    // code is checked there.
    for (const auto& c : cases) {
        const AdminRun run = admin(c.arguments, c.input);
        EXPECT_EQ(run.code, c.code) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
}
} // namespace
