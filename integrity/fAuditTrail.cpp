/*
 * Builds and runs the audit trail dialog. The constructor lays out the filters, a list backed by
 * TrailListModel, a detail box and buttons, then Form_Load fills the action list and runs a first
 * search. Each handler opens its own database connection. Command1 lists the entries that match
 * filter(), and selecting a row shows entryText for it. Command2 checks the hash chain and records
 * against the trail, and Command3 writes the listed entries and the head hash to a workbook with
 * the optional passwords, then enters the export in the trail.
 */
#include "integrity/fAuditTrail.h"

#include "integrity/TrailCheck.h"
#include "integrity/TrailListModel.h"
#include "integrity/TrailQuery.h"
#include "integrity/TrailText.h"
#include "integrity/TrailWorkbook.h"
#include "platform/ado/Connection.h"
#include "platform/app/App.h"
#include "platform/clock/Clock.h"
#include "platform/excel/Error.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Permit.h"
#include "reports/SaveTarget.h"
#include "store/AuditEvents.h"
#include "store/ModuleDataBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// The combo entry that means any action; filter() turns it into an empty action.
const QString kAllActions = QStringLiteral("[全部]");
// More than this many records are named by their count alone.
constexpr int kNamedRecords = 20;
// The longest password accepted by the two export password boxes.
constexpr int kPasswordLength = 15;
// A whole date beside the calendar arrow, in the wider Chinese fonts too.
constexpr int kDateWidth = 150;

QLineEdit* passwordBox(QWidget* parent, const char* name) {
    QLineEdit* box = ui::MakeTextBox(parent, name);
    box->setMaxLength(kPasswordLength);
    box->setEchoMode(QLineEdit::Password);
    box->setFixedWidth(120);
    return box;
}

// Changes, facts and reason are added only when non-empty; the version and hash line is always
// last, one part per line.
QString entryText(const Audit::Entry& entry) {
    QStringList parts;
    const QString changes = Audit::ChangesText(entry);
    if (!changes.isEmpty()) {
        parts.push_back(changes);
    }
    const QString detail = Audit::DetailText(entry);
    if (!detail.isEmpty()) {
        parts.push_back(detail);
    }
    if (!entry.reason.isEmpty()) {
        parts.push_back(QStringLiteral("原因：") + entry.reason);
    }
    parts.push_back(QStringLiteral("版本：") + entry.version + QStringLiteral("　哈希：") +
                    entry.hash);
    return parts.join(u'\n');
}
} // namespace

// The model is parented to the dialog and must exist before buildControls, which attaches it to
// the list.
fAuditTrail::fAuditTrail(QWidget* parent) : QDialog(parent), model_(new TrailListModel(this)) {
    setObjectName(QStringLiteral("fAuditTrail"));
    buildControls();
    Form_Load();
}

void fAuditTrail::buildControls() {
    ListView1 = new QTreeView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ui::ShowRows(*ListView1, model_);
    Text4 = new QPlainTextEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setReadOnly(true);
    Text4->setFixedHeight(120);
    Label1 = ui::MakeLabel(this, "Label1", QString());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFilters());
    layout->addWidget(ListView1, 1);
    layout->addWidget(Text4);
    layout->addWidget(buildButtons());

    // Command1 to Command4 exist only once buildFilters and buildButtons have run, so the signals
    // are connected after the layout is built.
    connect(Command1, &QPushButton::clicked, this, &fAuditTrail::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fAuditTrail::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &fAuditTrail::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &fAuditTrail::Command4_Click);
    connect(ListView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &fAuditTrail::ListView1_CurrentChanged);
    // The date range is editable only while 日期从 is ticked; Form_Load starts both pickers disabled.
    connect(Check1, &QCheckBox::toggled, DTPicker1, &QWidget::setEnabled);
    connect(Check1, &QCheckBox::toggled, DTPicker2, &QWidget::setEnabled);
}

