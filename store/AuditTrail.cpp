/*
 * Appends hash-chained entries to the trail table through one prepared insert. A Trail reads the
 * chain's last id and hash when built, stamps every entry with one time, offset and author taken
 * then, and moves the head after each insert; a file with no entries first gets a start event and
 * one baseline entry per tracked row. RecordEvent and EnsureTrail open their own connection and
 * transaction on a path, and HeadOf reads the last hash without writing.
 */
#include "store/AuditTrail.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Statement.h"
#include "platform/app/Access.h"
#include "platform/app/App.h"
#include "platform/clock/Clock.h"
#include "platform/sysinfo/SysInfo.h"
#include "store/AuditEntry.h"
#include "store/ModuleDataBase.h"
#include "store/Schema.h"

#include <QJsonDocument>

namespace Audit {
namespace {
const QString kStartAction = QStringLiteral("建立审计追踪");
const QString kBaselineAction = QStringLiteral("基线记录");

// Formats a UTC offset in seconds as ±HH:MM: 19800 seconds gives 330 minutes and +05:30, and -3600
// gives -01:00; seconds beyond a whole minute are dropped.
QString offsetText(int seconds) {
    const QChar sign = seconds < 0 ? u'-' : u'+';
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(sign)
        .arg(minutes / 60, 2, 10, QChar(u'0'))
        .arg(minutes % 60, 2, 10, QChar(u'0'));
}

void openQuietly(ado::Connection& connection, const QString& path) {
    connection.Open(ConnectionString(path, QString::fromLatin1(kDefaultDatabasePassword)));
}

// Runs the step in one transaction on the file; any failure leaves the file as it was.
bool inTransaction(const QString& path, const std::function<void(ado::Connection&)>& step) {
    ado::Connection connection;
    try {
        openQuietly(connection, path);
        connection.BeginTrans();
        step(connection);
        connection.CommitTrans();
        return true;
    } catch (const ado::Error&) {
        if (connection.InTransaction()) {
            App::IgnoringErrors([&connection] { connection.RollbackTrans(); });
        }
        return false;
    }
}
} // namespace

Trail::Trail(ado::Connection& connection, const Progress& progress)
    : connection_(connection), rows_(connection) {
    // An older file without the trail's table gets the missing tables before the insert is
    // prepared against it.
    if (!Schema::HasTable(connection_, Schema::TrailTable())) {
        Schema::AddMissingTables(connection_);
    }
    insert_ = std::make_unique<ado::Statement>(
        connection_, QStringLiteral("INSERT INTO %1 (id, 时间, 时差, 账户, 主机, 用户, 版本, 操作, "
                                    "表名, 记录号, 变更, 原因, 详情, 行摘要, 前哈希, 哈希) VALUES "
                                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(Schema::TrailTable()));
    sysinfo::Service& system = sysinfo::Current();
    const std::optional<Access::User>& user = Access::SignedIn();
    author_ = {system.AccountName(), system.HostName(), user ? user->name : QString(),
               App::VersionText()};
    // One transaction, one moment: reading the clock per entry costs more than the entry.
    const QDateTime now = Clock::Now();
    time_ = now.toUTC().toString(Qt::ISODateWithMs);
    offset_ = offsetText(now.offsetFromUtc());
    // readHead runs before the baseline check, because nextId_ stays 1 only when the table has no
    // entries.
    readHead();
    if (nextId_ == 1) {
        writeBaseline(progress);
    }
}

Trail::~Trail() = default;

void Trail::readHead() {
    ado::Statement last(connection_,
                        QStringLiteral("SELECT id, 哈希 FROM %1 ORDER BY id DESC LIMIT 1")
                            .arg(Schema::TrailTable()));
    if (last.Step()) {
        // Ids continue from the highest stored id, and the new entry chains to that row's hash.
        nextId_ = last.Integer64(0) + 1;
        head_ = last.Text(1);
    } else {
        nextId_ = 1;
        head_ = QString::fromLatin1(kGenesis);
    }
}

void Trail::writeBaseline(const Progress& progress) {
    // total is counted before the walk so progress can report done out of total; the start event
    // carries it as its records count.
    const qint64 total = TrackedRowCount(connection_);
    Event(kStartAction, QJsonObject{{"records", total}});
    qint64 done = 0;
    for (const QString& table : TrackedTables()) {
        ForEachRow(connection_, table, [&](qint64 id, const Row& row) {
            // A baseline entry has an empty before row, so it reads like an insert of the row as
            // it stands.
            Record(kBaselineAction, table, id, Row{}, row);
            if (progress) {
                progress(++done, total);
            }
        });
    }
}

Row Trail::Read(const QString& table, qint64 id) {
    return rows_.Read(table, id);
}

void Trail::Record(const QString& action, const QString& table, qint64 id, const Row& before,
                   const Row& after, const QString& reason) {
    append(action, table, id, ChangesJson(before, after), reason, QString(),
           after.Exists() ? RowDigest(after) : QString());
}

void Trail::Event(const QString& action, const QJsonObject& detail) {
    append(action, QString(), std::nullopt, QStringLiteral("[]"), QString(),
           QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact)), QString());
}

