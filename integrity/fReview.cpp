/*
 * Reads every record with its review state into records_ once, and shows only those matching the
 * combo box through ReviewListModel. Combo index 0 shows all records, and index i above 0 shows
 * kStates[i-1]. Signing needs a signed-in user and at least one selected row. It then opens a
 * connection, takes the password through fSignature and checks it with SignIn::Confirm, and calls
 * Reviews::Sign once per id. Records are read and filtered again before the outcomes are reported,
 * so the list already shows the new states when the message appears.
 */
#include "integrity/fReview.h"

#include "integrity/ReviewListModel.h"
#include "integrity/fSignature.h"
#include "platform/ado/Connection.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogStyle.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Permit.h"
#include "store/ModuleDataBase.h"
#include "store/SignIn.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>
#include <array>

namespace {
const QString kAll = QStringLiteral("全部");
const QString kMeaning = QStringLiteral("复核");
// Same order as the combo items after kAll: index 1 is Unreviewed, 2 Reviewed, 3
// ModifiedAfterReview; 显示记录 relies on this.
constexpr std::array kStates = {Reviews::State::Unreviewed, Reviews::State::Reviewed,
                                Reviews::State::ModifiedAfterReview};
// Pixel widths for the first nine columns, from left to right.
constexpr std::array kWidths = {60, 90, 90, 110, 220, 80, 100, 90, 150};

qsizetype countOf(const std::vector<Reviews::Outcome>& outcomes, Reviews::Outcome outcome) {
    return std::count(outcomes.begin(), outcomes.end(), outcome);
}

// The count signed, then each kind of record left unsigned.
QString summaryText(const std::vector<Reviews::Outcome>& outcomes) {
    QString text =
        QStringLiteral("已复核 %1 条记录。").arg(countOf(outcomes, Reviews::Outcome::Signed));
    const std::array<std::pair<Reviews::Outcome, QString>, 3> refusals = {{
        {Reviews::Outcome::OwnChange, QStringLiteral("其中 %1 条是您自己最后修改的，不能复核。")},
        {Reviews::Outcome::AlreadyReviewed, QStringLiteral("其中 %1 条此前已复核，无需再次复核。")},
        {Reviews::Outcome::Missing, QStringLiteral("其中 %1 条记录已不存在。")},
    }};
    // Only kinds with a nonzero count add a line: {Signed, Signed, OwnChange} gives the signed
    // count 2 and one OwnChange line with 1.
    for (const auto& [outcome, line] : refusals) {
        if (const qsizetype count = countOf(outcomes, outcome); count > 0) {
            text += QStringLiteral("\r\n") + line.arg(count);
        }
    }
    return text;
}
} // namespace

fReview::fReview(QWidget* parent)
    : QDialog(parent), Combo1(ui::MakeDropDownList(this, "Combo1")), ListView1(new QTreeView(this)),
      Label1(ui::MakeLabel(this, "Label1", {})),
      Command1(ui::MakeButton(this, "Command1", QStringLiteral("复核"))),
      Command2(ui::MakeButton(this, "Command2", QStringLiteral("关闭"))),
      model_(new ReviewListModel(this)) {
    setObjectName(QStringLiteral("fReview"));
    ui::MakeFixedDialog(*this, QStringLiteral("记录复核"), 1020, 560);
    ui::MakeLabel(this, "Label2", QStringLiteral("复核状态："))->setGeometry(12, 12, 80, 26);
    Combo1->setGeometry(92, 12, 160, 26);
    Label1->setGeometry(270, 12, 300, 26);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ui::ShowRows(*ListView1, model_);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setGeometry(12, 46, 996, 460);
    for (int column = 0; column < static_cast<int>(kWidths.size()); ++column) {
        ListView1->setColumnWidth(column, kWidths[static_cast<size_t>(column)]);
    }
    Command1->setGeometry(782, 518, 110, 28);
    Command2->setGeometry(898, 518, 110, 28);
    // The first addItem in Form_Load already fires this while records_ is still empty, which
    // briefly shows an empty list until Form_Load's own 显示记录.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &fReview::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &fReview::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fReview::Command2_Click);
    Form_Load();
}

void fReview::Form_Load() {
    Combo1->addItem(kAll);
    for (const Reviews::State state : kStates) {
        Combo1->addItem(Reviews::StateName(state));
    }
    允许复核();
    读取记录();
    显示记录();
}

