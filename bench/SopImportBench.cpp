/*
 * Times importing an SOP master list. writeList builds one .xls workbook through the excel
 * wrapper, with a heading row and one row per SOP. RunSopImport imports that same file into a
 * fresh copy of the database for each repeat. It reports the median time and the added count from
 * the last import.
 */
#include "bench/SopImportBench.h"

#include "bench/BenchOutput.h"
#include "matrix/SopWorkbook.h"
#include "platform/ado/Connection.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "store/ModuleDataBase.h"

#include <QFile>
#include <QTemporaryDir>

namespace Bench {
namespace {
void writeList(const QString& path, int sops) {
    excel::Application application;
    excel::Workbook& book = application.Workbooks().Add();
    excel::Worksheet& sheet = book.Worksheets().Item(1);
    const QStringList heading = {QStringLiteral("SOP编号"), QStringLiteral("SOP名称"),
                                 QStringLiteral("现行版次"), QStringLiteral("生效日期"),
                                 QStringLiteral("复训周期")};
    // Row 1 is the heading and rows 2 to sops+1 are SOPs, so row r holds number r-1 padded to five
    // digits, e.g. row 2 gives SOP-00001 and 规程1; every SOP row has the same version, date and
    // cycle.
    for (int row = 1; row <= sops + 1; ++row) {
        const QStringList cells =
            row == 1 ? heading
                     : QStringList{QStringLiteral("SOP-%1").arg(row - 1, 5, 10, QChar(u'0')),
                                   QStringLiteral("规程%1").arg(row - 1), QStringLiteral("02"),
                                   QStringLiteral("2026-01-15"), QStringLiteral("12")};
        for (int column = 0; column < cells.size(); ++column) {
            // Column letters are 'A' plus the index, which gives A to E for the five cells.
            sheet.Range(QChar(u'A' + column) + QString::number(row)).SetValue(cells[column]);
        }
    }
    // Saved in the xlExcel8 format, which matches the .xls name.
    book.SaveAs(path, excel::xlExcel8, {}, {}, excel::xlNoChange);
    book.Close();
}
} // namespace

QJsonObject RunSopImport(const QString& db, int sops, int repeat) {
    const QTemporaryDir scratch;
    const QString list = scratch.filePath(QStringLiteral("sops.xls"));
    writeList(list, sops);
    std::vector<double> times;
    int added = 0;
    for (int i = 0; i < repeat; ++i) {
        // Each repeat imports into its own new copy, data0.db, data1.db and so on, so every row in
        // the list is new each time.
        const QString copy = scratch.filePath(QStringLiteral("data%1.db").arg(i));
        QFile::copy(db, copy);
        ado::Connection connection;
        connection.Open(ConnectionString(copy, QString::fromLatin1(kDefaultDatabasePassword)));
        times.push_back(TimeMs([&] { added = SopWorkbook::Import(connection, list).added; }));
    }
    return QJsonObject{{"op", "import-sops"},
                       {"ms", Median(times)},
                       {"sops", sops},
                       {"added", added},
                       {"repeat", repeat}};
}

} // namespace Bench
