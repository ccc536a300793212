/*
 * Backs up data.db in its folder: the engine copies it to a working file, which is read whole for
 * its table counts and hashed before it is renamed to the backup's name. Each backup taken is
 * recorded in the folder's manifest and as an event in data.db's trail; Run takes the automatic
 * one on its days and copies it to the second location when one is set.
 */
#include "store/Backup.h"

#include "platform/ado/Ado.h"
#include "platform/ado/BackupCopy.h"
#include "platform/clock/Clock.h"
#include "store/AuditEvents.h"
#include "store/AuditTrail.h"
#include "store/BackupCheck.h"
#include "store/BackupMirror.h"
#include "store/BackupWorkingFile.h"
#include "store/FileDigest.h"
#include "store/ModuleDataBase.h"

#include <QFile>
#include <QFileInfo>

namespace Backup {
namespace {
std::optional<TableCounts> copyChecked(const QString& source, const QString& working) {
    try {
        ado::BackupCopy(source, working, QString::fromLatin1(kDefaultDatabasePassword));
    } catch (const ado::Error&) {
        return std::nullopt;
    }
    // A copy the engine finished may still fail to read whole; then there are no counts and no
    // backup.
    return BackupCheck::ReadWhole(working);
}

BackupEntry entryFor(const QString& name, const QString& path, const TableCounts& counts) {
    const QFileInfo file(path);
    // Size and hash are of the working file, which the rename leaves byte for byte as the backup.
    return {name, Clock::Now(), file.size(), FileSha256(path), counts, {}};
}
} // namespace

QString TargetPath(const QString& folder, const QDate& day) {
    return folder + QStringLiteral("/data") + day.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".db");
}

QString OnDemandName(const QDateTime& time) {
    return QStringLiteral("data") + time.toString(QStringLiteral("yyyy-MM-dd-HHmmss")) +
           QStringLiteral(".db");
}

bool Run(const QString& folder, const QDate& today) {
    const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
    // Only days whose date ends in 5 take an automatic backup: the 5th, 15th and 25th.
    if (!day.endsWith(u'5')) {
        return false;
    }
    const QString target = TargetPath(folder, today);
    // No data.db means nothing to back up, and an existing target means this day's backup is
    // already taken.
    if (!CheckFileExists(folder + QStringLiteral("/data.db")) || CheckFileExists(target)) {
        return false;
    }
    const std::optional<BackupEntry> entry = Take(folder, target.section(u'/', -1));
    const QString second = BackupMirror::SecondLocation();
    if (entry && !second.isEmpty()) {
        BackupMirror::CopyTo(second, folder, *entry);
    }
    return entry.has_value();
}

std::optional<BackupEntry> Take(const QString& folder, const QString& name) {
    const QString target = folder + u'/' + name;
    // A copy in progress never sits under a backup's name.
    const QString working = BackupWorkingFile::For(target);
    BackupWorkingFile::RemoveLeftovers(folder);
    QFile::remove(working);
    std::optional<BackupEntry> entry;
    const QString source = folder + QStringLiteral("/data.db");
    if (const auto counts = copyChecked(source, working)) {
        entry = entryFor(name, working, *counts);
        // Recorded elsewhere, the head exposes a trail rewritten after the copy.
        entry->auditHead = Audit::HeadOf(working);
    }
    // rename() never replaces an existing file.
    if (entry && !QFile::rename(working, target)) {
        entry.reset();
    }
    // After a successful rename the working file is gone; this clears it when the copy, the check
    // or the rename failed.
    QFile::remove(working);
    if (entry) {
        BackupManifest::Record(folder, *entry);
        Audit::RecordBackup(source, name);
    }
    return entry;
}

} // namespace Backup
