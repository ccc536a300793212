/*
 * Builds a search window over the training records table. Its bar holds an optional date range,
 * the column to search in, the keywords and a fuzzy or exact choice, above a list of matches and
 * their count. At construction the list headers and the column choices both come from the table's
 * fields, and later the list fills its cells by matching fields to those headers by name. A search
 * checks the input, shows a waiting notice over the list, builds the statement through SearchQuery
 * and fills the list with database errors ignored. Export hands the list to sSaveXLS, and resizing
 * keeps the list, status bar, notice and hint in place.
 */
#include "training/fSearch.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/app/Error.h"
#include "platform/app/Strings.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Permit.h"
#include "platform/ui/Twips.h"
#include "reports/sSaveXLS.h"
#include "store/ModuleDataBase.h"
#include "training/MListView.h"
#include "training/SearchList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>

namespace {
// Shared by the first placement and Form_Resize, so the list top stays the same after a resize.
constexpr int kListTopTwips = 1125;

// The captions leave gaps of spaces for the controls that sit on them: a font whose
// space is half a Chinese character keeps the gaps as wide as the controls.
QFont gapFont() {
    QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
    // The typewriter hint keeps a fallback font monospaced when the named family is not installed,
    // so the gaps keep their width.
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    return font;
}

ui::DatePicker* makeDatePicker(QWidget* parent, const char* name) {
    auto* picker = new ui::DatePicker(parent);
    QFont small = picker->font();
    // Small enough that a whole date fits the gap the check box caption leaves for it.
    small.setPointSizeF(7.5);
    picker->setFont(small);
    picker->setObjectName(QString::fromUtf8(name));
    return picker;
}

// The date column shows the day only; a text that is no date stays as it is.
QString dateCell(const ado::Field& field) {
    const QVariant& value = field.Value();
    // Both types are checked because the field may hold either; toDate drops the time part of a
    // date-time.
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    }
    return field.Text();
}
} // namespace

// popup_ may be null, in which case right clicks on the list do nothing.
fSearch::fSearch(QMenu* popup, QWidget* parent) : QWidget(parent), popup_(popup) {
    setObjectName(QStringLiteral("fSearch"));
    setWindowTitle(QStringLiteral("教育训练记录查询"));
    buildSearchBar();
    buildListArea();
    // Runs after both builders because it fills widgets they create.
    Form_Load();
}

