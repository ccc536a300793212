#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace Bench {

// Takes a backup of the database as the program does, and checks it as 校验 does, `repeat`
// times in a folder of its own; the figures, or nothing when a backup failed.
std::optional<QJsonObject> RunBackup(const QString& db, int repeat);

// Opens 备份与恢复 on the program folder given (its data.db and backups), `repeat` times:
// how long until the window shows its list, and until every hash is checked.
QJsonObject RunBackupWindow(const QString& folder, int repeat);

} // namespace Bench
