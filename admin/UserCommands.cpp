/*
 * Handles the users commands of the admin tool. Run picks list or reset-password by the argument
 * count and first word. Both open the database through open with the default password, and list
 * asks for a read-only connection. list writes each account from Accounts::List as one compact
 * JSON object per line. resetPassword reads the new password, passes it to Accounts::ResetPassword
 * with qvledger-admin as the actor, and turns a refusal into exit code 1. Any App::Error from
 * either path becomes exit code 3, and anything unmatched prints usage and returns 64.
 */
#include "admin/UserCommands.h"

#include "platform/ado/Connection.h"
#include "store/Accounts.h"
#include "store/ModuleDataBase.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace UserCommands {
namespace {
// Exit codes returned by Run; 64 is also the code main returns for an unknown command family.
enum Exit { kDone = 0, kRefused = 1, kCannotRead = 3, kUsage = 64 };

QString usage() {
    return QStringLiteral("用法：qvledger-admin users list DB | users reset-password DB "
                          "用户名（新密码从标准输入读取）\n");
}

// Appends ;Mode=Read when writing is false, so list asks for a read-only connection while
// reset-password opens one it can write.
void open(ado::Connection& connection, const QString& path, bool writing) {
    connection.Open(ConnectionString(path, QString::fromLatin1(kDefaultDatabasePassword)) +
                    (writing ? QString() : QStringLiteral(";Mode=Read")));
}

// locked_until is JSON null when no valid lock time is set, not an empty string.
QJsonObject accountJson(const Accounts::Account& account) {
    return {{"name", account.name},
            {"display", account.display},
            {"role", Access::RoleName(account.role)},
            {"active", account.active},
            {"failures", account.failures},
            {"locked_until", account.lockedUntil.isValid()
                                 ? QJsonValue(account.lockedUntil.toString(Qt::ISODate))
                                 : QJsonValue::Null},
            {"created_by", account.createdBy},
            {"created_at", account.createdAt},
            {"changed_by", account.changedBy},
            {"changed_at", account.changedAt}};
}

int list(const QString& path, QTextStream& out) {
    ado::Connection connection;
    open(connection, path, false);
    for (const Accounts::Account& account : Accounts::List(connection)) {
        out << QJsonDocument(accountJson(account)).toJson(QJsonDocument::Compact) << '\n';
    }
    return kDone;
}

// A password typed at a terminal is not shown; one piped in is read as it comes.
QString readPassword(QTextStream& err) {
    const bool terminal = isatty(STDIN_FILENO) != 0;
    termios saved{};
    // Echo is turned off, and the prompt shown, only when the terminal settings could be read; the
    // prompt goes to err so stdout carries nothing but the JSON result.
    if (terminal && tcgetattr(STDIN_FILENO, &saved) == 0) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        err << QStringLiteral("新密码：") << Qt::flush;
    }
    QTextStream in(stdin);
    const QString password = in.readLine();
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        err << '\n';
    }
    return password;
}

int resetPassword(const QString& path, const QString& name, QTextStream& out, QTextStream& err) {
    // The password is read before the database is opened, so the prompt comes ahead of any
    // connection error.
    const QString password = readPassword(err);
    ado::Connection connection;
    open(connection, path, true);
    const QString refusal =
        Accounts::ResetPassword(connection, name, password, QStringLiteral("qvledger-admin"));
    // A non-empty text from ResetPassword means the reset was not made; it is printed to err and
    // the exit code is 1.
    if (!refusal.isEmpty()) {
        err << refusal << '\n';
        return kRefused;
    }
    // The name is reported trimmed, so an argument " clerk " is shown as "clerk".
    out << QJsonDocument(QJsonObject{{"name", name.trimmed()}, {"reset", true}})
               .toJson(QJsonDocument::Compact)
        << '\n';
    return kDone;
}
} // namespace

int Run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    try {
        // list takes only the database path, and reset-password takes the path and a user name,
        // e.g. {reset-password, data.db, clerk}; any other shape falls through to usage.
        if (arguments.size() == 2 && arguments.at(0) == u"list") {
            return list(arguments.at(1), out);
        }
        if (arguments.size() == 3 && arguments.at(0) == u"reset-password") {
            return resetPassword(arguments.at(1), arguments.at(2), out, err);
        }
    } catch (const App::Error& error) {
        err << error.Description() << '\n';
        return kCannotRead;
    }
    err << usage();
    return kUsage;
}

} // namespace UserCommands
