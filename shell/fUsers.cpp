/*
 * Lists the office's accounts and opens fUserEdit to add an account, change one or reset its
 * password. accounts_ holds the accounts in the same order as the tree's rows, so a row index
 * picks the account; every accepted edit reloads both. Each database step goes through changing(),
 * which opens a new connection for each change. changing() turns a failure to open the database,
 * or a database error, into text that fUserEdit shows as a refusal.
 */
#include "shell/fUsers.h"

#include "platform/ado/Connection.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogStyle.h"
#include "platform/ui/MessageBox.h"
#include "shell/fUserEdit.h"
#include "store/ModuleDataBase.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {
// A switched-off account reads as off even while it is locked.
QString stateOf(const Accounts::Account& account) {
    if (!account.active) {
        return QStringLiteral("停用");
    }
    // A lock counts only while its end is still ahead of the clock. An invalid time, as read from
    // an empty column, never counts.
    if (account.lockedUntil.isValid() && Clock::Now() < account.lockedUntil) {
        return QStringLiteral("已锁定");
    }
    return QStringLiteral("启用");
}

// Runs one change of the accounts on its own connection; a failure of the file is reported
// and refuses the form without a second message.
QString changing(const std::function<QString(ado::Connection&)>& change) {
    ado::Connection connection;
    if (!OpenDatabase(connection)) {
        return QStringLiteral("连接数据库失败！");
    }
    try {
        return change(connection);
    } catch (const ado::Error& error) {
        // A database error becomes text like any other refusal, so the form stays open and shows
        // it.
        return DatabaseErrorText(error);
    }
}
} // namespace

fUsers::fUsers(QWidget* parent)
    : QDialog(parent), ListView1(new QTreeWidget(this)),
      Command1(ui::MakeButton(this, "Command1", QStringLiteral("添加"))),
      Command2(ui::MakeButton(this, "Command2", QStringLiteral("修改"))),
      Command3(ui::MakeButton(this, "Command3", QStringLiteral("重设密码"))),
      Command4(ui::MakeButton(this, "Command4", QStringLiteral("关闭"))) {
    setObjectName(QStringLiteral("fUsers"));
    ui::MakeFixedDialog(*this, QStringLiteral("用户管理"), 760, 380);
    ui::CentreOnScreen(*this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderLabels({QStringLiteral("用户名"), QStringLiteral("姓名"),
                                QStringLiteral("角色"), QStringLiteral("状态"),
                                QStringLiteral("创建人"), QStringLiteral("创建时间"),
                                QStringLiteral("修改人"), QStringLiteral("修改时间")});
    ListView1->setRootIsDecorated(false);
    ListView1->setGeometry(12, 12, 736, 310);
    int x = 12;
    for (QPushButton* button : {Command1, Command2, Command3}) {
        button->setGeometry(x, 336, 100, 28);
        x += 110;
    }
    Command4->setGeometry(648, 336, 100, 28);
    connect(Command1, &QPushButton::clicked, this, &fUsers::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fUsers::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &fUsers::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &fUsers::Command4_Click);
    列出用户();
}

void fUsers::列出用户() {
    ListView1->clear();
    // accounts_ is emptied before loading so that, if loading fails, the tree and accounts_ both
    // stay empty and still line up.
    accounts_.clear();
    changing([this](ado::Connection& connection) {
        accounts_ = Accounts::List(connection);
        return QString();
    });
    for (const Accounts::Account& account : accounts_) {
        ListView1->addTopLevelItem(new QTreeWidgetItem(
            {account.name, account.display, Access::RoleName(account.role), stateOf(account),
             account.createdBy, account.createdAt, account.changedBy, account.changedAt}));
    }
    // Room beside the widest text; the last column takes what is left.
    for (int column = 0; column + 1 < ListView1->columnCount(); ++column) {
        // Each column except the last gets its widest entry plus 16 pixels; for example, text
        // needing 80 pixels gives a column 96 wide.
        ListView1->resizeColumnToContents(column);
        ListView1->setColumnWidth(column, ListView1->columnWidth(column) + 16);
    }
}

std::optional<Accounts::Account> fUsers::selected() {
    // With no current item, indexOfTopLevelItem gives -1, which the range test turns away.
    const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
    if (row < 0 || row >= static_cast<int>(accounts_.size())) {
        ui::Critical(QStringLiteral("请先选择一个用户！"), this);
        return std::nullopt;
    }
    // The account is returned as a copy, so the edit form works on the account as it was listed.
    return accounts_[static_cast<size_t>(row)];
}

void fUsers::Command1_Click() {
    // Add starts from a default Input: empty texts, Clerk, active.
    fUserEdit form(fUserEdit::Mode::Add, {}, [](const fUserEdit::Input& input) {
        return changing([&](ado::Connection& connection) {
            return Accounts::Add(connection,
                                 {input.name, input.display, input.role, input.password});
        });
    });
    if (form.exec() == QDialog::Accepted) {
        列出用户();
    }
}

void fUsers::Command2_Click() {
    const std::optional<Accounts::Account> account = selected();
    if (!account) {
        return;
    }
    // Only the id is captured. Modify looks the account up again by id and refuses if it is gone.
    const qint64 id = account->id;
    fUserEdit form(fUserEdit::Mode::Modify,
                   {account->name, account->display, account->role, account->active, {}},
                   [id](const fUserEdit::Input& input) {
                       // The name is read-only in this mode and is not passed; only display name,
                       // role and state change.
                       return changing([&](ado::Connection& connection) {
                           return Accounts::Modify(connection, id, input.display, input.role,
                                                   input.active);
                       });
                   });
    if (form.exec() == QDialog::Accepted) {
        列出用户();
    }
}

void fUsers::Command3_Click() {
    const std::optional<Accounts::Account> account = selected();
    if (!account) {
        return;
    }
    // Role and state are left at their defaults, because this mode's Apply reads only the name and
    // the password.
    fUserEdit form(fUserEdit::Mode::ResetPassword, {account->name, account->display, {}, {}, {}},
                   [](const fUserEdit::Input& input) {
                       return changing([&](ado::Connection& connection) {
                           // The account is found by name, which the form keeps read-only in this
                           // mode.
                           return Accounts::ResetPassword(connection, input.name, input.password);
                       });
                   });
    if (form.exec() == QDialog::Accepted) {
        ui::Information(QStringLiteral("密码已重设！"), this);
        列出用户();
    }
}

void fUsers::Command4_Click() {
    close();
}
