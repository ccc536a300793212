/*
 * Declares a flat Qt table model whose rows are replaced only as a whole, through SetRows.
 */
#pragma once

#include "store/Reviews.h"

#include <QAbstractTableModel>
#include <vector>

// The records of the review window, one row each, in the order given.
class ReviewListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<Reviews::Listed> rows);
    // Gives read access to the rows in display order, so a row number from the view picks out its
    // record directly.
    const std::vector<Reviews::Listed>& Rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<Reviews::Listed> rows_;
};
