#pragma once

#include "platform/app/Access.h"

#include <QString>
#include <vector>

namespace ado {
class Connection;
}

// The second person's review of training records: each signature keeps the digest of the
// record as it was signed, so any later change of the record, by the program or by another
// tool, voids the review. Every call throws ado::Error when the file cannot be read or written.
namespace Reviews {

enum class State { Unreviewed, Reviewed, ModifiedAfterReview };

// 未复核, 已复核, 复核后已修改.
QString StateName(State state);

struct Listed {
    qint64 id = 0;
    QString day;
    QString department;
    QString sopNumber;
    QString course;
    QString lecturer;
    State state = State::Unreviewed;
    // The latest signature's reviewer (display name) and time; empty without one.
    QString reviewer;
    QString signedAt;
};

// Every training record with its review, newest first.
std::vector<Listed> List(ado::Connection& connection);

// The review of one record; Unreviewed as well for a record that does not exist.
State StateOf(ado::Connection& connection, qint64 recordId);

enum class Outcome { Signed, AlreadyReviewed, OwnChange, Missing };

// Signs the record as reviewed by the reviewer, with its trail entry, in one transaction.
// Refuses the record's last author and a record that no longer exists; a record already
// reviewed as it stands is left alone.
Outcome Sign(ado::Connection& connection, qint64 recordId, const Access::User& reviewer);

// What the reviewer is told of a record that was not signed; empty for a signed one.
QString Text(Outcome outcome);

} // namespace Reviews
