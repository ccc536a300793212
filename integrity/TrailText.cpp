/*
 * Turns audit trail entries into readable text. changes is a JSON array of objects with keys f, o
 * and n, giving one line per field. detail is a JSON object of facts, listed under their Chinese
 * names and joined with "；". entry.time is parsed as ISO text with milliseconds and shown in the
 * fixed zone given by entry.offset, with that offset text appended.
 */
#include "integrity/TrailText.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace Audit {
namespace {
const QString kEmpty = QStringLiteral("（空）");

// Null or missing values show as （空）, booleans as 是 or 否, and numbers with up to 15 significant
// digits, so 3 prints as 3 and 0.1 as 0.1.
QString valueText(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined()) {
        return kEmpty;
    }
    if (value.isBool()) {
        return value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    }
    if (value.isDouble()) {
        return QString::number(value.toDouble(), 'g', 15);
    }
    return value.toString();
}

// Expects text such as +08:00: sign first, hours at positions 1–2 and minutes at 4–5, e.g. -05:30
// gives -(5·3600 + 30·60) = -19800. Digits that do not parse count as 0.
int offsetSeconds(const QString& offset) {
    const int sign = offset.startsWith(u'-') ? -1 : 1;
    return sign * (offset.mid(1, 2).toInt() * 3600 + offset.mid(4, 2).toInt() * 60);
}

// The facts' names as the reader knows them.
QString factName(const QString& key) {
    static const QHash<QString, QString> names = {{"file", QStringLiteral("文件")},
                                                  {"layout", QStringLiteral("表格类型")},
                                                  {"rows", QStringLiteral("行数")},
                                                  {"open_password", QStringLiteral("读密码")},
                                                  {"modify_password", QStringLiteral("读写密码")},
                                                  {"source", QStringLiteral("来源")},
                                                  {"added", QStringLiteral("添加")},
                                                  {"extended", QStringLiteral("补充")},
                                                  {"skipped", QStringLiteral("跳过")},
                                                  {"records", QStringLiteral("记录数")},
                                                  {"kept", QStringLiteral("恢复前的数据库")},
                                                  {"old", QStringLiteral("原值")},
                                                  {"new", QStringLiteral("新值")}};
    // A key not in the table is shown under its own name.
    return names.value(key, key);
}
} // namespace

QString LocalTimeText(const Entry& entry) {
    const QDateTime utc = QDateTime::fromString(entry.time, Qt::ISODateWithMs);
    const QDateTime local = utc.toTimeZone(QTimeZone(offsetSeconds(entry.offset)));
    return local.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ")) + entry.offset;
}

QString ChangesText(const Entry& entry) {
    QStringList lines;
    // Text that is not a JSON array gives no lines and an empty result.
    for (const QJsonValue& change : QJsonDocument::fromJson(entry.changes.toUtf8()).array()) {
        const QJsonObject field = change.toObject();
        lines.push_back(field.value("f").toString() + QStringLiteral("：") +
                        valueText(field.value("o")) + QStringLiteral(" → ") +
                        valueText(field.value("n")));
    }
    return lines.join(u'\n');
}

QString DetailText(const Entry& entry) {
    const QJsonObject detail = QJsonDocument::fromJson(entry.detail.toUtf8()).object();
    QStringList facts;
    // QJsonObject iterates in key order, so the facts appear sorted by their JSON key, not by the
    // name shown.
    for (auto it = detail.begin(); it != detail.end(); ++it) {
        facts.push_back(factName(it.key()) + QStringLiteral("：") + valueText(it.value()));
    }
    return facts.join(QStringLiteral("；"));
}

QString WhoText(const Entry& entry) {
    // Prefers the user name and falls back to the account; the host is added as who@host only when
    // it is known.
    const QString who = entry.user.isEmpty() ? entry.account : entry.user;
    return entry.host.isEmpty() ? who : who + u'@' + entry.host;
}

} // namespace Audit
