// Switching signing in on in the settings, and the accounts window behind it.
#include "helpers/DbHelpers.h"
#include "helpers/IndependentReaders.h"
#include "helpers/ModalDriver.h"
#include "helpers/QvTest.h"
#include "helpers/TestFolder.h"
#include "helpers/TrailEntries.h"
#include "integrity/TrailWorkbook.h"
#include "platform/ado/Connection.h"
#include "platform/settings/Settings.h"
#include "shell/fOption.h"
#include "shell/fUserEdit.h"
#include "shell/fUsers.h"
#include "store/Accounts.h"
#include "store/ModuleDataBase.h"
#include "store/SignIn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
using Access::Role;
using ui::Icon;

const QString kPassword = "正确的密码123";
const QString kNewPassword = "另一个密码456";

void fill(fUserEdit& form, const QString& name, const QString& display, const QString& password,
          const QString& repeated) {
    form.Text1->setText(name);
    form.Text2->setText(display);
    form.Text3->setText(password);
    form.Text4->setText(repeated);
}

QStringList listed(fUsers& window) {
    QStringList rows;
    for (int i = 0; i < window.ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = window.ListView1->topLevelItem(i);
        rows.push_back(item->text(0) + ' ' + item->text(1) + ' ' + item->text(2) + ' ' +
                       item->text(3));
    }
    return rows;
}

class AccountWindowsTest : public QvTest {
protected:
    void SetUp() override { folder.WithDatabase(); }

    bool loginEnabled() { return Accounts::LoginEnabled(DatabasePath); }

    void switchOn() {
        fOption window;
        WhenModalShows([](QWidget* modal) {
            auto& form = dynamic_cast<fUserEdit&>(*modal);
            EXPECT_FALSE(form.Combo1->isEnabled());
            fill(form, "admin", "王管理", kPassword, kPassword);
            form.Command1->click();
        });
        window.Check2->click();
        window.Command1->click();
    }

    void select(fUsers& window, int row) {
        window.ListView1->setCurrentItem(window.ListView1->topLevelItem(row));
    }

    TestFolder folder;
};

TEST_F(AccountWindowsTest, SwitchingOnAsksForTheFirstAdministratorWhoIsThenSignedIn) {
    {
        fOption window;
        EXPECT_FALSE(window.Check2->isChecked());
        EXPECT_FALSE(window.Command3->isEnabled());
        WhenModalShows([](QWidget* modal) {
            auto& form = dynamic_cast<fUserEdit&>(*modal);
            // The repeated password differs by one trailing character, so the editor refuses with
            // the mismatch message, and Command2 then cancels the editor without creating an
            // account.
            fill(form, "admin", "王管理", kPassword, kPassword + "4");
            ScriptedMessages::Instance().Expect(Icon::Critical, "两次输入的密码不一致！");
            form.Command1->click();
            form.Command2->click();
        });
        window.Check2->click();
        EXPECT_FALSE(window.Check2->isChecked()) << "cancelled, the option stays off";
        // Command1 confirms the settings window while the option is still off, so the check at the
        // next step expects sign-in to remain disabled.
        window.Command1->click();
    }
    EXPECT_FALSE(loginEnabled());
    switchOn();
    EXPECT_TRUE(loginEnabled());
    ASSERT_TRUE(Access::SignedIn());
    EXPECT_EQ(Access::SignedIn()->role, Role::Administrator);
    // A fresh settings window reads the stored state, so both the checked option and the now
    // enabled Command3 show that the switch was kept.
    fOption again;
    EXPECT_TRUE(again.Check2->isChecked());
    EXPECT_TRUE(again.Command3->isEnabled());
}

