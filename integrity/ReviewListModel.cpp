/*
 * Table model for the review window. SetRows replaces the whole list inside a model reset. data
 * reads each cell from rows_ by row and column through cellText for text and stateColour for
 * colour. The grid is flat: a valid parent has no rows or columns.
 */
#include "integrity/ReviewListModel.h"

#include <QColor>

namespace {
// The order must match kHeadings; any column past Reviewer falls to the default branch and shows
// signedAt.
enum Column { Id, Day, Department, SopNumber, Course, Lecturer, State, Reviewer, SignedAt };

const QStringList kHeadings = {
    QStringLiteral("编号"),     QStringLiteral("训练时间"),     QStringLiteral("部门"),
    QStringLiteral("SOP编号"),  QStringLiteral("教育训练名称"), QStringLiteral("主讲人"),
    QStringLiteral("复核状态"), QStringLiteral("复核人"),       QStringLiteral("复核时间")};

QString cellText(const Reviews::Listed& row, int column) {
    switch (column) {
    case Id:
        return QString::number(row.id);
    case Day:
        // Only the first ten characters are shown, e.g. a day text of 2026-01-15 09:30 shows as
        // 2026-01-15.
        return row.day.left(10);
    case Department:
        return row.department;
    case SopNumber:
        return row.sopNumber;
    case Course:
        return row.course;
    case Lecturer:
        return row.lecturer;
    case State:
        return Reviews::StateName(row.state);
    case Reviewer:
        return row.reviewer;
    default:
        return row.signedAt;
    }
}

// A review voided by a later change stands out from the rest.
QVariant stateColour(const Reviews::Listed& row, int column) {
    if (column != State || row.state != Reviews::State::ModifiedAfterReview) {
        return {};
    }
    // Dark red only in the state column of a ModifiedAfterReview row; the empty QVariant elsewhere
    // leaves the view's default colour.
    return QColor(0xc0, 0, 0);
}
} // namespace

void ReviewListModel::SetRows(std::vector<Reviews::Listed> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ReviewListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReviewListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kHeadings.size());
}

QVariant ReviewListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const Reviews::Listed& row = rows_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        return cellText(row, index.column());
    }
    if (role == Qt::ForegroundRole) {
        return stateColour(row, index.column());
    }
    return {};
}

QVariant ReviewListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return {};
    }
    // value gives an empty string for a section outside the nine headings.
    return kHeadings.value(section);
}
