#pragma once

#include <QByteArray>
#include <QString>

// Passwords kept only as Argon2id hashes in the encoded form that names its own settings.
namespace PasswordHash {

// Throws ado::Error, as the store it is part of does, when the memory for the hash cannot
// be had.
QByteArray Make(const QString& password);
bool Matches(const QByteArray& hash, const QString& password);

} // namespace PasswordHash
