#pragma once

#include "platform/app/Access.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One account's form: the first administrator when signing in is switched on, a new
// account, an account's name, role and state, or its new password.
class fUserEdit : public QDialog {
    Q_OBJECT

public:
    enum class Mode { FirstAdministrator, Add, Modify, ResetPassword };

    struct Input {
        QString name;
        QString display;
        Access::Role role = Access::Role::Clerk;
        bool active = true;
        QString password;
    };

    // Makes the change and returns its refusal, or empty; a refusal keeps the form open.
    using Apply = std::function<QString(const Input&)>;

    fUserEdit(Mode mode, const Input& start, Apply apply, QWidget* parent = nullptr);

    void Command1_Click();
    void Command2_Click();

    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
    QLabel* Label3;
    QComboBox* Combo1;
    QCheckBox* Check1;
    QLabel* Label4;
    QLineEdit* Text3;
    QLabel* Label5;
    QLineEdit* Text4;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void layOut();
    Input typed() const;
    QString refusal(const Input& input) const;

    Mode mode_;
    Apply apply_;
};
