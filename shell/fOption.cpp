/*
 * Dialog for the company name, the rule that changes need a reason, and the switch for signing in.
 * Form_Load fills the controls and notes in loginWasOn_ whether signing in was on. When signing in
 * is ticked on for the first time and no accounts exist, Check2_Click collects the first
 * administrator into firstAdministrator_ without writing anything. Command1_Click first writes a
 * changed switch through saveLoginSwitch and saves the other settings only when that succeeds.
 */
#include "shell/fOption.h"

#include "platform/ado/Connection.h"
#include "platform/app/App.h"
#include "platform/app/CompanyName.h"
#include "platform/app/Strings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ChangeReason.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogStyle.h"
#include "platform/ui/MessageBox.h"
#include "shell/fUsers.h"
#include "store/Accounts.h"
#include "store/AuditEvents.h"
#include "store/ModuleDataBase.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

fOption::fOption(QWidget* parent)
    : QDialog(parent), Label1(ui::MakeLabel(this, "Label1", QStringLiteral("公司名称："))),
      Text1(ui::MakeTextBox(this, "Text1")),
      Check1(new QCheckBox(QStringLiteral("修改或删除记录时须填写原因"), this)),
      Check2(new QCheckBox(QStringLiteral("启用用户登录"), this)),
      Command3(ui::MakeButton(this, "Command3", QStringLiteral("用户管理"))),
      Command1(ui::MakeButton(this, "Command1", QStringLiteral("确定"))),
      Command2(ui::MakeButton(this, "Command2", QStringLiteral("取消"))) {
    setObjectName(QStringLiteral("fOption"));
    setWindowTitle(QStringLiteral("设置"));
    setWindowFlags(ui::FixedBorder());
    setFixedSize(380, 160);
    ui::CentreOnScreen(*this);
    // Typing starts in the name, and Enter confirms it.
    Text1->setFocus();
    Command1->setDefault(true);
    Label1->setGeometry(14, 20, 70, 20);
    Text1->setGeometry(84, 17, 280, 24);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(84, 52, 280, 22);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(84, 80, 180, 22);
    Command3->setGeometry(280, 77, 84, 28);
    Command1->setGeometry(184, 120, 84, 28);
    Command2->setGeometry(280, 120, 84, 28);
    connect(Command1, &QPushButton::clicked, this, &fOption::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fOption::Command2_Click);
    connect(Check2, &QCheckBox::clicked, this, &fOption::Check2_Click);
    connect(Command3, &QPushButton::clicked, this, &fOption::Command3_Click);
    Form_Load();
}

void fOption::Form_Load() {
    Text1->setText(CompanyName);
    Check1->setChecked(ui::ReasonRequired());
    loginWasOn_ = Accounts::LoginEnabled(DatabasePath);
    Check2->setChecked(loginWasOn_);
    // 用户管理 follows the state at load, so ticking signing in on in this dialog does not enable it.
    Command3->setEnabled(loginWasOn_);
}

void fOption::Command1_Click() {
    // The switch is written only when it differs from its state at load. A refusal or a database
    // failure keeps the dialog open and saves nothing else.
    if (Check2->isChecked() != loginWasOn_ && !saveLoginSwitch()) {
        return;
    }
    const QString before = CompanyName;
    // The trimmed text is compared with the old name, so a name changed only by spaces at its ends
    // adds no audit record.
    CompanyName = Vb::Trim(Text1->text());
    Settings::SaveSetting(App::Title(), CompanyNameSection(), CompanyNameKey(), CompanyName);
    ui::SetReasonRequired(Check1->isChecked());
    if (CompanyName != before) {
        Audit::RecordCompanyNameChange(DatabasePath, before, CompanyName);
    }
    accept();
}

void fOption::Command2_Click() {
    reject();
}

// Switching on for the first time asks at once for the administrator who will hold it.
void fOption::Check2_Click() {
    // This is reset on every click, so unticking throws away an administrator already collected.
    firstAdministrator_.reset();
    if (!Check2->isChecked() || loginWasOn_) {
        return;
    }
    ado::Connection connection;
    if (!OpenDatabase(connection)) {
        Check2->setChecked(false);
        return;
    }
    try {
        if (Accounts::HasAccounts(connection)) {
            // When accounts already exist, no one is asked for, and firstAdministrator_ stays
            // empty.
            return;
        }
    } catch (const ado::Error& error) {
        ReportDatabaseError(error);
        Check2->setChecked(false);
        return;
    }
    fUserEdit form(
        fUserEdit::Mode::FirstAdministrator, {{}, {}, Access::Role::Administrator, true, {}},
        [this](const fUserEdit::Input& input) {
            firstAdministrator_ = input;
            return QString();
        },
        this);
    // Cancelling the form unticks signing in again.
    if (form.exec() != QDialog::Accepted) {
        firstAdministrator_.reset();
        Check2->setChecked(false);
    }
}

void fOption::Command3_Click() {
    fUsers users(this);
    users.exec();
}

// The administrator who switches signing in on is the one signed in from then on.
bool fOption::saveLoginSwitch() {
    ado::Connection connection;
    if (!OpenDatabase(connection)) {
        return false;
    }
    try {
        // Unticking only disables signing in. The accounts are left as they are.
        if (!Check2->isChecked()) {
            Accounts::DisableLogin(connection);
            return true;
        }
        // When no administrator was collected, EnableLogin gets an empty name, display name and
        // password. A non-empty answer is a refusal, which is shown to the user, and the dialog
        // stays open.
        const fUserEdit::Input first = firstAdministrator_.value_or(fUserEdit::Input{});
        const QString refusal = Accounts::EnableLogin(
            connection, {first.name, first.display, Access::Role::Administrator, first.password});
        if (!refusal.isEmpty()) {
            ui::Critical(refusal, this);
            return false;
        }
        if (const auto account = Accounts::Find(connection, first.name);
            firstAdministrator_ && account) {
            Access::SignIn(account->User());
        }
        return true;
    } catch (const ado::Error& error) {
        ReportDatabaseError(error);
        return false;
    }
}
