#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a user name and password before the main window opens, once the office has
// switched signing in on. Accepted only when the account signed in.
class fSignIn : public QDialog {
    Q_OBJECT

public:
    explicit fSignIn(const QString& databasePath, QWidget* parent = nullptr);

    void Command1_Click();
    void Command2_Click();

    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    QString databasePath_;
};
