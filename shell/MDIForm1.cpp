/*
 * Builds the main window's menus, checks each command against the signed-in user's duty, and sends
 * each command to a modal dialog, the single search sub-window or a web page. Construction runs
 * buildMenus and then MDIForm_Load, which starts the audit trail on data.db, applies the
 * permissions and starts an idle watch when someone is signed in. Closing, by 退出 or by the idle
 * watch, makes a backup, records and ends the sign-out, and shows the startup window again.
 * search_ is a guarded pointer, so the handlers that touch the search list check it after its
 * sub-window may have been closed and deleted.
 */
#include "shell/MDIForm1.h"

#include "import/fInputdata.h"
#include "integrity/TrailStart.h"
#include "integrity/fAuditTrail.h"
#include "integrity/fBackup.h"
#include "integrity/fReview.h"
#include "matrix/fMatrix.h"
#include "platform/ado/Connection.h"
#include "platform/app/Access.h"
#include "platform/app/App.h"
#include "platform/app/WebSites.h"
#include "platform/clock/Clock.h"
#include "platform/shell/Shell.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ChangeReason.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Permit.h"
#include "refdata/fAddDep.h"
#include "refdata/fSelectMen.h"
#include "shell/IdleWatch.h"
#include "shell/Net35.h"
#include "shell/Net352.h"
#include "shell/fOption.h"
#include "shell/flogin.h"
#include "shell/frmAbout.h"
#include "store/AuditChange.h"
#include "store/AuditTrail.h"
#include "store/Backup.h"
#include "store/ModuleDataBase.h"
#include "training/SearchList.h"
#include "training/fSearch.h"
#include "training/trainingAdd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QJsonObject>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {
// Pairs an action's object name with the duty it needs. applyPermissions finds the action by this
// name, so the name must match the one given in buildMenus.
struct Guard {
    const char* item;
    Access::Duty duty;
};

// What each command of the menus needs of the signed-in user.
constexpr Guard kGuards[] = {
    {"menu添加部门", Access::Duty::Edit},   {"menu添加人员", Access::Duty::Edit},
    {"menu导入数据", Access::Duty::Import}, {"menu导出到文件", Access::Duty::Export},
    {"menu添加", Access::Duty::Edit},       {"menu查询", Access::Duty::Search},
    {"menu设置", Access::Duty::Administer}, {"menu审计追踪", Access::Duty::ReadTrail},
    {"menu培训矩阵", Access::Duty::Search}, {"menu备份与恢复", Access::Duty::Backup},
    {"menu删除", Access::Duty::Delete},     {"menu修改", Access::Duty::Edit},
    {"menu记录复核", Access::Duty::Review},
};
} // namespace

MDIForm1::MDIForm1(QWidget* parent)
    : QMainWindow(parent), area_(new QMdiArea(this)),
      loopLevel_(QThread::currentThread()->loopLevel()) {
    setObjectName(QStringLiteral("MDIForm1"));
    area_->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(area_);
    resize(1024, 720);
    // The menus must exist before MDIForm_Load, which hides menu编辑_ and looks the actions up by
    // name.
    buildMenus();
    MDIForm_Load();
}

void MDIForm1::MDIForm_Load() {
    // Only the menu bar entry is hidden, so 删除 and 修改 stay connected and are still subject to
    // their guards.
    menu编辑_->menuAction()->setVisible(false);
    showCaption();
    // DatabasePath is set before the trail starts and before any handler, signOut or fOption reads
    // it.
    DatabasePath = App::Path() + QStringLiteral("/data.db");
    Audit::StartTrail(DatabasePath, this);
    applyPermissions();
    watchForIdle();
}

void MDIForm1::showCaption() {
    // With no one signed in, the title is only the program title, " V" and the version text.
    const std::optional<Access::User>& user = Access::SignedIn();
    setWindowTitle(App::Title() + QStringLiteral(" V") + App::VersionText() +
                   (user ? QStringLiteral(" - 当前用户：") + user->display : QString()));
}

void MDIForm1::applyPermissions() {
    for (const Guard& guard : kGuards) {
        // Each action is looked up by name under this window, and the duty is passed to ui::Permit
        // together with whatever findChild returns.
        ui::Permit(findChild<QAction*>(QString::fromUtf8(guard.item)), guard.duty);
    }
}

void MDIForm1::watchForIdle() {
    // The null check stops 设置 from making a second watch when it calls this again after signing in
    // has been switched on.
    if (Access::SignedIn() && idle_ == nullptr) {
        idle_ = new IdleWatch(this);
        connect(idle_, &IdleWatch::Idle, this, &MDIForm1::closeWhenIdle);
    }
}