QWidget* fAuditTrail::buildFilters() {
    auto* filters = new QWidget(this);
    Check1 = new QCheckBox(QStringLiteral("日期从"), filters);
    Check1->setObjectName(QStringLiteral("Check1"));
    DTPicker1 = new ui::DatePicker(filters);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2 = new ui::DatePicker(filters);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    for (ui::DatePicker* picker : {DTPicker1, DTPicker2}) {
        picker->setMinimumWidth(kDateWidth);
    }
    Text1 = ui::MakeTextBox(filters, "Text1");
    Text1->setFixedWidth(70);
    Text2 = ui::MakeTextBox(filters, "Text2");
    Text2->setFixedWidth(110);
    Combo1 = ui::MakeDropDownList(filters, "Combo1");
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Text3 = ui::MakeTextBox(filters, "Text3");
    Command1 = ui::MakeButton(filters, "Command1", QStringLiteral("查找"));
    Command1->setDefault(true);

    auto* row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Check1);
    row->addWidget(DTPicker1);
    row->addWidget(new QLabel(QStringLiteral("至"), filters));
    row->addWidget(DTPicker2);
    row->addWidget(new QLabel(QStringLiteral("记录号"), filters));
    row->addWidget(Text1);
    row->addWidget(new QLabel(QStringLiteral("用户"), filters));
    row->addWidget(Text2);
    row->addWidget(new QLabel(QStringLiteral("操作"), filters));
    row->addWidget(Combo1);
    row->addWidget(new QLabel(QStringLiteral("内容"), filters));
    row->addWidget(Text3, 1);
    row->addWidget(Command1);
    return filters;
}

QWidget* fAuditTrail::buildButtons() {
    auto* buttons = new QWidget(this);
    TextRPW = passwordBox(buttons, "TextRPW");
    TextWPW = passwordBox(buttons, "TextWPW");
    Command2 = ui::MakeButton(buttons, "Command2", QStringLiteral("校验"));
    Command3 = ui::MakeButton(buttons, "Command3", QStringLiteral("导出"));
    // ui::Permit ties the export button to the ExportTrail duty.
    ui::Permit(Command3, Access::Duty::ExportTrail);
    Command4 = ui::MakeButton(buttons, "Command4", QStringLiteral("关闭"));

    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Label1 is built in buildControls before buildButtons runs, and is placed here to show the
    // entry count.
    row->addWidget(Label1, 1);
    row->addWidget(new QLabel(QStringLiteral("导出的读密码："), buttons));
    row->addWidget(TextRPW);
    row->addWidget(new QLabel(QStringLiteral("读写密码："), buttons));
    row->addWidget(TextWPW);
    row->addSpacing(12);
    row->addWidget(Command2);
    row->addWidget(Command3);
    row->addWidget(Command4);
    return buttons;
}

void fAuditTrail::Form_Load() {
    setWindowTitle(QStringLiteral("审计追踪-") + App::Title());
    resize(1000, 640);
    // The range starts a month back from today up to today, but applies only once Check1 is
    // ticked.
    DTPicker1->setDate(Clock::Today().addMonths(-1));
    DTPicker2->setDate(Clock::Today());
    DTPicker1->setEnabled(false);
    DTPicker2->setEnabled(false);
    // The action list is filled first, then a search runs so the window opens with entries; the
    // columns are sized to fit once the rows are in.
    导入操作列表();
    Command1_Click();
    ListView1->header()->resizeSections(QHeaderView::ResizeToContents);
}

void fAuditTrail::导入操作列表() {
    Combo1->clear();
    Combo1->addItem(kAllActions);
    ado::Connection connection;
    if (!OpenDatabase(connection)) {
        return;
    }
    try {
        // The actions from the trail follow the [全部] entry; a failed open leaves [全部] alone.
        Combo1->addItems(Audit::Actions(connection));
    } catch (const ado::Error&) {
        // A file without a trail lists nothing.
    }
}

Audit::Filter fAuditTrail::filter() const {
    Audit::Filter filter;
    if (Check1->isChecked()) {
        filter.from = DTPicker1->date();
        filter.to = DTPicker2->date();
    }
    // The record filter is set only when the text is a whole number: 12 filters on record 12,
    // while abc or an empty box leaves it unset.
    bool numeric = false;
    const qint64 record = Text1->text().trimmed().toLongLong(&numeric);
    if (numeric) {
        filter.record = record;
    }
    filter.user = Text2->text().trimmed();
    filter.action = Combo1->currentText() == kAllActions ? QString() : Combo1->currentText();
    filter.text = Text3->text().trimmed();
    return filter;
}

