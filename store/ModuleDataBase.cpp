/*
 * Opens the program's database over an ADO connection and holds the small helpers that go with it.
 * Both open calls build their text with ConnectionString and pass through one private open step.
 * That step checks that the file exists and reports each failure to the user as a critical message
 * before returning false. IsOwnDatabase compares a path with DatabasePath. The error, quoting and
 * file-check helpers are shared with the windows that run statements.
 */
#include "store/ModuleDataBase.h"

#include "platform/ado/Connection.h"
#include "platform/app/Strings.h"
#include "platform/ui/MessageBox.h"

#include <QFileInfo>

// Empty until assigned. OpenDatabase with an empty path before then finds no file, since
// CheckFileExists refuses an empty path.
QString DatabasePath;

namespace {
// The advice to install the engine does not help when another copy of the program holds
// the file.
QString openFailure(const ado::Error& error) {
    const QString text = QStringLiteral("连接数据库出错：") + error.Description();
    if (error.Locked()) {
        return text;
    }
    return text + QStringLiteral("\r\n请下载安装AccessDatabaseEngine2010数据库引擎！");
}

bool open(ado::Connection& connection, const QString& path, const QString& connectionString) {
    try {
        // A missing file returns before the connection is touched, so a connection that is already
        // open stays open.
        if (!CheckFileExists(path)) {
            ui::Critical(QStringLiteral("找不到数据库文件!"));
            return false;
        }
        // An open connection is closed first, so Open always starts from a closed state.
        if (connection.State() == ado::adStateOpen) {
            connection.Close();
        }
        connection.Open(connectionString, QString(), QString(), -1);
        if (connection.State() == ado::adStateOpen) {
            return true;
        }
        connection.Close();
        ui::Critical(QStringLiteral("连接数据库失败！"));
        return false;
    } catch (const ado::Error& error) {
        connection.Close();
        ui::Critical(openFailure(error));
        return false;
    }
}

} // namespace

QString ConnectionString(const QString& path, const QString& password) {
    return QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=") + path +
           QStringLiteral(";Persist Security Info=False;jet oledb:database password=") + password;
}

bool OpenDatabase(ado::Connection& connection, QString path, QString password) {
    if (path.isEmpty()) {
        path = DatabasePath;
    }
    if (password.isEmpty()) {
        password = QString::fromLatin1(kDefaultDatabasePassword);
    }
    return open(connection, path, ConnectionString(path, password));
}

bool OpenDatabaseToRead(ado::Connection& connection, const QString& path) {
    return open(connection, path,
                ConnectionString(path, QString::fromLatin1(kDefaultDatabasePassword)) +
                    QStringLiteral(";Mode=Read"));
}

bool IsOwnDatabase(const QString& path) {
    // A case-insensitive match settles most calls. The canonical form below also resolves links
    // and dots: /a/b/../data.db and /a/data.db both give /a/data.db.
    if (path.toLower() == DatabasePath.toLower()) {
        return true;
    }
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so two missing paths never count
    // as the same file.
    return !canonical.isEmpty() && canonical == QFileInfo(DatabasePath).canonicalFilePath();
}

void ReportDatabaseError(const ado::Error& error) {
    ui::Critical(DatabaseErrorText(error));
}

QString DatabaseErrorText(const ado::Error& error) {
    return QStringLiteral("数据库操作出错：") + error.Description();
}

QString SqlQuote(const QString& text) {
    // Example: O'Brien becomes O''Brien.
    return QString(text).replace(u'\'', QStringLiteral("''"));
}

bool CheckFileExists(const QString& path) {
    QString local = Vb::Trim(path);
    // file:///home/a/data.db names /home/a/data.db: keep the slash that starts the path.
    if (local.left(8).toLower() == u"file:///") {
        local = local.mid(7);
    }
    if (local.isEmpty()) {
        return false;
    }
    return QFileInfo(local).isFile();
}
