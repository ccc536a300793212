#pragma once

#include "store/BackupList.h"

#include <QDialog>
#include <QFutureWatcher>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// 备份与恢复: the backups beside the program and in the second location, each checked
// again when listed (its hash in the background, so that the window opens at once with
// many large backups); a backup now, a check, a restore, and the choice of the second
// location.
class fBackup : public QDialog {
    Q_OBJECT

public:
    explicit fBackup(QWidget* parent = nullptr);
    ~fBackup() override;

    // True while some listed backups still wait for their hash to be checked.
    bool Listing() const;

    // True once a backup has been restored as data.db.
    bool Restored() const { return restored_; }

    void Command1_Click(); // 立即备份
    void Command2_Click(); // 校验
    void Command3_Click(); // 恢复
    void Command4_Click(); // 第二备份位置
    void Command5_Click(); // 关闭

    QTreeWidget* ListView1;
    QLabel* Label1; // the second location
    QLabel* Label2; // what went wrong with the second location
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;

private:
    void Form_Load();
    void 列出备份();
    void 列出文件夹(const QString& folder, const QString& place);
    void 显示状态(QTreeWidgetItem& item, const BackupState& state);
    void 开始核对();
    void 停止核对();
    void 显示核对结果(int index);
    void 不再等待(QTreeWidgetItem& item);
    void 显示第二备份位置();
    void 复制到第二备份位置(const QString& name);

    bool restored_ = false;
    // The listed backups whose hash is checked in the background, in the order of the
    // results; an entry is null once its row shows a later verdict.
    std::vector<std::pair<QString, QString>> glanced_; // folder, file
    std::vector<QTreeWidgetItem*> glancedItems_;
    QFutureWatcher<BackupState> glances_;
};
