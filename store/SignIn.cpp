/*
 * Checks a user name and password against the accounts and keeps each account's run of wrong
 * passwords. Enter and Confirm share one check. It tests for a missing account, an inactive
 * account, a running lock and then the password, in that order, and enters every refusal in the
 * trail. The counter and the lock live in the user table's 失败次数 and 锁定至 columns, and only
 * setFailures changes them. Only Enter signs the user in and records the sign-in.
 */
#include "store/SignIn.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Statement.h"
#include "platform/clock/Clock.h"
#include "store/Accounts.h"
#include "store/AuditChange.h"
#include "store/PasswordHash.h"

#include <QJsonObject>

namespace SignIn {
namespace {
const QString kUsers = QStringLiteral("用户表");

// The hash is stored as text. An account without a row gives an empty hash, which never matches.
QByteArray storedHash(ado::Connection& connection, qint64 id) {
    ado::Statement s(connection, QStringLiteral("SELECT 密码散列 FROM 用户密码表 WHERE 用户id=?"));
    s.Bind(1, id);
    return s.Step() ? s.Text(0).toLatin1() : QByteArray();
}

void event(ado::Connection& connection, const QString& action, const QJsonObject& detail) {
    Audit::Change change(connection, action);
    change.Event(action, detail);
    change.Commit();
}

// The row's counter and lock as they become; the entry records the old and new values.
void setFailures(ado::Connection& connection, const QString& action, qint64 id, int failures,
                 const QDateTime& lockedUntil) {
    Audit::Change change(connection, action);
    change.Watch(kUsers, id);
    ado::Statement s(connection,
                     QStringLiteral("UPDATE 用户表 SET 失败次数=?, 锁定至=? WHERE id=?"));
    s.Bind(1, failures);
    // The lock is stored as UTC ISO text; an invalid time sets the column to NULL.
    s.Bind(2, lockedUntil.isValid() ? QVariant(lockedUntil.toUTC().toString(Qt::ISODate))
                                    : QVariant());
    s.Bind(3, id);
    s.Step();
    change.Commit();
}

Attempt check(ado::Connection& connection, const QString& name, const QString& password,
              const QString& purpose) {
    // 登录失败 or 签名失败.
    const QString failed = purpose + QStringLiteral("失败");
    const std::optional<Accounts::Account> account = Accounts::Find(connection, name);
    if (!account) {
        // An unknown name returns the default Attempt, Wrong, which is the same outcome as a wrong
        // password.
        event(connection, failed, QJsonObject{{"用户名", name.trimmed()}});
        return {};
    }
    if (!account->active) {
        event(connection, failed,
              QJsonObject{{"用户名", account->name}, {"原因", QStringLiteral("账户已停用")}});
        return {Outcome::Inactive, std::nullopt, {}};
    }
    const QDateTime now = Clock::Now();
    // A lock whose time has passed no longer refuses; it is cleared or restarted below.
    const bool lockRunning = account->lockedUntil.isValid() && now < account->lockedUntil;
    if (lockRunning) {
        event(connection, failed,
              QJsonObject{{"用户名", account->name}, {"原因", QStringLiteral("账户已锁定")}});
        return {Outcome::Locked, std::nullopt, account->lockedUntil};
    }
    if (PasswordHash::Matches(storedHash(connection, account->id), password)) {
        // Only a row with something to clear gets an update and a trail entry.
        if (account->failures != 0 || account->lockedUntil.isValid()) {
            setFailures(connection, QStringLiteral("清除失败次数"), account->id, 0, {});
        }
        return {Outcome::Accepted, account->User(), {}};
    }
    // A lock that has run out starts the count again.
    const int failures = (account->lockedUntil.isValid() ? 0 : account->failures) + 1;
    if (failures >= kAttempts) {
        const QDateTime until = now.addSecs(kLockMinutes * 60);
        setFailures(connection, QStringLiteral("账户锁定"), account->id, failures, until);
        return {Outcome::LockedNow, std::nullopt, until};
    }
    setFailures(connection, failed, account->id, failures, {});
    return {};
}
} // namespace

Attempt Enter(ado::Connection& connection, const QString& name, const QString& password) {
    Attempt attempt = check(connection, name, password, QStringLiteral("登录"));
    if (attempt.outcome == Outcome::Accepted) {
        // The sign-in comes before its trail entry, and both happen only for an accepted attempt.
        Access::SignIn(*attempt.user);
        event(connection, QStringLiteral("登录"), QJsonObject{{"用户名", attempt.user->name}});
    }
    return attempt;
}

Attempt Confirm(ado::Connection& connection, const QString& name, const QString& password) {
    return check(connection, name, password, QStringLiteral("签名"));
}

QString Text(const Attempt& attempt) {
    switch (attempt.outcome) {
    case Outcome::Accepted:
        return {};
    case Outcome::Wrong:
        return QStringLiteral("用户名或密码错误！");
    case Outcome::LockedNow:
        return QStringLiteral("密码连续输错 %1 次，账户已锁定 %2 分钟！")
            .arg(kAttempts)
            .arg(kLockMinutes);
    case Outcome::Locked:
        return QStringLiteral("账户已锁定，请在 %1 之后再试！")
            .arg(attempt.lockedUntil.toLocalTime().toString(QStringLiteral("HH:mm")));
    case Outcome::Inactive:
        return QStringLiteral("该账户已停用，请与管理员联系！");
    }
    return {};
}

} // namespace SignIn