void fSearch::buildSearchBar() {
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    ui::PlaceTwips(Frame1, 120, -15, 17880, 630);
    Check1 =
        new QCheckBox(QStringLiteral("训练时间在                和                 之间"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setFont(gapFont());
    // The caption spans 135 to 4995 twips, and the pickers at 1335 to 2685 and 3015 to 4365 sit
    // over its two gaps.
    ui::PlaceTwipsReadable(Check1, 135, 255, 4860, 180);
    DTPicker1 = makeDatePicker(Frame1, "DTPicker1");
    ui::PlaceTwipsFitting(DTPicker1, 1335, 195, 1350, 315);
    DTPicker2 = makeDatePicker(Frame1, "DTPicker2");
    ui::PlaceTwipsFitting(DTPicker2, 3015, 195, 1350, 315);
    L1 = ui::MakeLabel(Frame1, "L1", QStringLiteral("在                    里面找："));
    L1->setFont(gapFont());
    ui::PlaceTwipsReadable(L1, 5040, 255, 2700, 180);
    Combo1 = ui::MakeDropDownList(Frame1, "Combo1");
    // Combo1, at 5280 to 6990 twips, sits in the label's gap; the label runs from 5040 to 7740,
    // where Text1 begins.
    ui::PlaceTwips(Combo1, 5280, 195, 1710, 300);
    Text1 = ui::MakeTextBox(Frame1, "Text1");
    ui::PlaceTwips(Text1, 7740, 210, 2850, 270);
    Combo2 = ui::MakeDropDownList(Frame1, "Combo2");
    // The fuzzy entry comes first and is the default Form_Load picks; a search is fuzzy whenever
    // the shown text is not SearchQuery's exact-match entry.
    Combo2->addItems({QStringLiteral("模糊匹配"), SearchQuery::kExactMatch});
    ui::PlaceTwipsFitting(Combo2, 10665, 195, 1095, 300);
    Command1 = ui::MakeButton(Frame1, "Command1", QStringLiteral("查找"));
    ui::PlaceTwips(Command1, 11820, 165, 705, 330);
    ui::KeepInRow({Text1, Combo2, Command1}, ui::Twips(60));
    // The hint sits at the end of the bar, or on the next row when the window is too
    // narrow for it (placeHint).
    Label4 =
        ui::MakeLabel(this, "Label4", QStringLiteral("（模糊匹配时，多个关键词用空格隔开。）"));
    Label4->setStyleSheet(QStringLiteral("color: grey;"));
    ui::PlaceTwipsFitting(Label4, 12645, 240, 3420, 180);
    connect(Command1, &QPushButton::clicked, this, &fSearch::Command1_Click);
    // Pressing Enter in the keyword box runs the same search as the button.
    connect(Text1, &QLineEdit::returnPressed, this, &fSearch::Command1_Click);
}

void fSearch::buildListArea() {
    Label2 = ui::MakeLabel(this, "Label2", QStringLiteral("记录数："));
    ui::PlaceTwipsReadable(Label2, 120, 810, 720, 180);
    Label1 = ui::MakeLabel(this, "Label1", QStringLiteral("0条"));
    ui::PlaceTwipsReadable(Label1, 1035, 810, 270, 180);
    Command4 = ui::MakeButton(this, "Command4", QStringLiteral("自动调整列宽"));
    ui::PlaceTwips(Command4, 3075, 645, 1950, 420);
    Command2 = ui::MakeButton(this, "Command2", QStringLiteral("保存列表到EXCEL文件"));
    ui::Permit(Command2, Access::Duty::Export);
    ui::PlaceTwips(Command2, 5160, 645, 1950, 420);
    ListView1 = new SearchList(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ui::PlaceTwips(ListView1, 120, kListTopTwips, 7455, 3825);
    // The filter sits on the viewport because mouse presses on the rows reach the viewport, not
    // the list widget itself.
    ListView1->viewport()->installEventFilter(this);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    // Only a starting place; Form_Resize centres it over the list on every resize.
    ui::PlaceTwips(Picture1, 3975, 2340, 5925, 900);
    Label3 = ui::MakeLabel(Picture1, "Label3", QStringLiteral("查找中，请稍等..."));
    QFont notice(QStringLiteral("微软雅黑"));
    notice.setPointSizeF(15.75);
    Label3->setFont(notice);
    ui::PlaceTwips(Label3, 1785, 210, 2430, 420);
    Label3->adjustSize();
    // Hidden until a search shows it.
    Picture1->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(QStringLiteral("Quorvane软件"), StatusBar1));
    // The empty label takes the stretch, so it fills the rest of the bar and keeps the first label
    // at its natural width.
    StatusBar1->addWidget(new QLabel(QString(), StatusBar1), 1);
    StatusBar1->setFixedHeight(ui::Twips(300));

    connect(Command2, &QPushButton::clicked, this, &fSearch::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &fSearch::Command4_Click);
}

void fSearch::Form_Load() {
    Combo2->setCurrentIndex(0);
    // Both ends start at Clock's today, so an untouched range covers a single day.
    DTPicker1->setDate(Clock::Today());
    DTPicker2->setDate(Clock::Today());
    // Headers and column choices are loaded before the first choice is picked; that choice is the
    // all-columns entry.
    导入训练表所有字段();
    if (Combo1->count() > 0) {
        Combo1->setCurrentIndex(0);
    }
}

void fSearch::导入训练表所有字段() {
    // Clearing the headers first means a failed open leaves the list with no columns, and fillList
    // then returns without adding rows.
    ListView1->Model().SetHeaders({});
    Combo1->clear();
    // Added before the database is opened, so it is offered even when the open fails.
    Combo1->addItem(SearchQuery::kAllColumns);
    ado::Connection connection;
    if (!OpenDatabase(connection)) {
        return;
    }
    QStringList headers;
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("select * from 训练表"), connection, ado::adOpenKeyset,
                ado::adLockReadOnly);
        for (int i = 0; i < rs.Fields().Count(); ++i) {
            const QString name = rs.Fields()[i].Name();
            // The comparison ignores case; an id field is left out of the choices but still
            // becomes a list column.
            if (name.toLower() != u"id") {
                Combo1->addItem(name);
            }
            headers.push_back(name);
        }
    } catch (const ado::Error& error) {
        // Fields read before the error are still kept as headers.
        ReportDatabaseError(error);
    }
    ListView1->Model().SetHeaders(headers);
}

