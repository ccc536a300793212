/*
 * Keeps review signatures of training records in their own table and compares each with the
 * record's current digest from Audit::RowDigest. A record with no signature is Unreviewed. One
 * whose latest signature holds the digest it has now is Reviewed, and any other is
 * ModifiedAfterReview. List reads all latest signatures in one query and matches them to the
 * training rows by id, while StateOf and Sign read one record at a time. Sign creates the table on
 * first use and writes through an Audit::Change.
 */
#include "store/Reviews.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Database.h"
#include "platform/ado/Statement.h"
#include "platform/clock/Clock.h"
#include "store/AuditChange.h"
#include "store/AuditRow.h"
#include "store/Schema.h"

#include <QHash>
#include <optional>

namespace Reviews {
namespace {
const QString kSignatures = QStringLiteral("复核签名表");
const QString kMeaning = QStringLiteral("复核");

// Each signature looks up its record's latest trail entry; without the second index that
// would read the whole trail every time.
const char kTable[] = R"sql(
CREATE TABLE IF NOT EXISTS 复核签名表 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    记录号 INTEGER NOT NULL,
    复核人 TEXT NOT NULL,
    姓名 TEXT,
    时间 TEXT,
    含义 TEXT,
    内容摘要 TEXT
);
CREATE INDEX IF NOT EXISTS 复核签名表_记录号 ON 复核签名表 (记录号);
CREATE INDEX IF NOT EXISTS 审计追踪_记录号 ON 审计追踪 (记录号, 表名);
)sql";

// reviewer holds the 姓名 column, the display name; time is the text insertSignature wrote.
struct Signature {
    QString reviewer;
    QString time;
    QString digest;
};

void ensureTable(ado::Connection& connection) {
    if (!Schema::HasTable(connection, kSignatures)) {
        connection.Database()->Exec(QString::fromUtf8(kTable));
    }
}

// The latest signature of each signed record, by record id.
QHash<qint64, Signature> latestSignatures(ado::Connection& connection) {
    QHash<qint64, Signature> latest;
    // A file that has never had a signature has no table, so every record then lists as
    // Unreviewed.
    if (!Schema::HasTable(connection, kSignatures)) {
        return latest;
    }
    // max(id) per 记录号 keeps the signature inserted last. Example: if record 12 has signatures 3
    // and 7, only 7 is kept.
    ado::Statement s(
        connection,
        QStringLiteral("SELECT 记录号, 姓名, 时间, 内容摘要 FROM 复核签名表 WHERE id IN "
                       "(SELECT max(id) FROM 复核签名表 GROUP BY 记录号)"));
    while (s.Step()) {
        latest.insert(s.Integer64(0), {s.Text(1), s.Text(2), s.Text(3)});
    }
    return latest;
}

std::optional<Signature> latestSignature(ado::Connection& connection, qint64 recordId) {
    if (!Schema::HasTable(connection, kSignatures)) {
        return std::nullopt;
    }
    ado::Statement s(connection, QStringLiteral("SELECT 姓名, 时间, 内容摘要 FROM 复核签名表 "
                                                "WHERE 记录号=? ORDER BY id DESC LIMIT 1"));
    s.Bind(1, recordId);
    return s.Step() ? std::optional<Signature>({s.Text(0), s.Text(1), s.Text(2)}) : std::nullopt;
}

State stateOf(const QString& digest, const std::optional<Signature>& signature) {
    if (!signature) {
        return State::Unreviewed;
    }
    return signature->digest == digest ? State::Reviewed : State::ModifiedAfterReview;
}

// The record's digest as it is now; empty when there is no such record.
QString currentDigest(ado::Connection& connection, qint64 recordId) {
    ado::Statement s(connection, QStringLiteral("SELECT * FROM 训练表 WHERE id=?"));
    s.Bind(1, recordId);
    // RowDigest reads the row the statement stands on. No row gives an empty digest, which StateOf
    // and Sign take as a missing record.
    return s.Step() ? QString::fromLatin1(Audit::RowDigest(s)) : QString();
}

// The user named by the record's latest entry in the trail; a baseline entry records the
// state found, not a change, so it names no author.
QString lastAuthor(ado::Connection& connection, qint64 recordId) {
    ado::Statement s(connection, QStringLiteral("SELECT 用户 FROM %1 WHERE 表名='训练表' AND "
                                                "记录号=? AND 操作<>'基线记录' "
                                                "ORDER BY id DESC LIMIT 1")
                                     .arg(Schema::TrailTable()));
    s.Bind(1, recordId);
    return s.Step() ? s.Text(0) : QString();
}

