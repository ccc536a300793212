/*
 * Serves as the message service in tests: each expected message is queued with its icon, its exact
 * text or anchored pattern, and its answer, and each shown message takes the oldest expectation in
 * order and checks against it. VerifyAndReset fails the test for every expectation never used and
 * empties both lists.
 */
#include "helpers/ScriptedMessages.h"

#include <QApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

ScriptedMessages& ScriptedMessages::Instance() {
    static ScriptedMessages instance;
    return instance;
}

void ScriptedMessages::Expect(ui::Icon icon, const QString& text, ui::Answer answer) {
    expected_.push_back({icon, text, answer});
}

void ScriptedMessages::ExpectMatching(ui::Icon icon, const QString& pattern, ui::Answer answer) {
    expected_.push_back({icon, pattern, answer, true});
}

void ScriptedMessages::VerifyAndReset() {
    for (const Expected& missing : expected_) {
        ADD_FAILURE() << "expected message not shown: " << missing.text.toStdString();
    }
    expected_.clear();
    shown_.clear();
}

ui::Answer ScriptedMessages::Show(QWidget*, const QString& text, ui::Icon icon,
                                  ui::Buttons buttons) {
    shown_.push_back({icon, text});
    // The user reads a message with the normal cursor, never the wait cursor of the work.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr)
        << "message under the wait cursor: " << text.toStdString();
    // An unscripted message still returns an answer: No for a Yes/No question, Ok for anything
    // else.
    const ui::Answer fallback = buttons == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Ok;
    if (expected_.isEmpty()) {
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
        return fallback;
    }
    const Expected next = expected_.takeFirst();
    if (next.pattern) {
        // anchoredPattern makes the regex cover the whole text, so 保存完成。.* rejects a message with
        // anything before 保存完成。.
        EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(next.text))
                        .match(text)
                        .hasMatch())
            << text.toStdString() << " does not match " << next.text.toStdString();
    } else {
        EXPECT_EQ(next.text.toStdString(), text.toStdString());
    }
    EXPECT_EQ(static_cast<int>(next.icon), static_cast<int>(icon)) << text.toStdString();
    return next.answer;
}