// A signature needs a signer: without signing in, nobody can review.
void fReview::允许复核() {
    // Without a signed-in user the button is disabled and given a tooltip, and Permit is never
    // consulted.
    if (!Access::SignedIn()) {
        Command1->setEnabled(false);
        Command1->setToolTip(QStringLiteral("启用用户登录后才能复核记录"));
        return;
    }
    ui::Permit(Command1, Access::Duty::Review);
}

void fReview::读取记录() {
    // Cleared first, so a failed open or a database error leaves an empty list rather than the
    // previous one.
    records_.clear();
    ado::Connection connection;
    if (!OpenDatabase(connection)) {
        return;
    }
    try {
        records_ = Reviews::List(connection);
    } catch (const ado::Error& error) {
        ReportDatabaseError(error);
    }
}

void fReview::显示记录() {
    const int chosen = Combo1->currentIndex();
    std::vector<Reviews::Listed> shown;
    for (const Reviews::Listed& record : records_) {
        // A current index of -1 (no item) or 0 shows every record.
        if (chosen <= 0 || record.state == kStates[static_cast<size_t>(chosen - 1)]) {
            shown.push_back(record);
        }
    }
    // Counts the rows shown after filtering, not all of records_.
    Label1->setText(QString::number(shown.size()) + QStringLiteral("条"));
    model_->SetRows(std::move(shown));
}

std::vector<qint64> fReview::选中的记录() const {
    std::vector<qint64> ids;
    for (const QModelIndex& index : ListView1->selectionModel()->selectedRows()) {
        // Row numbers index model_->Rows(), the filtered rows set by 显示记录, not records_.
        ids.push_back(model_->Rows()[static_cast<size_t>(index.row())].id);
    }
    // Sorted, so records are signed in ascending id order whatever order they were selected in.
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool fReview::确认签名(ado::Connection& connection, const Access::User& signer) {
    fSignature signature(signer.display, kMeaning, this);
    // Cancelling the signature dialog returns false and shows no message.
    if (ui::ShowModal(signature) != QDialog::Accepted) {
        return false;
    }
    // The password is checked against signer.name, while the dialog showed signer.display.
    const SignIn::Attempt attempt = SignIn::Confirm(connection, signer.name, signature.Password());
    if (attempt.outcome != SignIn::Outcome::Accepted) {
        ui::Critical(SignIn::Text(attempt), this);
        return false;
    }
    return true;
}

std::vector<Reviews::Outcome> fReview::逐条复核(ado::Connection& connection,
                                                const std::vector<qint64>& ids,
                                                const Access::User& signer) {
    std::vector<Reviews::Outcome> outcomes;
    for (const qint64 id : ids) {
        // One outcome per id, in the same order as ids.
        outcomes.push_back(Reviews::Sign(connection, id, signer));
    }
    return outcomes;
}

void fReview::Combo1_Click() {
    显示记录();
}

void fReview::Command1_Click() {
    const std::optional<Access::User>& signer = Access::SignedIn();
    if (!signer) {
        // Returns silently; the button is already disabled when nobody is signed in.
        return;
    }
    const std::vector<qint64> ids = 选中的记录();
    if (ids.empty()) {
        ui::Critical(QStringLiteral("请先选择要复核的记录！"), this);
        return;
    }
    ado::Connection connection;
    if (!OpenDatabase(connection)) {
        return;
    }
    // When a database error is reported, outcomes stays empty, so 报告结果 shows nothing afterwards.
    std::vector<Reviews::Outcome> outcomes;
    try {
        if (!确认签名(connection, *signer)) {
            return;
        }
        outcomes = 逐条复核(connection, ids, *signer);
    } catch (const ado::Error& error) {
        ReportDatabaseError(error);
    }
    // Reached after signing or after an error, but not after the signature is cancelled.
    读取记录();
    显示记录();
    报告结果(outcomes);
}

// One record left unsigned is told why; otherwise the counts.
void fReview::报告结果(const std::vector<Reviews::Outcome>& outcomes) {
    // A single refusal gets its own text: AlreadyReviewed with the information icon, any other
    // refusal with the critical icon; no outcomes at all show nothing.
    if (outcomes.size() == 1 && outcomes.front() != Reviews::Outcome::Signed) {
        const bool refused = outcomes.front() != Reviews::Outcome::AlreadyReviewed;
        ui::MsgBox(Reviews::Text(outcomes.front()),
                   refused ? ui::Icon::Critical : ui::Icon::Information, ui::Buttons::Ok, this);
    } else if (!outcomes.empty()) {
        ui::Information(summaryText(outcomes), this);
    }
}

void fReview::Command2_Click() {
    close();
}
