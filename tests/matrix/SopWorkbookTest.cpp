/*
 * Checks that importing an SOP list from an Excel sheet matches SOP numbers whatever their letter
 * case, accented letters included. A matched entry takes the row's spelling and values. Rows of
 * one file that repeat a number also update the entry added earlier in the same import.
 */
#include "matrix/SopWorkbook.h"

#include "helpers/PrintQt.h"
#include "helpers/TestFolder.h"
#include "matrix/MatrixStore.h"
#include "platform/ado/Connection.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "store/ModuleDataBase.h"

#include <gtest/gtest.h>

namespace {
// Puts each list into its own row from row 1 on, with cells in columns A, B, C, and so on, and
// saves the workbook in the Excel 97-2003 format.
void writeList(const QString& path, const std::vector<QStringList>& rows) {
    excel::Application application;
    excel::Workbook& book = application.Workbooks().Add();
    excel::Worksheet& sheet = book.Worksheets().Item(1);
    int row = 1;
    for (const QStringList& cells : rows) {
        for (int column = 0; column < cells.size(); ++column) {
            sheet.Range(QChar(u'A' + column) + QString::number(row)).SetValue(cells[column]);
        }
        ++row;
    }
    book.SaveAs(path, excel::xlExcel8, {}, {}, excel::xlNoChange);
    book.Close();
}

// The sheet is the source: an entry it names again takes its spelling and its values.
TEST(SopWorkbook, ANumberGivenAgainInAnyLetterCaseUpdatesTheEntryItNames) {
    TestFolder folder;
    folder.WithDatabase();
    ado::Connection connection;
    ASSERT_TRUE(OpenDatabase(connection));
    ASSERT_TRUE(MatrixStore::SaveSop(connection, {0, "SOP-É1", "清洁", "1", {}, {}}));
    const QString path = folder.File("sops.xls");
    writeList(path, {{"SOP编号", "SOP名称", "现行版次"},
                     {"sop-é1", "清洁规程", "2"},
                     {"QC-7", "取样", "1"},
                     {"qc-7", "取样规程", "2"}});

    // "sop-é1" matches the stored "SOP-É1", which counts as one change; "QC-7" is new, which
    // counts as one addition; "qc-7" matches the row just added, which counts as a second change.
    // The stored numbers end up in lower case.
    const SopWorkbook::Result result = SopWorkbook::Import(connection, path);
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.changed, 2);
    EXPECT_EQ(result.skipped, 0);
    QStringList entries;
    for (const Matrix::Sop& sop : MatrixStore::Sops(connection)) {
        entries << sop.number + ' ' + sop.name + ' ' + sop.revision;
    }
    entries.sort();
    EXPECT_EQ(entries, QStringList({"qc-7 取样规程 2", "sop-é1 清洁规程 2"}));
}
} // namespace
