#pragma once

#include "store/Reviews.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeView;
class ReviewListModel;

// 记录复核: every training record with its review; the selected ones are signed as
// reviewed by the signed-in user after the password is given again.
class fReview : public QDialog {
    Q_OBJECT

public:
    explicit fReview(QWidget* parent = nullptr);

    void Combo1_Click();   // the state shown
    void Command1_Click(); // 复核
    void Command2_Click(); // 关闭

    const ReviewListModel& Model() const { return *model_; }

    QComboBox* Combo1;
    QTreeView* ListView1;
    QLabel* Label1; // the number listed
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void Form_Load();
    void 允许复核();
    void 读取记录();
    void 显示记录();
    std::vector<qint64> 选中的记录() const;
    bool 确认签名(ado::Connection& connection, const Access::User& signer);
    std::vector<Reviews::Outcome> 逐条复核(ado::Connection& connection,
                                           const std::vector<qint64>& ids,
                                           const Access::User& signer);
    void 报告结果(const std::vector<Reviews::Outcome>& outcomes);

    ReviewListModel* model_;
    std::vector<Reviews::Listed> records_;
};