// Builds on switchOn, so row 0 is the administrator created there and the window is used by a
// signed-in administrator.
TEST_F(AccountWindowsTest, TheAccountsWindowAddsChangesAndResetsButKeepsOneAdministrator) {
    switchOn();
    fUsers window;
    WhenModalShows([](QWidget* modal) {
        auto& form = dynamic_cast<fUserEdit&>(*modal);
        fill(form, "lu", "陆一", kPassword, kPassword);
        form.Combo1->setCurrentText("录入员");
        form.Command1->click();
    });
    // Command1 adds an account through the editor. The list then holds the administrator and the
    // new clerk, both active, in that order.
    window.Command1->click();
    EXPECT_EQ(listed(window), QStringList({"admin 王管理 管理员 启用", "lu 陆一 录入员 启用"}));

    // Row 0 is the only active administrator. The editor shows the name as read-only and hides the
    // password field. Changing its role would leave no active administrator, so saving is refused
    // and the editor is cancelled.
    select(window, 0);
    WhenModalShows([](QWidget* modal) {
        auto& form = dynamic_cast<fUserEdit&>(*modal);
        EXPECT_TRUE(form.Text1->isReadOnly());
        EXPECT_FALSE(form.Text3->isVisible());
        form.Combo1->setCurrentText("审核员");
        ScriptedMessages::Instance().Expect(Icon::Critical, "至少要保留一个启用的管理员！");
        form.Command1->click();
        form.Command2->click();
    });
    window.Command2->click();

    // Clearing Check1 saves the clerk as inactive, and the list's fourth column changes to the
    // inactive status at once.
    select(window, 1);
    WhenModalShows([](QWidget* modal) {
        auto& form = dynamic_cast<fUserEdit&>(*modal);
        form.Check1->setChecked(false);
        form.Command1->click();
    });
    window.Command2->click();
    EXPECT_EQ(listed(window).at(1), "lu 陆一 录入员 停用");

    // Command3 opens the same editor in password-reset mode, where the display name is hidden. The
    // current name is passed back with an empty display name, and only the two password fields
    // matter.
    select(window, 0);
    WhenModalShows([](QWidget* modal) {
        auto& form = dynamic_cast<fUserEdit&>(*modal);
        EXPECT_FALSE(form.Text2->isVisible());
        fill(form, form.Text1->text(), {}, kNewPassword, kNewPassword);
        ScriptedMessages::Instance().Expect(Icon::Information, "密码已重设！");
        form.Command1->click();
    });
    window.Command3->click();
    // A separate connection confirms that the new password reached the database file, not just the
    // window's own state.
    ado::Connection connection;
    ASSERT_TRUE(OpenDatabase(connection));
    EXPECT_EQ(SignIn::Confirm(connection, "admin", kNewPassword).outcome,
              SignIn::Outcome::Accepted);
}

// Collects every place text can persist or be shown: settings files, the trail's free-text fields,
// the exported workbook's cells as read back by an independent reader, and every scripted message.
// It then asserts that neither password, the stored hash nor its last two dollar-separated fields
// appear anywhere.
TEST_F(AccountWindowsTest, NoPasswordOrHashIsKeptInTheSettingsTheTrailItsExportOrAMessage) {
    switchOn();
    {
        fUsers window;
        select(window, 0);
        WhenModalShows([](QWidget* modal) {
            auto& form = dynamic_cast<fUserEdit&>(*modal);
            fill(form, form.Text1->text(), {}, kNewPassword, kNewPassword);
            ScriptedMessages::Instance().Expect(Icon::Information, "密码已重设！");
            form.Command1->click();
        });
        window.Command3->click();
    }
    // Only one account exists, so the first row of the password table is the administrator's
    // current hash.
    const QString hash = TestDb::Column("select 密码散列 from 用户密码表", "密码散列").first();
    const QStringList secrets = {kPassword, kNewPassword, hash, hash.section('$', -1),
                                 hash.section('$', -2, -2)};

    QString kept;
    QDirIterator settings(Settings::Folder(), QDir::Files, QDirIterator::Subdirectories);
    while (settings.hasNext()) {
        QFile file(settings.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        kept += QString::fromUtf8(file.readAll());
    }
    const std::vector<Audit::Entry> entries = TrailEntries::All();
    for (const Audit::Entry& entry : entries) {
        kept += entry.changes + entry.detail + entry.reason;
    }
    const QString workbook = folder.File("trail.xls");
    // The last entry's hash is passed as the chain head; entries is non-empty because switching
    // sign-in on and resetting the password both write trail entries.
    Audit::WriteTrailWorkbook(entries, entries.back().hash, workbook);
    for (const independent::SheetTexts& sheet : independent::Texts(workbook)) {
        kept += QStringList(sheet.cells.values()).join('\n');
    }
    for (const ScriptedMessages::Message& message : ScriptedMessages::Instance().Shown()) {
        kept += message.text;
    }
    for (const QString& secret : secrets) {
        EXPECT_FALSE(kept.contains(secret)) << secret.toStdString();
    }
    // Proves the collected text really includes the trail: the reset entry's wording must be
    // found, so an empty haystack cannot pass.
    EXPECT_TRUE(kept.contains("重设密码"));
}
} // namespace