void Trail::append(const QString& action, const QString& table, std::optional<qint64> record,
                   const QString& changes, const QString& reason, const QString& detail,
                   const QString& rowDigest) {
    Entry entry;
    entry.id = nextId_;
    entry.time = time_;
    entry.offset = offset_;
    entry.account = author_.account;
    entry.host = author_.host;
    entry.user = author_.user;
    entry.version = author_.version;
    entry.action = action;
    entry.table = table;
    entry.record = record;
    entry.changes = changes;
    entry.reason = reason;
    entry.detail = detail;
    entry.rowDigest = rowDigest;
    entry.previous = head_;
    // The hash covers previous, already set to the current head, which links this entry into the
    // chain.
    entry.hash = ChainHash(entry);

    ado::Statement& s = *insert_;
    // The prepared insert is reused for every entry, so it is reset before new values are bound.
    s.Reset();
    const QVariantList values = {entry.id,       entry.time,
                                 entry.offset,   entry.account,
                                 entry.host,     entry.user,
                                 entry.version,  entry.action,
                                 entry.table,    record ? QVariant(*record) : QVariant(),
                                 entry.changes,  entry.reason,
                                 entry.detail,   entry.rowDigest,
                                 entry.previous, entry.hash};
    s.Bind(values);
    s.Step();
    // head_ and nextId_ move only after Step returns; a throwing insert leaves them on the last
    // written entry.
    head_ = entry.hash;
    ++nextId_;
}

bool RecordEvent(const QString& path, const QString& action, const QJsonObject& detail) {
    return inTransaction(
        path, [&](ado::Connection& connection) { Trail(connection).Event(action, detail); });
}

bool EnsureTrail(const QString& path, const Progress& progress) {
    try {
        // Most openings find the trail there: no write lock for them.
        ado::Connection connection;
        openQuietly(connection, path);
        if (HasTrail(connection)) {
            return true;
        }
    } catch (const ado::Error&) {
        return false;
    }
    return inTransaction(path, [&](ado::Connection& connection) {
        // Checked again inside the transaction, since another program may have written the trail
        // after the look without a lock.
        if (!HasTrail(connection)) {
            Trail trail(connection, progress);
        }
    });
}

QByteArray HeadOf(const QString& path) {
    try {
        ado::Connection connection;
        // Opened in read mode, so reading the head never writes the file.
        connection.Open(ConnectionString(path, QString::fromLatin1(kDefaultDatabasePassword)) +
                        QStringLiteral(";Mode=Read"));
        if (!HasTrail(connection)) {
            return {};
        }
        ado::Statement last(connection,
                            QStringLiteral("SELECT 哈希 FROM %1 ORDER BY id DESC LIMIT 1")
                                .arg(Schema::TrailTable()));
        return last.Step() ? last.Text(0).toLatin1() : QByteArray();
    } catch (const ado::Error&) {
        return {};
    }
}

} // namespace Audit
