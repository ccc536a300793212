/*
 * Hashes and checks passwords with libsodium's Argon2id string functions. Both calls first make
 * sure the library is initialised once for the process, and throw ado::Error when it cannot be.
 */
#include "store/PasswordHash.h"

#include "platform/ado/Ado.h"

#include <sodium.h>

namespace PasswordHash {
namespace {
void initialise() {
    // The function-local static runs sodium_init once. A failed start is remembered, so every
    // later call throws as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw ado::Error(QStringLiteral("密码组件不能初始化。"));
    }
}
} // namespace

QByteArray Make(const QString& password) {
    initialise();
    const QByteArray utf8 = password.toUtf8();
    char encoded[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(
            encoded, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
            crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw ado::Error(QStringLiteral("内存不足。"));
    }
    return QByteArray(encoded);
}

bool Matches(const QByteArray& hash, const QString& password) {
    initialise();
    const QByteArray utf8 = password.toUtf8();
    // An empty hash fails before verify is called.
    return !hash.isEmpty() &&
           crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace PasswordHash
