/*
 * Signs a user in against the accounts of the database file the dialog was given. The constructor
 * lays out a fixed name-and-password form. The sign-in button checks the name, then opens its own
 * connection for one SignIn::Enter call, and accepts the dialog only on an Accepted outcome;
 * cancel rejects it. Each failure keeps the dialog open and puts the focus back in a box.
 */
#include "shell/fSignIn.h"

#include "platform/ado/Connection.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogStyle.h"
#include "platform/ui/MessageBox.h"
#include "store/ModuleDataBase.h"
#include "store/SignIn.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kLongestPassword = 64;
}

fSignIn::fSignIn(const QString& databasePath, QWidget* parent)
    : QDialog(parent), Label1(ui::MakeLabel(this, "Label1", QStringLiteral("用户名："))),
      Text1(ui::MakeTextBox(this, "Text1")),
      Label2(ui::MakeLabel(this, "Label2", QStringLiteral("密码："))),
      Text2(ui::MakePasswordBox(this, "Text2", kLongestPassword)),
      Command1(ui::MakeButton(this, "Command1", QStringLiteral("登录"))),
      Command2(ui::MakeButton(this, "Command2", QStringLiteral("取消"))),
      databasePath_(databasePath) {
    setObjectName(QStringLiteral("fSignIn"));
    ui::MakeFixedDialog(*this, QStringLiteral("用户登录"), 320, 150);
    ui::CentreOnScreen(*this);
    Label1->setGeometry(24, 22, 64, 22);
    Text1->setGeometry(88, 20, 206, 24);
    Label2->setGeometry(24, 58, 64, 22);
    Text2->setGeometry(88, 56, 206, 24);
    Command1->setGeometry(118, 102, 84, 28);
    Command2->setGeometry(210, 102, 84, 28);
    // Enter in either box signs in.
    Command1->setDefault(true);
    Text1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &fSignIn::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fSignIn::Command2_Click);
}

void fSignIn::Command1_Click() {
    // Only the name is checked here; an empty password still goes to SignIn::Enter, which decides.
    if (Text1->text().trimmed().isEmpty()) {
        ui::Critical(QStringLiteral("请输入用户名！"), this);
        Text1->setFocus();
        return;
    }
    SignIn::Attempt attempt;
    ado::Connection connection;
    // When the file cannot be opened, the click just ends and the form keeps what was typed.
    if (!OpenDatabase(connection, databasePath_)) {
        return;
    }
    try {
        attempt = SignIn::Enter(connection, Text1->text(), Text2->text());
    } catch (const ado::Error& error) {
        ReportDatabaseError(error);
        return;
    }
    // The password is cleared after every attempt that reached the database, so a refused attempt
    // must be typed again.
    Text2->clear();
    if (attempt.outcome != SignIn::Outcome::Accepted) {
        ui::Critical(SignIn::Text(attempt), this);
        Text2->setFocus();
        return;
    }
    accept();
}

void fSignIn::Command2_Click() {
    reject();
}
