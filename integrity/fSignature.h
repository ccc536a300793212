#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// 电子签名: the signer's password asked again before a signature, beside the signer's name
// and what the signature means. The caller checks the password.
class fSignature : public QDialog {
    Q_OBJECT

public:
    fSignature(const QString& signer, const QString& meaning, QWidget* parent = nullptr);

    QString Password() const;

    void Command1_Click(); // 确定
    void Command2_Click(); // 取消

    QLabel* Label1; // 签名人
    QLabel* Label2; // 含义
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
};
