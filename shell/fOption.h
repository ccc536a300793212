#pragma once

#include "shell/fUserEdit.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The settings window: the company name that heads the reports, whether a change or
// deletion of a record asks for its reason, and whether 进入管理 asks who signs in.
class fOption : public QDialog {
    Q_OBJECT

public:
    explicit fOption(QWidget* parent = nullptr);

    void Command1_Click();
    void Command2_Click();
    void Check2_Click();
    void Command3_Click();

    QLabel* Label1;
    QLineEdit* Text1;
    QCheckBox* Check1;
    QCheckBox* Check2;
    QPushButton* Command3;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void Form_Load();
    bool saveLoginSwitch();

    bool loginWasOn_ = false;
    std::optional<fUserEdit::Input> firstAdministrator_;
};
