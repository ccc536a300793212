/*
 * Reads one byte, seeks back and rewrites it XORed with a fixed mask; the file keeps its size.
 */
#include "helpers/FileBytes.h"

#include <QFile>
#include <gtest/gtest.h>

void FlipByte(const QString& path, qint64 at) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(at);
    char byte = 0;
    file.getChar(&byte);
    file.seek(at);
    file.putChar(static_cast<char>(byte ^ 0x5a));
}
