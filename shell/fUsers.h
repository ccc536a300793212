#pragma once

#include "store/Accounts.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

// The office's accounts: who may sign in, in which role; opened from the settings by an
// administrator. Accounts are switched off, never removed: the trail names them.
class fUsers : public QDialog {
    Q_OBJECT

public:
    explicit fUsers(QWidget* parent = nullptr);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    QTreeWidget* ListView1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;

private:
    void 列出用户();
    std::optional<Accounts::Account> selected();

    std::vector<Accounts::Account> accounts_;
};