// Closes the open dialogs first, one a turn, and the window once their loops have ended.
void MDIForm1::closeWhenIdle() {
    // Hiding and rejecting the topmost modal dialog makes its loop return. Each retry, every 50
    // ms, then handles the dialog beneath it, if there is one, until no modal widget is left and
    // the loop level is back at the window's own. For example, 用户管理 opened from 设置 is closed on
    // the first turn and 设置 on a later one.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->hide();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    }
    if (QApplication::activeModalWidget() != nullptr ||
        QThread::currentThread()->loopLevel() > loopLevel_) {
        QTimer::singleShot(50, this, &MDIForm1::closeWhenIdle);
        return;
    }
    // This is set before close() so that signOut, reached through closeEvent, records the idle
    // reason rather than 退出.
    closedWhenIdle_ = true;
    close();
}

// The close is always accepted, so every close, whether by the menu, the frame or the idle watch,
// runs the backup, the sign-out and the return to the startup window.
void MDIForm1::closeEvent(QCloseEvent* event) {
    MDIForm_Unload();
    event->accept();
}

void MDIForm1::MDIForm_Unload() {
    备份();
    signOut();
    showStartupWindow();
}

void MDIForm1::signOut() {
    const std::optional<Access::User> user = Access::SignedIn();
    if (!user) {
        return;
    }
    // Nothing is recorded when no one is signed in. The reason reads "15 分钟无操作" after an idle
    // close, from kIdleMinutes = 15, and "退出" otherwise.
    Audit::RecordEvent(
        DatabasePath, QStringLiteral("退出登录"),
        QJsonObject{{"用户名", user->name},
                    {"原因", closedWhenIdle_
                                 ? QStringLiteral("%1 分钟无操作").arg(IdleWatch::kIdleMinutes)
                                 : QStringLiteral("退出")}});
    // The event is written first, while the user is still signed in, and the session is ended
    // afterwards.
    Access::SignOut();
}

void MDIForm1::备份() {
    // The busy cursor lasts for the whole backup and is restored when busy goes out of scope.
    const ui::BusyCursor busy;
    Backup::Run(App::Path(), Clock::Today());
}

// The program ends only from the startup window, so it comes back when this window closes.
void MDIForm1::showStartupWindow() {
    // Every top-level flogin is shown, found by its type among all top-level widgets.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* startup = dynamic_cast<flogin*>(window)) {
            startup->show();
        }
    }
}

void MDIForm1::buildMenus() {
    // The object names given here are the ones kGuards and applyPermissions look up. A "&" in a
    // caption marks its keyboard accelerator letter.
    QMenu* file = addTopMenu("menu文件", QStringLiteral("文件(&F)"));
    addItem(file, "menu添加部门", QStringLiteral("添加部门"), &MDIForm1::menu添加部门_Click);
    addItem(file, "menu添加人员", QStringLiteral("添加人员"), &MDIForm1::menu添加人员_Click);
    addSeparator(file, "uitui8976");
    addItem(file, "menu导入数据", QStringLiteral("导入数据"), &MDIForm1::menu导入数据_Click);
    addItem(file, "menu导出到文件", QStringLiteral("导出到文件"), &MDIForm1::menu导出到文件_Click);
    addSeparator(file, "strewt34534");
    addItem(file, "menu退出", QStringLiteral("退出"), &MDIForm1::menu退出_Click);

    QMenu* training = addTopMenu("menu训练", QStringLiteral("训练(&E)"));
    addItem(training, "menu添加", QStringLiteral("添加训练记录"), &MDIForm1::menu添加_Click);
    addItem(training, "menu查询", QStringLiteral("查询和修改训练记录"), &MDIForm1::menu查询_Click);

    QMenu* tools = addTopMenu("menu工具", QStringLiteral("工具(&T)"));
    addItem(tools, "menu设置", QStringLiteral("设置"), &MDIForm1::menu设置_Click);
    addItem(tools, "menu审计追踪", QStringLiteral("审计追踪"), &MDIForm1::menu审计追踪_Click);
    addItem(tools, "menu培训矩阵", QStringLiteral("培训矩阵"), &MDIForm1::menu培训矩阵_Click);
    addItem(tools, "menu备份与恢复", QStringLiteral("备份与恢复"), &MDIForm1::menu备份与恢复_Click);
    addItem(tools, "menu记录复核", QStringLiteral("记录复核"), &MDIForm1::menu记录复核_Click);

    QMenu* help = addTopMenu("menu帮助", QStringLiteral("帮助(&H)"));
    addItem(help, "menu关于", QStringLiteral("关于"), &MDIForm1::menu关于_Click);
    addSeparator(help, "fsdgsg");
    addItem(help, "menu设置软件属性及权限的方法", QStringLiteral("设置软件属性及权限的方法"),
            &MDIForm1::menu设置软件属性及权限的方法_Click);
    addItem(help, "menu下载微软组件", QStringLiteral("下载微软组件"),
            &MDIForm1::menu下载微软组件_Click);
    addItem(help, "menu下载数据库引擎", QStringLiteral("下载数据库引擎"),
            &MDIForm1::menu下载数据库引擎_Click);
    addSeparator(help, "gryhrh");
    addItem(help, "menu最新版本及教程", QStringLiteral("最新版本"),
            &MDIForm1::menu最新版本及教程_Click);
    addItem(help, "menu售后服务", QStringLiteral("售后服务"), &MDIForm1::menu售后服务_Click);
    addItem(help, "menu功能定制", QStringLiteral("功能定制"), &MDIForm1::menu功能定制_Click);
    addItem(help, "menu软件定制", QStringLiteral("软件定制"), &MDIForm1::menu软件定制_Click);
    // The submenu and its menu action carry the same object name, as addTopMenu gives them. None
    // of the help items has a guard.
    QMenu* sites = help->addMenu(QStringLiteral("作者网站"));
    sites->setObjectName(QStringLiteral("menu软件作者网站"));
    sites->menuAction()->setObjectName(QStringLiteral("menu软件作者网站"));
    addItem(sites, "menu网站一", QStringLiteral("Brisvel软件"), &MDIForm1::menu网站一_Click);
    addItem(sites, "menu网站二", QStringLiteral("Quorvane软件"), &MDIForm1::menu网站二_Click);

    // 编辑 is built last as a top menu so that it has a bar entry, which MDIForm_Load then hides.
    menu编辑_ = addTopMenu("menu编辑", QStringLiteral("编辑"));
    addItem(menu编辑_, "menu删除", QStringLiteral("删除"), &MDIForm1::menu删除_Click);
    addItem(menu编辑_, "menu修改", QStringLiteral("修改"), &MDIForm1::menu修改_Click);
}

