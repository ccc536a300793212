#pragma once

#include <QDateTime>
#include <QObject>

class QTimer;

// Notices a quarter of an hour without a key or a click anywhere in the program, so that a
// signed-in desk left alone does not stay open to the next person.
class IdleWatch : public QObject {
    Q_OBJECT

public:
    static constexpr int kIdleMinutes = 15;

    explicit IdleWatch(QObject* parent = nullptr);
    ~IdleWatch() override;

    // Runs every half minute; tests call it after moving the clock.
    void Check();

Q_SIGNALS:
    void Idle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer* timer_;
    QDateTime lastInput_;
};
