/*
 * Asks for a password under the signer and meaning passed in, and hands the typed text back
 * through Password() without checking it; the caller does the checking. Enter in the password box
 * and the OK button both accept, and Cancel rejects.
 */
#include "integrity/fSignature.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DialogStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Passed to MakePasswordBox for the password box.
constexpr int kLongestPassword = 64;
}

fSignature::fSignature(const QString& signer, const QString& meaning, QWidget* parent)
    : QDialog(parent), Label1(ui::MakeLabel(this, "Label1", QStringLiteral("签名人：") + signer)),
      Label2(ui::MakeLabel(this, "Label2", QStringLiteral("含义：") + meaning)),
      Text1(ui::MakePasswordBox(this, "Text1", kLongestPassword)),
      Command1(ui::MakeButton(this, "Command1", QStringLiteral("确定"))),
      Command2(ui::MakeButton(this, "Command2", QStringLiteral("取消"))) {
    setObjectName(QStringLiteral("fSignature"));
    ui::MakeFixedDialog(*this, QStringLiteral("电子签名"), 340, 160);
    Label1->setGeometry(16, 14, 308, 22);
    Label2->setGeometry(16, 40, 308, 22);
    ui::MakeLabel(this, "Label3", QStringLiteral("密码："))->setGeometry(16, 72, 50, 24);
    Text1->setGeometry(70, 72, 254, 24);
    ui::CentreOnScreen(*this);
    Command1->setGeometry(128, 116, 90, 28);
    Command2->setGeometry(234, 116, 90, 28);
    // Enter in the password box accepts the dialog just as the OK button does.
    connect(Text1, &QLineEdit::returnPressed, this, &fSignature::Command1_Click);
    connect(Command1, &QPushButton::clicked, this, &fSignature::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fSignature::Command2_Click);
}

QString fSignature::Password() const {
    // Read by the caller after the dialog has closed; fReview keeps the dialog on its stack until
    // then.
    return Text1->text();
}

void fSignature::Command1_Click() {
    accept();
}

void fSignature::Command2_Click() {
    reject();
}
