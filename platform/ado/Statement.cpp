/*
 * Wraps one prepared statement on the engine handle of a connection's shared database. Bind fills
 * the parameters, Step walks the rows, Reset readies another run, and the column readers read the
 * current row. The shared pointer keeps the database alive for as long as the statement lives.
 */
#include "platform/ado/Statement.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Database.h"

#include <sqlite3.h>

namespace ado {

Statement::Statement(Connection& connection, const QString& sql)
    : database_(connection.Database()) {
    if (!database_) {
        throw Error(QStringLiteral("对象关闭时，不允许操作。"));
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(database_->Handle(), text.constData(), static_cast<int>(text.size()),
                           &stmt_, nullptr) != SQLITE_OK) {
        // The error is taken from the handle before finalize runs. Finalizing a statement the
        // engine never produced does nothing.
        const Error error = database_->LastError();
        sqlite3_finalize(stmt_);
        throw error;
    }
}

Statement::~Statement() {
    // Finalizing in the body runs before the member database_ is released.
    sqlite3_finalize(stmt_);
}

void Statement::Bind(int index, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(stmt_, index);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        sqlite3_bind_int64(stmt_, index, value.toLongLong());
        break;
    // Every other type, doubles and booleans included, binds as its string form. SQLITE_TRANSIENT
    // makes the engine copy the bytes, which die with text at the end of this case.
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(stmt_, index, text.constData(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        break;
    }
    }
}

void Statement::Bind(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) {
        Bind(i + 1, values[i]);
    }
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    const Error error = database_->LastError();
    // The reset leaves the statement ready to run again once the caller has caught the error.
    sqlite3_reset(stmt_);
    throw error;
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

QString Statement::ColumnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

Statement::ColumnType Statement::Type(int column) const {
    // The enum's values 1 to 5 are the engine's own type codes, so a plain cast maps them.
    return static_cast<ColumnType>(sqlite3_column_type(stmt_, column));
}

QString Statement::Text(int column) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                             sqlite3_column_bytes(stmt_, column));
}

QByteArrayView Statement::Bytes(int column) const {
    // The text is fetched before its byte count, so the count is that of the UTF-8 form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QByteArrayView(text, sqlite3_column_bytes(stmt_, column));
}

qint64 Statement::Integer64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

qint64 LastInsertId(const Connection& connection) {
    return connection.Database() ? sqlite3_last_insert_rowid(connection.Database()->Handle()) : 0;
}

} // namespace ado
