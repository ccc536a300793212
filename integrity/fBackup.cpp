/*
 * Lists the backups in App::Path() and, when it is reachable, in the second location, one tree row
 * each. A backup the manifest does not know is fully checked with BackupList::Verify as soon as
 * its row is made; every other backup is queued for BackupList::Glance on the thread pool through
 * QtConcurrent::mapped. glanced_ and glancedItems_ are parallel vectors indexed like the future's
 * results: 显示核对结果 writes a result only while its slot is non-null, and 不再等待 nulls a slot when the
 * row gets a verdict some other way. 列出备份 always stops the running check before clearing rows and
 * starts a new one after refilling them.
 */
#include "integrity/fBackup.h"

#include "platform/app/App.h"
#include "platform/clock/Clock.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogStyle.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Permit.h"
#include "store/Backup.h"
#include "store/BackupList.h"
#include "store/BackupManifest.h"
#include "store/BackupMirror.h"
#include "store/BackupRestore.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>

namespace {
// The header labels set in the constructor follow this order; 列出备份 widens every column from File
// up to but not including Status, so Status must stay last.
enum Column { File, Place, Time, Size, Training, Employees, Departments, Status };
// Each row keeps its folder under this role in the File column, so Verify and Restore use the
// place the row came from even when both places hold a file of the same name.
constexpr int kFolderRole = Qt::UserRole;
const QString kHere = QStringLiteral("本机");
const QString kSecond = QStringLiteral("第二备份位置");

// Failed, and any value not named here, falls through to the failure text.
QString verdictText(BackupVerdict verdict) {
    switch (verdict) {
    case BackupVerdict::Verified:
        return QStringLiteral("已校验");
    case BackupVerdict::Changed:
        return QStringLiteral("文件已改变");
    case BackupVerdict::Failed:
        break;
    }
    return QStringLiteral("校验失败");
}

QString sizeText(qint64 bytes) {
    // Rounds up to whole kilobytes, using the default locale's digit grouping: 0 bytes gives 0 KB,
    // 1 and 1024 give 1 KB, and 1025 gives 2 KB.
    return QLocale().toString((bytes + 1023) / 1024) + QStringLiteral(" KB");
}

// What is known of a backup before it is checked: when it was taken and how large it is.
void showTakenAndSize(QTreeWidgetItem& item, const QDateTime& time, qint64 size) {
    item.setText(Time, time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    item.setText(Size, sizeText(size));
    item.setTextAlignment(Size, Qt::AlignRight | Qt::AlignVCenter);
}

bool secondReachable(const QString& second) {
    // An unset location (empty) counts as unreachable; otherwise the path must be an existing
    // directory at the moment of the call.
    return !second.isEmpty() && QFileInfo(second).isDir();
}

// Only BackupNotWhole and InUse get messages of their own; Restored and Failed both fall through
// to the generic text with result.description appended.
QString restoreFailure(const BackupRestore::Result& result) {
    switch (result.outcome) {
    case BackupRestore::Outcome::BackupNotWhole:
        return QStringLiteral("备份文件校验失败，不能用它恢复！");
    case BackupRestore::Outcome::InUse:
        return QStringLiteral("数据库文件正被其他程序使用，不能恢复！\r\n"
                              "请先关闭其他正在使用它的程序（包括另一个正在运行的本程序）。");
    case BackupRestore::Outcome::Restored:
    case BackupRestore::Outcome::Failed:
        break;
    }
    return QStringLiteral("恢复失败：") + result.description;
}
} // namespace

fBackup::fBackup(QWidget* parent)
    : QDialog(parent), ListView1(new QTreeWidget(this)), Label1(ui::MakeLabel(this, "Label1", {})),
      Label2(ui::MakeLabel(this, "Label2", {})),
      Command1(ui::MakeButton(this, "Command1", QStringLiteral("立即备份"))),
      Command2(ui::MakeButton(this, "Command2", QStringLiteral("校验"))),
      Command3(ui::MakeButton(this, "Command3", QStringLiteral("恢复"))),
      Command4(ui::MakeButton(this, "Command4", QStringLiteral("第二备份位置"))),
      Command5(ui::MakeButton(this, "Command5", QStringLiteral("关闭"))) {
    setObjectName(QStringLiteral("fBackup"));
    ui::MakeFixedDialog(*this, QStringLiteral("备份与恢复"), 820, 440);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderLabels({QStringLiteral("备份文件"), QStringLiteral("位置"),
                                QStringLiteral("备份时间"), QStringLiteral("大小"),
                                QStringLiteral("训练记录"), QStringLiteral("员工"),
                                QStringLiteral("部门"), QStringLiteral("状态")});
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setGeometry(12, 12, 796, 330);
    Label1->setGeometry(12, 350, 796, 20);
    Label2->setGeometry(12, 372, 796, 20);
    Label2->setStyleSheet(QStringLiteral("color: #c00000;"));
    // The four action buttons are laid out 120 pixels apart from the left edge; the close button
    // is placed on its own at the right.
    int x = 12;
    for (QPushButton* button : {Command1, Command2, Command3, Command4}) {
        button->setGeometry(x, 400, 110, 28);
        x += 120;
    }
    Command5->setGeometry(698, 400, 110, 28);
    connect(Command1, &QPushButton::clicked, this, &fBackup::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fBackup::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &fBackup::Command3_Click);
    ui::Permit(Command3, Access::Duty::Restore);
    ui::Permit(Command4, Access::Duty::Administer);
    connect(Command4, &QPushButton::clicked, this, &fBackup::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &fBackup::Command5_Click);
    // The watcher emits in the GUI thread with the index of each finished Glance, in whatever
    // order they finish; mapped keeps input order, so that index also selects the row in glanced_
    // and glancedItems_.
    connect(&glances_, &QFutureWatcher<BackupState>::resultReadyAt, this, &fBackup::显示核对结果);
    // Runs after every signal is connected, so results of the first listing reach their rows.
    Form_Load();
}

fBackup::~fBackup() {
    // Waits for every running Glance to finish before the rows and the watcher are destroyed.
    停止核对();
}

void fBackup::Form_Load() {
    显示第二备份位置();
    列出备份();
}

void fBackup::列出备份() {
    // Must come first: ListView1->clear() below deletes every item, and any pending result would
    // otherwise be written through a stale pointer in glancedItems_.
    停止核对();
    // A backup the manifest does not know is opened and checked here and now.
    const ui::BusyCursor busy;
    ListView1->clear();
    列出文件夹(App::Path(), kHere);
    // An unreachable second location adds no rows here; the warning about it is shown in Label2 by
    // 显示第二备份位置.
    const QString second = BackupMirror::SecondLocation();
    if (secondReachable(second)) {
        列出文件夹(second, kSecond);
    }
    // Room beside the widest text, so that no column runs into the next; the status
    // column takes what is left.
    for (int column = File; column < Status; ++column) {
        ListView1->resizeColumnToContents(column);
        // Sixteen pixels of room beyond the widest text in each column.
        ListView1->setColumnWidth(column, ListView1->columnWidth(column) + 16);
    }
    // Starts only after both folders are listed, so every queued backup is in glanced_; 停止核对
    // clears glanced_ only after the running check has finished.
    开始核对();
}

void fBackup::列出文件夹(const QString& folder, const QString& place) {
    for (const QString& file : BackupList::Files(folder)) {
        auto* item = new QTreeWidgetItem(ListView1);
        item->setText(File, file);
        item->setText(Place, place);
        item->setData(File, kFolderRole, folder);
        const std::optional<BackupEntry> written = BackupManifest::Find(folder, file);
        // With no manifest entry, the full Verify runs right here on the GUI thread and the row is
        // not queued.
        if (!written) {
            显示状态(*item, BackupList::Verify(folder, file));
            continue;
        }
        // The row shows the manifest's time and the size on disk until its Glance result replaces
        // them.
        showTakenAndSize(*item, written->time, QFileInfo(folder + u'/' + file).size());
        item->setText(Status, QStringLiteral("校验中…"));
        // Both vectors get one entry per queued row, so index i in each refers to the same row.
        glanced_.emplace_back(folder, file);
        glancedItems_.push_back(item);
    }
}

bool fBackup::Listing() const {
    // False once 停止核对 has emptied the vectors or once every queued row has had its result or a
    // verdict from 校验.
    return std::any_of(glancedItems_.begin(), glancedItems_.end(),
                       [](const QTreeWidgetItem* item) { return item != nullptr; });
}

void fBackup::开始核对() {
    // Only the folder and file names go to the worker threads; tree items are touched only on the
    // GUI thread.
    glances_.setFuture(QtConcurrent::mapped(glanced_, [](const std::pair<QString, QString>& at) {
        return BackupList::Glance(at.first, at.second);
    }));
}

// The rows are about to go: no result may reach them.
void fBackup::停止核对() {
    // cancel keeps queued work from starting; waitForFinished then blocks until the work already
    // running has ended.
    glances_.cancel();
    glances_.waitForFinished();
    glanced_.clear();
    glancedItems_.clear();
}

void fBackup::显示核对结果(int index) {
    const auto at = static_cast<size_t>(index);
    // A result whose slot has been nulled is dropped, so a late hash result never overwrites a
    // full check made by Command2_Click.
    if (at >= glancedItems_.size() || glancedItems_[at] == nullptr) {
        return;
    }
    QTreeWidgetItem& item = *glancedItems_[at];
    不再等待(item);
    显示状态(item, glances_.resultAt(index));
}

// A row checked in full, or given its hash's verdict, waits no longer.
void fBackup::不再等待(QTreeWidgetItem& item) {
    // Nulls every slot that points to this item; a row that was never queued leaves the vector
    // unchanged.
    std::replace(glancedItems_.begin(), glancedItems_.end(), &item,
                 static_cast<QTreeWidgetItem*>(nullptr));
}

void fBackup::显示状态(QTreeWidgetItem& item, const BackupState& state) {
    showTakenAndSize(item, state.time, state.size);
    // The pointer to member picks one count; when state.counts is empty, every count column is
    // left blank rather than showing 0.
    const auto count = [&](qint64 TableCounts::*field) {
        return state.counts ? QString::number((*state.counts).*field) : QString();
    };
    item.setText(Training, count(&TableCounts::training));
    item.setText(Employees, count(&TableCounts::employees));
    item.setText(Departments, count(&TableCounts::departments));
    item.setText(Status, verdictText(state.verdict));
    for (int column : {Training, Employees, Departments}) {
        item.setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void fBackup::显示第二备份位置() {
    const QString second = BackupMirror::SecondLocation();
    Label1->setText(kSecond + QStringLiteral("：") +
                    (second.isEmpty() ? QStringLiteral("未设置") : second));
    // Label2 is cleared when no location is set or when it is reachable, and warns only when a
    // location is set but is not a directory now.
    Label2->setText(second.isEmpty() || secondReachable(second)
                        ? QString()
                        : QStringLiteral("第二备份位置无法访问，备份不能复制到那里！"));
}

void fBackup::复制到第二备份位置(const QString& name) {
    const QString second = BackupMirror::SecondLocation();
    const std::optional<BackupEntry> entry = BackupManifest::Find(App::Path(), name);
    // Nothing is copied, and nothing is said, when no second location is set or the manifest has
    // no entry for the new backup.
    if (second.isEmpty() || !entry) {
        return;
    }
    if (!BackupMirror::CopyTo(second, App::Path(), *entry)) {
        // This message stays in Label2 until 显示第二备份位置 runs again, because 列出备份 does not touch the
        // labels.
        Label2->setText(QStringLiteral("未能复制到第二备份位置：") + second);
    }
}

void fBackup::Command1_Click() {
    const QString name = Backup::OnDemandName(Clock::Now());
    // WhileBusy returns the lambda's value; when Take gives nothing, the failure is reported and
    // nothing is copied or relisted.
    if (!ui::WhileBusy([&] { return Backup::Take(App::Path(), name).has_value(); })) {
        ui::Critical(QStringLiteral("备份失败！数据库文件可能正被其他程序使用，请稍后再试。"),
                     this);
        return;
    }
    // Refreshed before the copy, so a stale warning is cleared and a copy failure can still set
    // its own message.
    显示第二备份位置();
    ui::WhileBusy([&] { 复制到第二备份位置(name); });
    // Relisted after the copy, so the new backup appears in both places.
    列出备份();
    ui::Information(QStringLiteral("备份完成：") + name, this);
}

void fBackup::Command2_Click() {
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty()) {
        ui::Critical(QStringLiteral("请先选择要校验的备份！"), this);
        return;
    }
    const ui::BusyCursor busy;
    for (QTreeWidgetItem* item : selected) {
        // The slot is nulled first, so a Glance result arriving later cannot replace the full
        // Verify done here on the GUI thread.
        不再等待(*item);
        显示状态(*item,
                 BackupList::Verify(item->data(File, kFolderRole).toString(), item->text(File)));
    }
}

void fBackup::Command3_Click() {
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    // Exactly one row is required; none and several get the same message.
    if (selected.size() != 1) {
        ui::Critical(QStringLiteral("请先选择一个要恢复的备份！"), this);
        return;
    }
    const QString file = selected.first()->text(File);
    // Taken from the row's stored folder, so a backup listed from the second location is restored
    // from there.
    const QString folder = selected.first()->data(File, kFolderRole).toString();
    if (!ui::Question(QStringLiteral("确定要用备份 ") + file +
                          QStringLiteral(" 恢复数据库吗？\r\n当前的数据库将先另存为 "
                                         "data-恢复前-日期时间.db。"),
                      this)) {
        return;
    }
    const BackupRestore::Result result =
        ui::WhileBusy([&] { return BackupRestore::Restore(App::Path(), folder, file); });
    // Relisted whether or not the restore worked, which also stops and restarts the background
    // check.
    列出备份();
    if (result.outcome != BackupRestore::Outcome::Restored) {
        ui::Critical(restoreFailure(result), this);
        return;
    }
    // Stays true for the dialog's lifetime and is read through Restored(); a failed restore never
    // sets it.
    restored_ = true;
    ui::Information(QStringLiteral("恢复完成！") + (result.keptAs.isEmpty()
                                                        ? QString()
                                                        : QStringLiteral("原来的数据库已另存为 ") +
                                                              result.keptAs + QStringLiteral("。")),
                    this);
}

void fBackup::Command4_Click() {
    ui::FileRequest request;
    request.kind = ui::FileRequest::Kind::Folder;
    request.caption = QStringLiteral("选择第二备份位置");
    const QString chosen = ui::ChooseFile(this, request);
    // Cancelling the chooser is the way to stop copying to a disk that is gone for good.
    if (chosen.isEmpty() &&
        (BackupMirror::SecondLocation().isEmpty() ||
         !ui::Question(QStringLiteral("不再复制备份到第二备份位置吗？"), this))) {
        return;
    }
    BackupMirror::SetSecondLocation(chosen);
    显示第二备份位置();
    // Relisted so that rows from the old location go and rows from the new one appear.
    列出备份();
}

void fBackup::Command5_Click() {
    close();
}