void fSearch::Command1_Click() {
    if (Text1->text().isEmpty()) {
        ui::Critical(QStringLiteral("请输入关键词!"), this);
        return;
    }
    // CommitTyped runs only when the range is in use; if the first picker fails, the second is not
    // tried and the search stops.
    if (Check1->isChecked() && !(DTPicker1->CommitTyped() && DTPicker2->CommitTyped())) {
        return;
    }
    Command1->setEnabled(false);
    Picture1->show();
    Picture1->raise();
    // The notice is painted now because the query runs on this thread and no events are handled
    // until it returns.
    Picture1->repaint();
    查询训练表(Combo1->currentText(), Text1->text());
    ShowCount();
    Picture1->hide();
    Command1->setEnabled(true);
}

void fSearch::查询训练表(const QString& column, const QString& keywordText) {
    const QString quoted = SqlQuote(keywordText);
    // An empty quoted text gets the same message as an empty box, and the list keeps its old rows
    // because the clear comes later.
    if (quoted.isEmpty()) {
        ui::Critical(QStringLiteral("请输入关键词!"), this);
        return;
    }
    // Cleared before the open, so a failed open leaves an empty list.
    ListView1->Model().Clear();
    ado::Connection connection;
    if (!OpenDatabase(connection)) {
        return;
    }
    const bool fuzzy = Combo2->currentText() != SearchQuery::kExactMatch;
    std::optional<DateRange> range;
    if (Check1->isChecked()) {
        range = DateRange{DTPicker1->date(), DTPicker2->date()};
    }
    // From here on the database's complaints are not shown: the list holds what was read.
    App::IgnoringErrors([&] {
        const QString sql = SearchQuery::Statement(connection, column, quoted, fuzzy, range);
        ado::Recordset rs;
        rs.Open(sql, connection, ado::adOpenKeyset, ado::adLockReadOnly);
        fillList(rs);
    });
}

void fSearch::fillList(ado::Recordset& rs) {
    SearchListModel& model = ListView1->Model();
    const QStringList& headers = model.Headers();
    // Columns are matched to fields by name once, not for every row.
    std::vector<int> positions;
    int dateColumn = -1;
    for (int column = 0; column < headers.size(); ++column) {
        int position = -1;
        for (int i = 0; i < rs.Fields().Count(); ++i) {
            // Matching ignores case; a header with no field of that name gets -1 and shows empty
            // cells.
            if (rs.Fields()[i].Name().compare(headers[column], Qt::CaseInsensitive) == 0) {
                position = i;
                break;
            }
        }
        positions.push_back(position);
        if (headers[column] == u"训练时间") {
            // Only this header is formatted by dateCell; if two headers had this name, the last
            // one would win.
            dateColumn = column;
        }
    }
    // With no headers, or a first header that has no matching field, nothing is added, and the
    // list stays empty from the earlier clear.
    if (positions.empty() || positions.front() < 0) {
        return;
    }
    model.BeginFill();
    App::IgnoringErrors([&] {
        QStringList cells;
        for (; !rs.Eof(); rs.MoveNext()) {
            cells.clear();
            // Cells follow header order, so every row gets one cell per header even when fields
            // are missing.
            for (int column = 0; column < static_cast<int>(positions.size()); ++column) {
                const int position = positions[static_cast<size_t>(column)];
                if (position < 0) {
                    cells.push_back(QString());
                } else if (column == dateColumn) {
                    cells.push_back(dateCell(rs.Fields()[position]));
                } else {
                    cells.push_back(rs.Fields()[position].Text());
                }
            }
            model.AppendRow(cells);
        }
    });
    model.EndFill();
}

