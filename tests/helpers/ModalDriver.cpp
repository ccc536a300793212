/*
 * Hands the next visible modal widget to a callback by polling through the event loop: a
 * zero-delay timer starts the poll, which then retries every 10 ms for up to 300 more tries.
 * ModalOpenedBy arms the poll before triggering the command, so the timer fires while the command
 * waits on its modal window.
 */
#include "helpers/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
void poll(std::function<void(QWidget*)> act, int attemptsLeft) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible()) {
        // QPointer goes null if the action deleted the window, so the check below never reads a
        // freed widget.
        const QPointer<QWidget> shown(modal);
        act(modal);
        // A window the action left open (a failed assertion inside it, most often) would
        // keep the test waiting for ever.
        if (shown != nullptr && shown->isVisible()) {
            ADD_FAILURE() << "the modal window " << shown->objectName().toStdString()
                          << " was still open after its action";
            shown->close();
        }
        return;
    }
    if (attemptsLeft == 0) {
        ADD_FAILURE() << "no modal window showed";
        return;
    }
    QTimer::singleShot(10, [act = std::move(act), attemptsLeft] { poll(act, attemptsLeft - 1); });
}
} // namespace

void WhenModalShows(std::function<void(QWidget* modal)> act) {
    QTimer::singleShot(0, [act = std::move(act)] { poll(act, 300); });
}

QString ModalOpenedBy(QAction& command) {
    QString shown;
    WhenModalShows([&shown](QWidget* modal) {
        shown = modal->objectName();
        modal->close();
    });
    command.trigger();
    return shown;
}
