/*
 * Runs the gtest suite under an offscreen Qt application with scripted message and recording shell
 * services, a temporary settings folder, Chinese (China) as the default locale and all network
 * traffic sent to a refusing proxy. A listener appended after InitGoogleTest clears the program's
 * globals before each test, and after each one checks the scripted messages and the wait cursor,
 * then resets the shell, clock, sign-in and settings.
 */
#include "helpers/LocalHttpServer.h"
#include "helpers/RecordingShell.h"
#include "helpers/ScriptedMessages.h"
#include "platform/app/Access.h"
#include "platform/app/App.h"
#include "platform/app/CompanyName.h"
#include "platform/clock/Clock.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "store/ModuleDataBase.h"
#include "support/SystemInfo.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QNetworkProxy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Nothing one test scripted, fixed or saved leaks into the next.
class ResetBetweenTests : public testing::EmptyTestEventListener {
public:
    explicit ResetBetweenTests(QString settingsFolder)
        : settingsFolder_(std::move(settingsFolder)) {}

private:
    // The program's globals start every test as the program starts: nothing set yet.
    void OnTestStart(const testing::TestInfo&) override {
        DatabasePath.clear();
        CompanyName = DefaultCompanyName();
        SystemBits.clear();
        SystemDescription.clear();
        App::SetPath({});
    }

    void OnTestEnd(const testing::TestInfo&) override {
        ScriptedMessages::Instance().VerifyAndReset();
        failOnWaitCursorLeft();
        RecordingShell::Instance().Reset();
        Clock::SetFixedNow({});
        Access::SignOut();
        // The settings folder is emptied and set again, so the next test begins with no saved
        // settings.
        QDir(settingsFolder_).removeRecursively();
        Settings::SetFolder(settingsFolder_);
    }
    static void failOnWaitCursorLeft() {
        if (QApplication::overrideCursor() == nullptr) {
            return;
        }
        ADD_FAILURE() << "the wait cursor was left on";
        // Override cursors stack, so each pushed one is popped; otherwise the next test would
        // start under the wait cursor.
        while (QApplication::overrideCursor() != nullptr) {
            QApplication::restoreOverrideCursor();
        }
    }

    QString settingsFolder_;
};
} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, because the platform plugin is chosen at construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QLocale::setDefault(
        QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
    ui::SetMessageService(&ScriptedMessages::Instance());
    Shell::SetShellService(&RecordingShell::Instance());
    // Lives until RUN_ALL_TESTS returns, so the path the listener keeps stays valid for every
    // test.
    const QTemporaryDir settings;
    Settings::SetFolder(settings.path());
    // Any request that is not for 127.0.0.1 goes to a proxy that refuses it: no test
    // reaches beyond this machine.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), RefusingPort()));
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests(settings.path()));
    return RUN_ALL_TESTS();
}
