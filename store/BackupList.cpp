/*
 * Lists a folder's backups by name and judges each against the manifest. Verify hashes the file
 * and then reads it whole, comparing both with what the manifest recorded; Glance trusts a
 * matching hash and skips the read.
 */
#include "store/BackupList.h"

#include "store/BackupManifest.h"
#include "store/FileDigest.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace BackupList {

QString NamePattern() {
    return QStringLiteral(R"(data\d{4}-\d{2}-\d{2}(-\d{6})?\.db)");
}

QStringList Files(const QString& folder) {
    static const QRegularExpression backupName(u'^' + NamePattern() + u'$');
    QStringList names =
        QDir(folder).entryList({QStringLiteral("data*.db")}, QDir::Files, QDir::Name);
    // The wildcard also admits data.db itself and files kept from a restore; the anchored pattern
    // keeps only backup names.
    names.removeIf([](const QString& name) { return !backupName.match(name).hasMatch(); });
    // By the time in the name: the day's backup before those taken on demand that day.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.chopped(3) < b.chopped(3); });
    return names;
}

BackupState Verify(const QString& folder, const QString& file) {
    const QString path = folder + u'/' + file;
    const std::optional<BackupEntry> written = BackupManifest::Find(folder, file);
    const QFileInfo info(path);
    BackupState state{file,
                      written ? written->time : info.lastModified(),
                      info.size(),
                      {},
                      BackupVerdict::Failed};
    // Hashed before the engine opens it: what is compared is the file as it was found.
    if (written && FileSha256(path) != written->sha256) {
        state.verdict = BackupVerdict::Changed;
        return state;
    }
    state.counts = BackupCheck::ReadWhole(path);
    // A backup absent from the manifest is judged only on whether it reads whole.
    const bool asWritten = !written || state.counts == written->counts;
    state.verdict = state.counts && asWritten ? BackupVerdict::Verified : BackupVerdict::Failed;
    return state;
}

BackupState Glance(const QString& folder, const QString& file) {
    const std::optional<BackupEntry> written = BackupManifest::Find(folder, file);
    if (!written) {
        // Without a manifest entry there is no hash to trust, so the file is read in full.
        return Verify(folder, file);
    }
    const QString path = folder + u'/' + file;
    const bool same = FileSha256(path) == written->sha256;
    return {file, written->time, QFileInfo(path).size(),
            same ? std::optional<TableCounts>(written->counts) : std::nullopt,
            same ? BackupVerdict::Verified : BackupVerdict::Changed};
}

} // namespace BackupList
