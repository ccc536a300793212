#pragma once

#include <QString>

// Damages a file the way a failing disk or a careless edit does: one byte at the offset,
// its bits changed.
void FlipByte(const QString& path, qint64 at);