QMenu* MDIForm1::addTopMenu(const char* name, const QString& caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    // A disabled item says who may use it.
    menu->setToolTipsVisible(true);
    // Both the menu and its bar action are named, so findChild<QAction*> can reach the bar entry
    // by name.
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    return menu;
}

QAction* MDIForm1::addItem(QMenu* menu, const char* name, const QString& caption,
                           void (MDIForm1::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromUtf8(name));
    // The handler defaults to nullptr in the declaration, and then the action is made without a
    // connection.
    if (handler != nullptr) {
        connect(action, &QAction::triggered, this, handler);
    }
    return action;
}

void MDIForm1::addSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromUtf8(name));
}

void MDIForm1::openPage(const QString& address) {
    Shell::OpenUrl(address);
}

void MDIForm1::menu添加部门_Click() {
    // Each dialog lives on the stack with this window as its parent and is destroyed when the
    // handler returns after ui::ShowModal.
    fAddDep window(this);
    ui::ShowModal(window);
}

void MDIForm1::menu添加人员_Click() {
    fSelectMen window(this);
    ui::ShowModal(window);
}

fSearch& MDIForm1::ShowSearch() {
    // The sub-window deletes itself and the fSearch inside it on close, and the QPointer then
    // reads null, so the next call builds a fresh search window.
    if (search_ == nullptr) {
        search_ = new fSearch(menu编辑_);
        QMdiSubWindow* window = area_->addSubWindow(search_);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->showMaximized();
    }
    // The parent widget is the QMdiSubWindow that addSubWindow made. Activating it brings the
    // search window to the front, whether it is new or already open.
    area_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(search_->parentWidget()));
    return *search_;
}

fSearch* MDIForm1::SearchWindow() const {
    return search_;
}

void MDIForm1::menu查询_Click() {
    ShowSearch();
}

// Switching signing in on signs its first administrator in.
void MDIForm1::menu设置_Click() {
    fOption window(this);
    ui::ShowModal(window);
    // The dialog may have signed the first administrator in, so the caption and the idle watch are
    // refreshed after it closes.
    showCaption();
    watchForIdle();
}

void MDIForm1::menu审计追踪_Click() {
    fAuditTrail window(this);
    ui::ShowModal(window);
}

void MDIForm1::menu培训矩阵_Click() {
    fMatrix window(this);
    ui::ShowModal(window);
}

// The listed records may no longer be those of the restored data.db.
void MDIForm1::menu备份与恢复_Click() {
    fBackup window(this);
    ui::ShowModal(window);
    // After a restore, the list's model is cleared and the count is redrawn, so nothing from the
    // old data stays on screen. Nothing happens if no search window is open.
    if (window.Restored() && search_ != nullptr) {
        search_->ListView1->Model().Clear();
        search_->ShowCount();
    }
}

