/*
 * Times the program's backup paths. RunBackup works on a copy of the database in a temporary
 * folder: each repeat takes one backup, verifies it, and the medians of take, verify and their sum
 * are reported. RunBackupWindow builds the backup window against a real program folder and waits
 * until its listing ends. Both return JSON objects for the caller to print.
 */
#include "bench/BackupBench.h"

#include "bench/BenchOutput.h"
#include "integrity/fBackup.h"
#include "platform/app/App.h"
#include "store/AuditTrail.h"
#include "store/Backup.h"
#include "store/BackupList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <vector>

namespace Bench {

std::optional<QJsonObject> RunBackup(const QString& db, int repeat) {
    const QTemporaryDir folder;
    // The copy is named data.db inside the temporary folder, and that folder is what Backup::Take
    // and BackupList::Verify are given; QTemporaryDir removes it all when folder goes out of
    // scope.
    if (!QFile::copy(db, folder.filePath(QStringLiteral("data.db")))) {
        return std::nullopt;
    }
    // A file gets its trail baseline once, at its first load; the figures are for the file
    // as the office keeps it from then on.
    if (!Audit::EnsureTrail(folder.filePath(QStringLiteral("data.db")))) {
        return std::nullopt;
    }
    std::vector<double> takes;
    std::vector<double> checks;
    std::vector<double> totals;
    qint64 bytes = 0;
    for (int i = 0; i < repeat; ++i) {
        // Each repeat gets its own name with a six-digit zero-padded index, e.g. i = 7 gives
        // data2000-01-01-000007.db, so no backup replaces an earlier one.
        const QString name = QStringLiteral("data2000-01-01-%1.db").arg(i, 6, 10, QChar(u'0'));
        std::optional<BackupEntry> entry;
        takes.push_back(TimeMs([&] { entry = Backup::Take(folder.path(), name); }));
        BackupState state;
        checks.push_back(TimeMs([&] { state = BackupList::Verify(folder.path(), name); }));
        // A failed take or any verdict other than Verified abandons the whole run, so no partial
        // figures are returned; bytes ends as the size of the last backup.
        if (!entry || state.verdict != BackupVerdict::Verified) {
            return std::nullopt;
        }
        totals.push_back(takes.back() + checks.back());
        bytes = entry->size;
    }
    return QJsonObject{{"op", "backup"},
                       {"ms", Median(totals)},
                       {"backup_ms", Median(takes)},
                       {"verify_ms", Median(checks)},
                       {"bytes", bytes},
                       {"repeat", repeat}};
}

QJsonObject RunBackupWindow(const QString& folder, int repeat) {
    // The path is set before any window is built, so each fBackup below is constructed with this
    // folder set.
    App::SetPath(folder);
    std::vector<double> shown;
    std::vector<double> checked;
    int listed = 0;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer clock;
        clock.start();
        fBackup window;
        // shown is the time to construct the window. checked also includes the wait while
        // Listing() stays true, with events processed for up to 50 ms at a time.
        shown.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        while (window.Listing()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        checked.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        listed = window.ListView1->topLevelItemCount();
    }
    return QJsonObject{{"op", "backup-window"},
                       {"ms", Median(shown)},
                       {"checked_ms", Median(checked)},
                       {"backups", listed},
                       {"repeat", repeat}};
}

} // namespace Bench
