/*
 * Builds the JSON detail of each event that changes no record and hands it to RecordEvent on the
 * database file, which writes it in its own transaction and ignores a failure.
 */
#include "store/AuditEvents.h"

#include "store/AuditTrail.h"

#include <QJsonObject>

namespace Audit {

void RecordExport(const QString& database, const ExportFacts& facts) {
    RecordEvent(database, QStringLiteral("导出EXCEL文件"),
                {{"file", facts.file},
                 {"layout", facts.layout},
                 {"rows", facts.rows},
                 {"open_password", facts.openPassword},
                 {"modify_password", facts.modifyPassword}});
}

// backupFile is the name as passed; Backup::Take passes it without its folder.
void RecordBackup(const QString& database, const QString& backupFile) {
    RecordEvent(database, QStringLiteral("备份数据库"), {{"file", backupFile}});
}

void RecordRestore(const QString& database, const QString& backupFile, const QString& keptAs) {
    QJsonObject facts{{"file", backupFile}};
    // A data.db that was missing left nothing to keep.
    if (!keptAs.isEmpty()) {
        facts.insert("kept", keptAs);
    }
    RecordEvent(database, QStringLiteral("恢复数据库"), facts);
}

void RecordCompanyNameChange(const QString& database, const QString& before, const QString& after) {
    // Both the old and the new name go in the detail, so the entry alone shows the change.
    RecordEvent(database, QStringLiteral("修改公司名称"), {{"old", before}, {"new", after}});
}

} // namespace Audit
