#include "store/BackupMirror.h"

#include "platform/app/App.h"
#include "platform/settings/Settings.h"
#include "store/BackupCheck.h"
#include "store/BackupWorkingFile.h"
#include "store/FileDigest.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace BackupMirror {
namespace {
const QString kSection = QStringLiteral("备份");
const QString kKey = QStringLiteral("第二备份位置");

// Written through a save file, which reaches the disk before it takes the working name: a
// USB disk pulled out after the backup is reported done still holds the whole copy.
bool copyToDisk(const QString& from, const QString& to) {
    QFile source(from);
    QSaveFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) {
        return false;
    }
    constexpr qint64 kChunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kChunk);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            break;
        }
    }
    return target.commit();
}

bool sameAsWritten(const QString& path, const BackupEntry& entry) {
    return FileSha256(path) == entry.sha256 && BackupCheck::ReadWhole(path) == entry.counts;
}
} // namespace

QString SecondLocation() {
    return Settings::GetSetting(App::Title(), kSection, kKey);
}

void SetSecondLocation(const QString& folder) {
    Settings::SaveSetting(App::Title(), kSection, kKey, folder);
}

bool CopyTo(const QString& second, const QString& folder, const BackupEntry& entry) {
    if (!QFileInfo(second).isDir()) {
        return false;
    }
    const QString target = second + u'/' + entry.file;
    const QString working = BackupWorkingFile::For(target);
    BackupWorkingFile::RemoveLeftovers(second);
    QFile::remove(working);
    // rename() never replaces an existing file.
    const bool copied = copyToDisk(folder + u'/' + entry.file, working) &&
                        sameAsWritten(working, entry) && QFile::rename(working, target);
    QFile::remove(working);
    return copied && BackupManifest::Record(second, entry);
}

} // namespace BackupMirror