void fAuditTrail::Command1_Click() {
    // With the date range on, both typed dates must commit first; if either CommitTyped returns
    // false, no search runs and the list stays as it was.
    if (Check1->isChecked() && !(DTPicker1->CommitTyped() && DTPicker2->CommitTyped())) {
        return;
    }
    std::vector<Audit::Entry> entries;
    ado::Connection connection;
    // A failed open or a file without a trail still sets the list to empty and the count to 0条.
    if (OpenDatabase(connection)) {
        try {
            entries = Audit::ListEntries(connection, filter());
        } catch (const ado::Error&) {
            // A file without a trail lists nothing.
        }
    }
    model_->SetEntries(std::move(entries));
    Label1->setText(QStringLiteral("%1条").arg(model_->rowCount()));
    // Cleared because the text of the previous selection no longer matches the new list.
    Text4->clear();
}

void fAuditTrail::ListView1_CurrentChanged() {
    const QModelIndex current = ListView1->currentIndex();
    if (!current.isValid()) {
        Text4->clear();
        return;
    }
    // The view's row number indexes the model's entries directly.
    Text4->setPlainText(entryText(model_->Entries()[static_cast<size_t>(current.row())]));
}

void fAuditTrail::Command2_Click() {
    ado::Connection connection;
    if (!OpenDatabase(connection)) {
        return;
    }
    try {
        const Audit::Verdict verdict = Audit::Verify(connection);
        // Without a trail there is nothing to check, so only that is reported.
        if (!verdict.hasTrail) {
            ui::Critical(QStringLiteral("数据库还没有审计追踪。"), this);
            return;
        }
        QStringList records;
        // Each record that disagrees with the trail is named as its table, " ID " and its id, e.g.
        // 训练表 ID 42.
        for (const Audit::Mismatch& mismatch : verdict.mismatched) {
            records.push_back(mismatch.table + QStringLiteral(" ID ") +
                              QString::number(mismatch.id));
        }
        报告校验结果(verdict.entries, verdict.firstBad, records);
    } catch (const ado::Error& error) {
        ReportDatabaseError(error);
    }
}

void fAuditTrail::报告校验结果(qint64 entries, std::optional<qint64> firstBad,
                               const QStringList& records) {
    // Reports success only when the chain is unbroken and no record disagrees; otherwise one
    // message can carry both problems.
    if (!firstBad && records.isEmpty()) {
        ui::Information(QStringLiteral("审计追踪完整，共 %1 条记录。").arg(entries), this);
        return;
    }
    QString text = QStringLiteral("审计追踪不完整！");
    if (firstBad) {
        text +=
            QStringLiteral("\r\n从第 %1 条起哈希链断开，该条及以后的内容不可信。").arg(*firstBad);
    }
    if (!records.isEmpty()) {
        text += QStringLiteral("\r\n与审计追踪不符的记录（在本程序之外被修改）：") +
                records.mid(0, kNamedRecords).join(QStringLiteral("、"));
        if (records.size() > kNamedRecords) {
            text += QStringLiteral("等共 %1 条").arg(records.size());
        }
    }
    ui::Critical(text, this);
}

void fAuditTrail::Command3_Click() {
    // Exports exactly what the list holds now, so an empty search result means nothing is
    // exported.
    if (model_->rowCount() == 0) {
        ui::Critical(QStringLiteral("没有可导出的审计记录！"), this);
        return;
    }
    ui::FileRequest request;
    request.kind = ui::FileRequest::Kind::Save;
    request.defaultExt = QStringLiteral("xls");
    request.filter = QStringLiteral("*.xls (*.xls)");
    const QString path = ui::ChooseFile(this, request);
    if (path.isEmpty()) {
        return;
    }
    ado::Connection connection;
    if (!OpenDatabase(connection)) {
        return;
    }
    try {
        // The head hash is read and the connection closed before the workbook is written. Any
        // App::Error from either step is shown, and the export is then not recorded.
        const QString head = Audit::HeadHash(connection);
        connection.Close();
        Audit::WriteTrailWorkbook(model_->Entries(), head, path,
                                  {TextRPW->text(), TextWPW->text()});
    } catch (const App::Error& error) {
        ui::Critical(error.Description(), this);
        return;
    }
    // The export is entered in the trail only after the workbook was written. The entry carries
    // the path, row count and whether each password was set, not the password texts.
    Audit::RecordExport(DatabasePath, {path, QStringLiteral("审计追踪"), model_->rowCount(),
                                       !TextRPW->text().isEmpty(), !TextWPW->text().isEmpty()});
    ui::Information(QStringLiteral("保存完成。文件大小：") +
                        SaveTarget::SizeInKb(QFileInfo(path).size()) + QStringLiteral("KB"),
                    this);
}

void fAuditTrail::Command4_Click() {
    // Close ends the dialog as rejected; none of the buttons accepts it.
    reject();
}