void insertSignature(ado::Connection& connection, qint64 recordId, const Access::User& reviewer,
                     const QString& digest) {
    ado::Statement s(connection,
                     QStringLiteral("INSERT INTO 复核签名表 (记录号, 复核人, 姓名, 时间, 含义, "
                                    "内容摘要) VALUES (?, ?, ?, ?, ?, ?)"));
    // 复核人 gets the account name and 姓名 the display name. The time is Clock::Now as text, and the
    // digest is the one Sign's checks compared.
    const QVariantList values = {
        recordId,         reviewer.name,
        reviewer.display, Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        kMeaning,         digest};
    s.Bind(values);
    s.Step();
}

int columnOf(const ado::Statement& s, const QString& name) {
    // Columns are found by name, so the list does not rest on the table's column order. A name
    // that is not there gives -1.
    for (int column = 0; column < s.ColumnCount(); ++column) {
        if (s.ColumnName(column) == name) {
            return column;
        }
    }
    return -1;
}
} // namespace

QString StateName(State state) {
    switch (state) {
    case State::Reviewed:
        return QStringLiteral("已复核");
    case State::ModifiedAfterReview:
        return QStringLiteral("复核后已修改");
    case State::Unreviewed:
        break;
    }
    // Unreviewed, and any value outside the enum, end here.
    return QStringLiteral("未复核");
}

std::vector<Listed> List(ado::Connection& connection) {
    const QHash<qint64, Signature> signatures = latestSignatures(connection);
    std::vector<Listed> list;
    ado::Statement s(connection, QStringLiteral("SELECT * FROM 训练表 ORDER BY id DESC"));
    const int day = columnOf(s, QStringLiteral("训练时间"));
    const int department = columnOf(s, QStringLiteral("部门"));
    const int sopNumber = columnOf(s, QStringLiteral("SOP编号"));
    const int course = columnOf(s, QStringLiteral("教育训练名称"));
    const int lecturer = columnOf(s, QStringLiteral("主讲人"));
    while (s.Step()) {
        Listed row;
        // Column 0 is id, first in the training table's fixed field order.
        row.id = s.Integer64(0);
        // The digest before any text: reading a value as text may change its reported type.
        const auto signature = signatures.constFind(row.id);
        // Rows without a signature keep Unreviewed and an empty reviewer and time, and their
        // digest is never computed.
        if (signature != signatures.cend()) {
            row.state = stateOf(QString::fromLatin1(Audit::RowDigest(s)), *signature);
            row.reviewer = signature->reviewer;
            row.signedAt = signature->time;
        }
        row.day = s.Text(day);
        row.department = s.Text(department);
        row.sopNumber = s.Text(sopNumber);
        row.course = s.Text(course);
        row.lecturer = s.Text(lecturer);
        list.push_back(std::move(row));
    }
    return list;
}

State StateOf(ado::Connection& connection, qint64 recordId) {
    const QString digest = currentDigest(connection, recordId);
    return digest.isEmpty() ? State::Unreviewed
                            : stateOf(digest, latestSignature(connection, recordId));
}

Outcome Sign(ado::Connection& connection, qint64 recordId, const Access::User& reviewer) {
    // The change is opened before anything is read or the table is created, so the checks and the
    // insert share it. The early returns below never reach Commit.
    Audit::Change change(connection, kMeaning);
    ensureTable(connection);
    const QString digest = currentDigest(connection, recordId);
    if (digest.isEmpty()) {
        return Outcome::Missing;
    }
    // Checked before the review state, so the last author is refused even for a record that is
    // already reviewed.
    if (lastAuthor(connection, recordId) == reviewer.name) {
        return Outcome::OwnChange;
    }
    // A record that was signed and then changed can be signed again by someone other than its last
    // author.
    if (stateOf(digest, latestSignature(connection, recordId)) == State::Reviewed) {
        return Outcome::AlreadyReviewed;
    }
    insertSignature(connection, recordId, reviewer, digest);
    // The trail entry names the signature table, and Commit follows only once the row is in.
    change.Inserted(kSignatures);
    change.Commit();
    return Outcome::Signed;
}

QString Text(Outcome outcome) {
    switch (outcome) {
    case Outcome::OwnChange:
        return QStringLiteral("不能复核自己最后修改的记录！");
    case Outcome::Missing:
        return QStringLiteral("该记录已不存在！");
    case Outcome::AlreadyReviewed:
        return QStringLiteral("该记录已复核，无需再次复核。");
    case Outcome::Signed:
        break;
    }
    // Signed needs no message, so its text is empty.
    return {};
}

} // namespace Reviews
