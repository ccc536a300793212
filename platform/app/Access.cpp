/*
 * Answers which role may do which duty from one fixed table, and keeps the signed-in user in one
 * function-local static shared by the whole process. Allows finds a duty's row and reads the
 * role's column. Permits applies that to the signed-in user, and WhoMay turns a duty's row into a
 * tooltip that names the roles that may.
 */
#include "platform/app/Access.h"

#include <array>

namespace Access {
namespace {
struct Grant {
    Duty duty;
    bool clerk;
    bool reviewer;
    bool administrator;
};

// Read across: 录入员, 审核员, 管理员.
constexpr std::array kGrants = {
    Grant{Duty::Search, true, true, true},       Grant{Duty::Export, true, true, true},
    Grant{Duty::Edit, true, true, true},         Grant{Duty::Delete, false, true, true},
    Grant{Duty::Import, false, true, true},      Grant{Duty::Review, false, true, true},
    Grant{Duty::ReadTrail, true, true, true},    Grant{Duty::ExportTrail, false, false, true},
    Grant{Duty::Backup, false, true, true},      Grant{Duty::Restore, false, false, true},
    Grant{Duty::Administer, false, false, true},
};

// This order of roles serves the lookup by name, the list of names and the tooltip.
constexpr std::array kRoles = {Role::Clerk, Role::Reviewer, Role::Administrator};

const Grant& grantOf(Duty duty) {
    for (const Grant& grant : kGrants) {
        if (grant.duty == duty) {
            return grant;
        }
    }
    // A duty missing from the table gets the last row, Administer's, so only administrators are
    // allowed it.
    return kGrants.back();
}

std::optional<User>& signedIn() {
    // Created on the first call and shared by SignIn, SignOut, SignedIn and Permits.
    static std::optional<User> user;
    return user;
}
} // namespace

QString RoleName(Role role) {
    switch (role) {
    case Role::Clerk:
        return QStringLiteral("录入员");
    case Role::Reviewer:
        return QStringLiteral("审核员");
    case Role::Administrator:
        return QStringLiteral("管理员");
    }
    return {};
}

std::optional<Role> RoleFromName(const QString& name) {
    for (const Role role : kRoles) {
        if (RoleName(role) == name) {
            return role;
        }
    }
    return std::nullopt;
}

QStringList RoleNames() {
    QStringList names;
    for (const Role role : kRoles) {
        names.push_back(RoleName(role));
    }
    return names;
}

bool Allows(Role role, Duty duty) {
    const Grant& grant = grantOf(duty);
    switch (role) {
    case Role::Clerk:
        return grant.clerk;
    case Role::Reviewer:
        return grant.reviewer;
    case Role::Administrator:
        return grant.administrator;
    }
    return false;
}

QString WhoMay(Duty duty) {
    QStringList roles;
    for (const Role role : kRoles) {
        if (Allows(role, duty)) {
            roles.push_back(RoleName(role));
        }
    }
    // For Delete this reads 只有审核员和管理员可以使用此功能.
    return QStringLiteral("只有") + roles.join(u'和') + QStringLiteral("可以使用此功能");
}

const std::optional<User>& SignedIn() {
    return signedIn();
}

void SignIn(const User& user) {
    signedIn() = user;
}

void SignOut() {
    signedIn().reset();
}

bool Permits(Duty duty) {
    const std::optional<User>& user = signedIn();
    return !user || Allows(user->role, duty);
}

} // namespace Access
