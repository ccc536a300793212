/*
 * Keeps the office's accounts, their password hashes and the sign-in switch in three tables. The
 * checks return refusal text, where empty means allowed, and every write path runs its checks
 * before writing. Each change opens an Audit::Change, makes its writes and then commits it. The
 * tables are created together by the first write that needs them. Reads check for a table first,
 * so a file without the tables reads as having no accounts and sign-in off.
 */
#include "store/Accounts.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Database.h"
#include "platform/ado/Statement.h"
#include "platform/clock/Clock.h"
#include "store/AuditChange.h"
#include "store/ModuleDataBase.h"
#include "store/PasswordHash.h"
#include "store/Schema.h"

#include <QJsonObject>

namespace Accounts {
namespace {
// All three tables come from one Exec. The user name is unique and declared NOCASE, and the
// password hash is kept apart, keyed by the account id.
const char kTables[] = R"sql(
CREATE TABLE IF NOT EXISTS 用户表 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    用户名 TEXT NOT NULL UNIQUE COLLATE NOCASE,
    显示名 TEXT NOT NULL,
    角色 TEXT NOT NULL,
    启用 INTEGER NOT NULL DEFAULT 1,
    失败次数 INTEGER NOT NULL DEFAULT 0,
    锁定至 TEXT,
    创建人 TEXT,
    创建时间 TEXT,
    修改人 TEXT,
    修改时间 TEXT
);
CREATE TABLE IF NOT EXISTS 用户密码表 (
    用户id INTEGER PRIMARY KEY,
    密码散列 TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS 程序设置表 (
    名称 TEXT PRIMARY KEY,
    值 TEXT
);
)sql";

const QString kUsers = QStringLiteral("用户表");
const QString kLoginKey = QStringLiteral("启用用户登录");
const QString kColumns = QStringLiteral(
    "id, 用户名, 显示名, 角色, 启用, 失败次数, 锁定至, 创建人, 创建时间, 修改人, 修改时间");
constexpr int kLongestName = 32;
constexpr int kLongestDisplay = 64;
constexpr int kShortestPassword = 8;

void ensureTables(ado::Connection& connection) {
    // Only the settings table is tested; a file that has it is taken to have all three tables,
    // because they are made together.
    if (!Schema::HasTable(connection, QStringLiteral("程序设置表"))) {
        connection.Database()->Exec(QString::fromUtf8(kTables));
    }
}

QString nowText() {
    // Times stored in this fixed form sort in time order as plain text.
    return Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString displayRefusal(const QString& display) {
    const QString trimmed = display.trimmed();
    // The trimmed length must be from 1 to 64; for example, "  " trims to empty and is refused.
    return trimmed.isEmpty() || trimmed.size() > kLongestDisplay
               ? QStringLiteral("姓名不能为空，也不能超过 %1 个字符！").arg(kLongestDisplay)
               : QString();
}

// With nobody signed in, the fallback is named instead; Add and Modify pass an empty fallback.
QString actor(const QString& fallback) {
    const std::optional<Access::User>& user = Access::SignedIn();
    return user ? user->name : fallback;
}

Account readAccount(const ado::Statement& s) {
    Account account;
    account.id = s.Integer64(0);
    account.name = s.Text(1);
    account.display = s.Text(2);
    // An unknown stored role name reads as Clerk. A NULL lock column parses to an invalid
    // QDateTime.
    account.role = Access::RoleFromName(s.Text(3)).value_or(Access::Role::Clerk);
    account.active = s.Integer64(4) != 0;
    account.failures = static_cast<int>(s.Integer64(5));
    account.lockedUntil = QDateTime::fromString(s.Text(6), Qt::ISODate);
    account.createdBy = s.Text(7);
    account.createdAt = s.Text(8);
    account.changedBy = s.Text(9);
    account.changedAt = s.Text(10);
    return account;
}

std::optional<Account> byId(ado::Connection& connection, qint64 id) {
    ado::Statement s(connection, QStringLiteral("SELECT %1 FROM 用户表 WHERE id=?").arg(kColumns));
    s.Bind(1, id);
    return s.Step() ? std::optional<Account>(readAccount(s)) : std::nullopt;
}

qint64 activeAdministrators(ado::Connection& connection) {
    ado::Statement s(connection,
                     QStringLiteral("SELECT count(*) FROM 用户表 WHERE 启用<>0 AND 角色=?"));
    s.Bind(1, Access::RoleName(Access::Role::Administrator));
    // count(*) yields one row even when nothing matches, so column 0 is read without testing Step.
    s.Step();
    return s.Integer64(0);
}

void storePassword(ado::Connection& connection, qint64 id, const QString& password) {
    ado::Statement s(connection,
                     QStringLiteral("INSERT OR REPLACE INTO 用户密码表 (用户id, 密码散列) "
                                    "VALUES (?, ?)"));
    s.Bind(1, id);
    // Only PasswordHash::Make's result is stored. INSERT OR REPLACE keeps one hash per account, so
    // a reset overwrites the old hash.
    s.Bind(2, QString::fromLatin1(PasswordHash::Make(password)));
    s.Step();
}

void insertAccount(ado::Connection& connection, Audit::Change& change, const NewAccount& account,
                   const QString& by) {
    ado::Statement s(connection,
                     QStringLiteral("INSERT INTO 用户表 (用户名, 显示名, 角色, 启用, 失败次数, "
                                    "创建人, 创建时间, 修改人, 修改时间) "
                                    "VALUES (?, ?, ?, 1, 0, ?, ?, ?, ?)"));
    const QString now = nowText();
    const QVariantList values = {account.name.trimmed(),
                                 account.display.trimmed(),
                                 Access::RoleName(account.role),
                                 by,
                                 now,
                                 by,
                                 now};
    s.Bind(values);
    s.Step();
    // The password row is stored under the id this insert produced, so LastInsertId must be read
    // before any other insert on this connection.
    change.Inserted(kUsers);
    storePassword(connection, ado::LastInsertId(connection), account.password);
}

void setLoginValue(ado::Connection& connection, const QString& value) {
    ado::Statement s(connection,
                     QStringLiteral("INSERT OR REPLACE INTO 程序设置表 (名称, 值) VALUES (?, ?)"));
    s.Bind(1, kLoginKey);
    s.Bind(2, value);
    s.Step();
}
} // namespace

QString CheckNewAccount(const NewAccount& account) {
    const QString name = account.name.trimmed();
    if (name.isEmpty() || name.size() > kLongestName) {
        return QStringLiteral("用户名不能为空，也不能超过 %1 个字符！").arg(kLongestName);
    }
    if (const QString refusal = displayRefusal(account.display); !refusal.isEmpty()) {
        return refusal;
    }
    // Passing the password as its own repeat checks only its length; the form checks that the two
    // entries match.
    return CheckPassword(account.password, account.password);
}

QString CheckPassword(const QString& password, const QString& repeated) {
    // Length is QString::size, counted in UTF-16 code units.
    if (password.size() < kShortestPassword) {
        return QStringLiteral("密码至少要有 %1 个字符！").arg(kShortestPassword);
    }
    if (password != repeated) {
        return QStringLiteral("两次输入的密码不一致！");
    }
    return {};
}

QString LastAdministratorRefusal() {
    return QStringLiteral("至少要保留一个启用的管理员！");
}

bool LoginEnabled(ado::Connection& connection) {
    if (!Schema::HasTable(connection, QStringLiteral("程序设置表"))) {
        return false;
    }
    ado::Statement s(connection, QStringLiteral("SELECT 值 FROM 程序设置表 WHERE 名称=?"));
    s.Bind(1, kLoginKey);
    // No row, or any value other than "1", reads as off.
    return s.Step() && s.Text(0) == u"1";
}

LoginSwitch LoginState(const QString& path) {
    try {
        ado::Connection connection;
        // The file is opened read-only on a connection of its own, with the default database
        // password.
        connection.Open(ConnectionString(path, QString::fromLatin1(kDefaultDatabasePassword)) +
                        QStringLiteral(";Mode=Read"));
        return LoginEnabled(connection) ? LoginSwitch::On : LoginSwitch::Off;
    } catch (const ado::Error& error) {
        return error.Locked() ? LoginSwitch::Unknown : LoginSwitch::Off;
    }
}

bool LoginEnabled(const QString& path) {
    return LoginState(path) == LoginSwitch::On;
}

bool HasAccounts(ado::Connection& connection) {
    if (!Schema::HasTable(connection, kUsers)) {
        return false;
    }
    ado::Statement s(connection, QStringLiteral("SELECT 1 FROM 用户表 LIMIT 1"));
    return s.Step();
}

QString EnableLogin(ado::Connection& connection, const NewAccount& administrator) {
    ensureTables(connection);
    Audit::Change change(connection, QStringLiteral("添加用户"));
    // The given administrator is added only while the table has no accounts; otherwise only the
    // switch is turned on.
    if (!HasAccounts(connection)) {
        NewAccount first = administrator;
        // The first account is an administrator whatever role was passed, and it names itself as
        // creator because nobody is signed in yet.
        first.role = Access::Role::Administrator;
        if (const QString refusal = CheckNewAccount(first); !refusal.isEmpty()) {
            // A refusal returns before Commit, leaving the switch unwritten.
            return refusal;
        }
        insertAccount(connection, change, first, first.name.trimmed());
    }
    setLoginValue(connection, QStringLiteral("1"));
    change.Event(QStringLiteral("启用用户登录"), QJsonObject{});
    change.Commit();
    return {};
}

void DisableLogin(ado::Connection& connection) {
    ensureTables(connection);
    Audit::Change change(connection, QStringLiteral("停用用户登录"));
    setLoginValue(connection, QStringLiteral("0"));
    change.Event(QStringLiteral("停用用户登录"), QJsonObject{});
    change.Commit();
}

std::vector<Account> List(ado::Connection& connection) {
    std::vector<Account> accounts;
    if (!Schema::HasTable(connection, kUsers)) {
        return accounts;
    }
    // Accounts come oldest first, in id order.
    ado::Statement s(connection, QStringLiteral("SELECT %1 FROM 用户表 ORDER BY id").arg(kColumns));
    while (s.Step()) {
        accounts.push_back(readAccount(s));
    }
    return accounts;
}

std::optional<Account> Find(ado::Connection& connection, const QString& name) {
    if (!Schema::HasTable(connection, kUsers)) {
        return std::nullopt;
    }
    ado::Statement s(connection,
                     QStringLiteral("SELECT %1 FROM 用户表 WHERE 用户名=?").arg(kColumns));
    s.Bind(1, name.trimmed());
    return s.Step() ? std::optional<Account>(readAccount(s)) : std::nullopt;
}

QString Add(ado::Connection& connection, const NewAccount& account) {
    if (const QString refusal = CheckNewAccount(account); !refusal.isEmpty()) {
        return refusal;
    }
    ensureTables(connection);
    // Find trims the name, so " bob" and "bob" are the same account; a taken name is refused
    // before any write.
    if (Find(connection, account.name)) {
        return QStringLiteral("用户名已存在！");
    }
    Audit::Change change(connection, QStringLiteral("添加用户"));
    insertAccount(connection, change, account, actor({}));
    change.Commit();
    return {};
}

QString Modify(ado::Connection& connection, qint64 id, const QString& display, Access::Role role,
               bool active) {
    // The account is read as it stands now, because the caller's list may be out of date.
    const std::optional<Account> account = byId(connection, id);
    if (!account) {
        return QStringLiteral("该用户已不存在！");
    }
    if (const QString refusal = displayRefusal(display); !refusal.isEmpty()) {
        return refusal;
    }
    const bool wasAdministrator = account->active && account->role == Access::Role::Administrator;
    const bool staysAdministrator = active && role == Access::Role::Administrator;
    // With one active administrator, switching it off or giving it another role is refused; with
    // two, either one may change.
    if (wasAdministrator && !staysAdministrator && activeAdministrators(connection) <= 1) {
        return LastAdministratorRefusal();
    }
    Audit::Change change(connection, QStringLiteral("修改用户"));
    change.Watch(kUsers, id);
    ado::Statement s(connection, QStringLiteral("UPDATE 用户表 SET 显示名=?, 角色=?, 启用=?, "
                                                "修改人=?, 修改时间=? WHERE id=?"));
    // The state is written as 1 or 0, and reads treat any non-zero value as on.
    const QVariantList values = {
        display.trimmed(), Access::RoleName(role), active ? 1 : 0, actor({}), nowText(), id};
    s.Bind(values);
    s.Step();
    change.Commit();
    return {};
}

QString ResetPassword(ado::Connection& connection, const QString& name, const QString& password,
                      const QString& by) {
    const std::optional<Account> account = Find(connection, name);
    if (!account) {
        return QStringLiteral("没有这个用户：") + name.trimmed();
    }
    if (const QString refusal = CheckPassword(password, password); !refusal.isEmpty()) {
        return refusal;
    }
    Audit::Change change(connection, QStringLiteral("重设密码"));
    change.Watch(kUsers, account->id);
    storePassword(connection, account->id, password);
    // A reset also clears the failure count and any lock, so a locked account can sign in again
    // with the new password.
    ado::Statement s(connection, QStringLiteral("UPDATE 用户表 SET 失败次数=0, 锁定至=NULL, "
                                                "修改人=?, 修改时间=? WHERE id=?"));
    s.Bind(1, actor(by));
    s.Bind(2, nowText());
    s.Bind(3, account->id);
    s.Step();
    change.Commit();
    return {};
}

} // namespace Accounts
