#pragma once

#include "platform/app/Access.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace ado {
class Connection;
}

// The office's named accounts and the switch that makes 进入管理 ask for one, kept in
// data.db beside the records. Every change is one transaction with its audit trail entry.
// Every call throws ado::Error when the file cannot be read or written.
namespace Accounts {

struct Account {
    qint64 id = 0;
    QString name;
    QString display;
    Access::Role role = Access::Role::Clerk;
    bool active = true;
    int failures = 0;
    QDateTime lockedUntil;
    QString createdBy;
    QString createdAt;
    QString changedBy;
    QString changedAt;

    Access::User User() const { return {id, name, display, role}; }
};

struct NewAccount {
    QString name;
    QString display;
    Access::Role role = Access::Role::Clerk;
    QString password;
};

// The refusal of a name, display name or password, or empty when each is acceptable.
QString CheckNewAccount(const NewAccount& account);
QString CheckPassword(const QString& password, const QString& repeated);

bool LoginEnabled(ado::Connection& connection);

// Unknown while another program holds the file locked: signing in must not be passed over
// then. A missing or unreadable file is Off: it has no accounts to ask for.
enum class LoginSwitch { Off, On, Unknown };
LoginSwitch LoginState(const QString& path);
bool LoginEnabled(const QString& path);

// Switches signing in on with its first administrator; an office switching it on again
// keeps its accounts and adds none. Returns a refusal, or empty.
QString EnableLogin(ado::Connection& connection, const NewAccount& administrator);
void DisableLogin(ado::Connection& connection);
bool HasAccounts(ado::Connection& connection);

std::vector<Account> List(ado::Connection& connection);
std::optional<Account> Find(ado::Connection& connection, const QString& name);

// Each returns a refusal, or empty when the change was made.
QString Add(ado::Connection& connection, const NewAccount& account);
QString Modify(ado::Connection& connection, qint64 id, const QString& display, Access::Role role,
               bool active);
// Also lifts a lock; `by` names who reset it when nobody is signed in.
QString ResetPassword(ado::Connection& connection, const QString& name, const QString& password,
                      const QString& by = {});

// The refusal when the change would leave no active administrator.
QString LastAdministratorRefusal();

} // namespace Accounts
