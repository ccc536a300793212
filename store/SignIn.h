#pragma once

#include "platform/app/Access.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace ado {
class Connection;
}

// A user name and password checked against the accounts: for signing in and for an
// electronic signature. Wrong passwords are counted; the fifth in a row locks the account
// for a quarter of an hour. Every attempt is entered in the audit trail.
// Every call throws ado::Error when the file cannot be read or written.
namespace SignIn {

constexpr int kAttempts = 5;
constexpr int kLockMinutes = 15;

enum class Outcome { Accepted, Wrong, LockedNow, Locked, Inactive };

struct Attempt {
    Outcome outcome = Outcome::Wrong;
    std::optional<Access::User> user;
    QDateTime lockedUntil;
};

// Checks the password and, when it is right, signs the user in for this run.
Attempt Enter(ado::Connection& connection, const QString& name, const QString& password);
// Checks the signed-in user's password again before a signature; signs nobody in.
Attempt Confirm(ado::Connection& connection, const QString& name, const QString& password);

// What the user is told of an attempt that was not accepted.
QString Text(const Attempt& attempt);

} // namespace SignIn