void MDIForm1::menu记录复核_Click() {
    fReview window(this);
    ui::ShowModal(window);
}

void MDIForm1::menu导入数据_Click() {
    fInputdata window(this);
    ui::ShowModal(window);
}

void MDIForm1::menu导出到文件_Click() {
    // Opens or raises the search window first and then runs its Command2 handler.
    ShowSearch().Command2_Click();
}

void MDIForm1::menu添加_Click() {
    showMaximized();
    // Passes 0, where 修改 passes the selected record's ID.
    trainingAdd editor(0, this);
    ui::ShowModal(editor);
}

void MDIForm1::menu删除_Click() {
    if (search_ == nullptr) {
        return;
    }
    SearchList& list = *search_->ListView1;
    const int row = list.SelectedIndex();
    if (row >= 0) {
        // The first-column text is used as the record ID, both in the question and in the SQL.
        const QString id = list.ItemText(row);
        if (ui::Question(QStringLiteral("确定要删除ID为：") + id + QStringLiteral(" 记录吗?"),
                         this)) {
            const std::optional<QString> reason = ui::AskReasonIfRequired(this);
            ado::Connection connection;
            // The row is deleted only if the user confirms, a reason is present and the database
            // opens. The row is taken off the list only after the delete and the close succeed, so
            // a database error leaves it in place.
            if (reason && OpenDatabase(connection)) {
                try {
                    删除训练记录(connection, id, *reason);
                    connection.Close();
                    list.RemoveByKey(list.ItemKey(row));
                } catch (const ado::Error& error) {
                    ReportDatabaseError(error);
                }
            }
        }
    }
    // The count is refreshed whenever a search window exists, even when nothing was deleted.
    search_->ShowCount();
}

void MDIForm1::删除训练记录(ado::Connection& connection, const QString& id, const QString& reason) {
    // The change record is opened before the delete and watches that row. If Execute throws,
    // Commit is never reached and the ado::Error goes on to menu删除_Click.
    Audit::Change change(connection, QStringLiteral("删除训练记录"), reason);
    change.Watch(QStringLiteral("训练表"), id.toLongLong());
    connection.Execute(QStringLiteral("delete * from 训练表 where id=") + id);
    change.Commit();
}

void MDIForm1::menu修改_Click() {
    if (search_ == nullptr) {
        return;
    }
    const int row = search_->ListView1->SelectedIndex();
    if (row < 0) {
        return;
    }
    // Opens the same editor as 添加 for the selected record's ID. It is retitled, Command4 is
    // relabelled and Command3 is disabled.
    trainingAdd editor(search_->ListView1->ItemText(row).toInt(), this);
    editor.setWindowTitle(QStringLiteral("修改"));
    editor.Command4->setText(QStringLiteral("保存修改"));
    editor.Command3->setEnabled(false);
    ui::ShowModal(editor);
}

void MDIForm1::menu退出_Click() {
    // This goes through closeEvent, so leaving by the menu also makes the backup and records the
    // sign-out with the reason 退出.
    close();
}

void MDIForm1::menu关于_Click() {
    frmAbout about(this);
    ui::ShowModal(about);
}

void MDIForm1::menu设置软件属性及权限的方法_Click() {
    Net352 notice(this);
    ui::ShowModal(notice);
}

void MDIForm1::menu下载微软组件_Click() {
    Net35 notice(this);
    ui::ShowModal(notice);
}

void MDIForm1::menu下载数据库引擎_Click() {
    openPage(WebSites::Vendor() + QStringLiteral("/components/"));
}

void MDIForm1::menu最新版本及教程_Click() {
    openPage(WebSites::Vendor() + QStringLiteral("/qvledger/"));
}

void MDIForm1::menu售后服务_Click() {
    openPage(WebSites::Vendor() + QStringLiteral("/afterservice.htm"));
}

void MDIForm1::menu功能定制_Click() {
    openPage(WebSites::Vendor() + QStringLiteral("/customfunction.htm"));
}

void MDIForm1::menu软件定制_Click() {
    openPage(WebSites::Vendor() + QStringLiteral("/customware.htm"));
}

void MDIForm1::menu网站一_Click() {
    // 网站一 builds its address from WebSites::SecondBrand, while 网站二 and the other pages use
    // WebSites::Vendor.
    openPage(WebSites::SecondBrand() + QStringLiteral("/"));
}

void MDIForm1::menu网站二_Click() {
    openPage(WebSites::Vendor() + QStringLiteral("/"));
}
