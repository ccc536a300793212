/*
 * Records the time of the latest key press, mouse press, mouse move or wheel event anywhere in the
 * application, through a filter on the application object. A half-minute timer compares that time
 * with the clock and emits Idle once kIdleMinutes have passed. The timer then stops, so the
 * periodic check does not emit again.
 */
#include "shell/IdleWatch.h"

#include "platform/clock/Clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {
constexpr int kCheckMs = 30 * 1000;

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}
} // namespace

IdleWatch::IdleWatch(QObject* parent)
    : QObject(parent), timer_(new QTimer(this)), lastInput_(Clock::Now()) {
    connect(timer_, &QTimer::timeout, this, &IdleWatch::Check);
    timer_->start(kCheckMs);
    QCoreApplication::instance()->installEventFilter(this);
}

IdleWatch::~IdleWatch() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void IdleWatch::Check() {
    if (lastInput_.secsTo(Clock::Now()) >= kIdleMinutes * 60) {
        timer_->stop();
        Q_EMIT Idle();
    }
}

bool IdleWatch::eventFilter(QObject* watched, QEvent* event) {
    if (isInput(event->type())) {
        lastInput_ = Clock::Now();
    }
    // Input is only noted, never consumed: the base filter's result lets every event go on to its
    // target.
    return QObject::eventFilter(watched, event);
}
