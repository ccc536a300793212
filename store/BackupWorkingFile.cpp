#include "store/BackupWorkingFile.h"

#include "store/BackupList.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace BackupWorkingFile {
namespace {
// Longer than any copy and its check take, on the slowest share.
constexpr qint64 kLeftAfterSeconds = 24 * 60 * 60;
} // namespace

QString For(const QString& target) {
    return target + u'.' + QString::number(QCoreApplication::applicationPid()) +
           QStringLiteral(".copying");
}

void RemoveLeftovers(const QString& folder) {
    // With the save file's own temporary name where a disk gives no unnamed files.
    static const QRegularExpression workingName(
        u'^' + BackupList::NamePattern() + QStringLiteral(R"(\.\d+\.copying(\.[A-Za-z0-9]{6})?$)"));
    // File times are the machine's, not the program's clock.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("data*.copying*")}, QDir::Files);
    for (const QFileInfo& file : files) {
        if (workingName.match(file.fileName()).hasMatch() &&
            file.lastModified().secsTo(now) > kLeftAfterSeconds) {
            QFile::remove(file.filePath());
        }
    }
}

} // namespace BackupWorkingFile