void fSearch::ShowCount() {
    // For example, 25 listed rows show as 25 followed by the unit character.
    Label1->setText(QStringLiteral("%1条").arg(ListView1->ItemCount()));
    // Resized so that a longer count is not cut off at the label's earlier width.
    Label1->adjustSize();
}

void fSearch::Command2_Click() {
    // The exporter works on what is listed, so an empty list is turned away before the dialog
    // opens.
    if (ListView1->ItemCount() == 0) {
        ui::Critical(QStringLiteral("请先查询！"), this);
        return;
    }
    sSaveXLS exporter(*ListView1, this);
    const QString name = Vb::Trim(Text1->text());
    // When the chosen column is 参加人员 and the trimmed keyword is not blank, the keyword is put into
    // the exporter's Text3 before the dialog shows.
    if (Combo1->currentText() == u"参加人员" && !name.isEmpty()) {
        exporter.Text3->setText(name);
    }
    ui::ShowModal(exporter);
}

void fSearch::Command4_Click() {
    MListView::SetAllColumnWidths(*ListView1, MListView::LVSCW_AUTOSIZE_USEHEADER);
}

void fSearch::ListView1_MouseDown(QMouseEvent* event) {
    // Only a right press opens the menu, at the cursor's screen position.
    if (event->button() == Qt::RightButton && popup_ != nullptr) {
        popup_->popup(event->globalPosition().toPoint());
    }
}

bool fSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        ListView1_MouseDown(static_cast<QMouseEvent*>(event));
    }
    // The event is always passed on, so the list still handles the press itself.
    return QWidget::eventFilter(watched, event);
}

void fSearch::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void fSearch::Form_Resize() {
    // Skipped while minimized, when the window's size gives no usable layout.
    if (isMinimized()) {
        return;
    }
    StatusBar1->setGeometry(0, height() - StatusBar1->height(), width(), StatusBar1->height());
    const int top = ui::Twips(kListTopTwips);
    // The width leaves out 300 twips: 50 at the left and 250 to the right.
    const int listWidth = width() - ui::Twips(300);
    // Below the top at 1125 twips, the height is what remains after the status bar and another 600
    // twips; in a window too small for that, the value goes negative and the list keeps its last
    // geometry.
    const int listHeight = height() - StatusBar1->height() - top - ui::Twips(600);
    if (listWidth >= 0 && listHeight >= 0) {
        ListView1->setGeometry(ui::Twips(50), top, listWidth, listHeight);
    }
    // The hint is placed once the list is settled, and the notice is then centred on the list's
    // current geometry.
    placeHint();
    const QRect list = ListView1->geometry();
    Picture1->move(list.left() + (list.width() - Picture1->width()) / 2,
                   list.top() + (list.height() - Picture1->height()) / 2);
}

void fSearch::placeHint() {
    // The hint's spot in the bar is 120 twips right of the find button, centred on its height, and
    // mapped from the frame into window coordinates.
    const QPoint inBar = Frame1->mapTo(this, Command1->geometry().topRight()) +
                         QPoint(ui::Twips(120), (Command1->height() - Label4->height()) / 2);
    // If the hint would run past the right edge, it goes 180 twips right of the export button
    // instead, centred on that button's height.
    if (inBar.x() + Label4->width() <= width()) {
        Label4->move(inBar);
        return;
    }
    const QRect besideExport = Command2->geometry();
    Label4->move(besideExport.right() + ui::Twips(180),
                 besideExport.top() + (besideExport.height() - Label4->height()) / 2);
}
