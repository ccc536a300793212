#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Who may do what once the office has switched on signing in, and who is signed in.
namespace Access {

enum class Role { Clerk, Reviewer, Administrator };

// What a command needs; the menus and windows ask before they let it run.
enum class Duty {
    Search,
    Export,
    Edit,
    Delete,
    Import,
    Review,
    ReadTrail,
    ExportTrail,
    Backup,
    Restore,
    Administer,
};

// 录入员, 审核员, 管理员.
QString RoleName(Role role);
std::optional<Role> RoleFromName(const QString& name);
QStringList RoleNames();

bool Allows(Role role, Duty duty);

// The tooltip of a command the signed-in user may not use: the roles that may.
QString WhoMay(Duty duty);

struct User {
    qint64 id = 0;
    QString name;
    QString display;
    Role role = Role::Clerk;
};

// The signed-in user for this run of the main window; none while signing in is off.
const std::optional<User>& SignedIn();
void SignIn(const User& user);
void SignOut();

// Everything is permitted while nobody is signed in: signing in is off.
bool Permits(Duty duty);

} // namespace Access
