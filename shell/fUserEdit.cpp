/*
 * One form serves four account jobs, and the mode picks the caption, the rows shown, the fields
 * that can be edited and the checks that run. The constructor fills the fields from a starting
 * Input, then layOut stacks the visible rows and sizes the window to fit them. On OK, typed()
 * gathers the fields and refusal() runs the mode's checks; the caller's Apply runs only after
 * that. Any non-empty text from either step is shown and keeps the form open, while empty text
 * accepts the form.
 */
#include "shell/fUserEdit.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DialogStyle.h"
#include "platform/ui/MessageBox.h"
#include "store/Accounts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kLongestPassword = 64;
constexpr int kRow = 36;

QString captionOf(fUserEdit::Mode mode) {
    switch (mode) {
    case fUserEdit::Mode::FirstAdministrator:
        return QStringLiteral("设置管理员");
    case fUserEdit::Mode::Add:
        return QStringLiteral("添加用户");
    case fUserEdit::Mode::Modify:
        return QStringLiteral("修改用户");
    case fUserEdit::Mode::ResetPassword:
        return QStringLiteral("重设密码");
    }
    return {};
}
} // namespace

fUserEdit::fUserEdit(Mode mode, const Input& start, Apply apply, QWidget* parent)
    : QDialog(parent), Label1(ui::MakeLabel(this, "Label1", QStringLiteral("用户名："))),
      Text1(ui::MakeTextBox(this, "Text1")),
      Label2(ui::MakeLabel(this, "Label2", QStringLiteral("姓名："))),
      Text2(ui::MakeTextBox(this, "Text2")),
      Label3(ui::MakeLabel(this, "Label3", QStringLiteral("角色："))),
      Combo1(ui::MakeDropDownList(this, "Combo1")),
      Check1(new QCheckBox(QStringLiteral("启用"), this)),
      Label4(ui::MakeLabel(this, "Label4", QStringLiteral("密码："))),
      Text3(ui::MakePasswordBox(this, "Text3", kLongestPassword)),
      Label5(ui::MakeLabel(this, "Label5", QStringLiteral("确认密码："))),
      Text4(ui::MakePasswordBox(this, "Text4", kLongestPassword)),
      Command1(ui::MakeButton(this, "Command1", QStringLiteral("确定"))),
      Command2(ui::MakeButton(this, "Command2", QStringLiteral("取消"))), mode_(mode),
      apply_(std::move(apply)) {
    setObjectName(QStringLiteral("fUserEdit"));
    Check1->setObjectName(QStringLiteral("Check1"));
    Combo1->addItems(Access::RoleNames());
    Text1->setText(start.name);
    Text2->setText(start.display);
    // setCurrentText selects only an entry already in the list, so the start role's name must be
    // among Access::RoleNames().
    Combo1->setCurrentText(Access::RoleName(start.role));
    Check1->setChecked(start.active);
    // A name is given once: the trail and the signatures refer to it.
    Text1->setReadOnly(mode == Mode::Modify || mode == Mode::ResetPassword);
    // The role is fixed for the first administrator: EnableLogin stores that account as
    // Administrator whatever role is passed.
    Combo1->setEnabled(mode != Mode::FirstAdministrator);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &fUserEdit::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fUserEdit::Command2_Click);
    layOut();
}

// The rows the mode uses, one under the other.
void fUserEdit::layOut() {
    // Modify shows the details and state but no password. ResetPassword shows only the name and
    // the two password boxes. The other two modes show everything except the state box.
    const bool password = mode_ != Mode::Modify;
    const bool details = mode_ != Mode::ResetPassword;
    struct Line {
        QLabel* label;
        QWidget* field;
        bool shown;
    };
    const Line lines[] = {{Label1, Text1, true},     {Label2, Text2, details},
                          {Label3, Combo1, details}, {nullptr, Check1, mode_ == Mode::Modify},
                          {Label4, Text3, password}, {Label5, Text4, password}};
    // For example, in ResetPassword three rows show, so y ends at 20+3×36=128. The buttons then
    // sit at 138 and the window is 128+54=182 high.
    int y = 20;
    for (const Line& line : lines) {
        if (line.label) {
            line.label->setVisible(line.shown);
            line.label->setGeometry(20, y + 2, 80, 22);
        }
        // A hidden row is still placed at the current y but does not move it, so the next shown
        // row takes its place.
        line.field->setVisible(line.shown);
        line.field->setGeometry(100, y, 220, 24);
        if (line.shown) {
            y += kRow;
        }
    }
    Command1->setGeometry(144, y + 10, 84, 28);
    Command2->setGeometry(236, y + 10, 84, 28);
    ui::MakeFixedDialog(*this, captionOf(mode_), 344, y + 54);
    ui::CentreOnScreen(*this);
    (Text1->isReadOnly() ? (details ? Text2 : Text3) : Text1)->setFocus();
}

fUserEdit::Input fUserEdit::typed() const {
    // Names are trimmed but the password is kept as typed. A role name that is not found falls
    // back to Clerk.
    return {Text1->text().trimmed(), Text2->text().trimmed(),
            Access::RoleFromName(Combo1->currentText()).value_or(Access::Role::Clerk),
            Check1->isChecked(), Text3->text()};
}

QString fUserEdit::refusal(const Input& input) const {
    if (mode_ == Mode::Modify) {
        return {};
    }
    // Both password boxes must match and reach the shortest length before any other check runs.
    if (const QString password = Accounts::CheckPassword(Text3->text(), Text4->text());
        !password.isEmpty()) {
        return password;
    }
    if (mode_ == Mode::ResetPassword) {
        return {};
    }
    // In Add and FirstAdministrator the name and display name are checked as well.
    return Accounts::CheckNewAccount({input.name, input.display, input.role, input.password});
}

void fUserEdit::Command1_Click() {
    const Input input = typed();
    QString refused = refusal(input);
    if (refused.isEmpty()) {
        // Apply is skipped when a check has already refused, so nothing is written for a form that
        // fails its own checks.
        refused = apply_(input);
    }
    if (!refused.isEmpty()) {
        ui::Critical(refused, this);
        return;
    }
    accept();
}

void fUserEdit::Command2_Click() {
    reject();
}
