#pragma once

#include <QStringList>
#include <QTextStream>

// qvledger-admin users list DB | users reset-password DB NAME: the accounts for an office
// that is locked out. list prints one JSON line per account, never a hash; reset-password
// reads the new password from standard input, lifts the lock and enters the reset in the
// audit trail.
namespace UserCommands {

// The arguments after "users"; returns the exit code.
int Run(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace UserCommands
