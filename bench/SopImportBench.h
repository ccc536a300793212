#pragma once

#include <QJsonObject>
#include <QString>

namespace Bench {

// Writes a workbook of `sops` master-list rows, then imports it into a fresh copy of db,
// --repeat times: the first import of a large list, every row new.
QJsonObject RunSopImport(const QString& db, int sops, int repeat);

} // namespace Bench
