// A review holds while the record stays as it was signed, and never comes from its last author.
#include "store/Reviews.h"

#include "helpers/DbHelpers.h"
#include "helpers/QvTest.h"
#include "helpers/TestFolder.h"
#include "helpers/TrailEntries.h"
#include "helpers/TrainingRows.h"
#include "platform/ado/Connection.h"
#include "platform/clock/Clock.h"
#include "store/AuditChange.h"
#include "store/AuditTrail.h"
#include "store/ModuleDataBase.h"

namespace {
using Reviews::Outcome;
using Reviews::State;

// Both users carry the reviewer role, so a refused signature can only come from authorship, never
// from role.
const Access::User kAuthor{1, "zhangsan", "张三", Access::Role::Reviewer};
const Access::User kReviewer{2, "lisi", "李四", Access::Role::Reviewer};

class ReviewsTest : public QvTest {
protected:
    void SetUp() override {
        folder.WithDatabase();
        // Three courses give three training records with ids 1 to 3, which every test addresses by
        // id.
        TestDb::AddCourses({"甲课程", "乙课程", "丙课程"});
        // A fixed clock makes the signature time come out as exactly the expected timestamp
        // string.
        Clock::SetFixedNow(QDateTime(QDate(2026, 4, 2), QTime(14, 30, 15)));
        ASSERT_TRUE(OpenDatabase(connection));
    }

    void TearDown() override {
        // Signs out before the base teardown so no signed-in user carries into the next test.
        Access::SignOut();
        QvTest::TearDown();
    }

    // A change the program makes while the user is signed in, so the trail names them.
    void changeAs(const Access::User& user, int id, const QString& lecturer) {
        Access::SignIn(user);
        Audit::Change change(connection, "修改训练记录");
        // Watching the row before the update lets the commit record the change in the trail under
        // the signed-in user, and the last-author rule reads that entry.
        change.Watch("训练表", id);
        connection.Execute(
            QString("update 训练表 set 主讲人='%1' where id=%2").arg(lecturer).arg(id));
        change.Commit();
        Access::SignOut();
    }

    Outcome signAs(const Access::User& user, int id) {
        // Signed in around the call because the signature also enters the trail, which names the
        // signed-in user.
        Access::SignIn(user);
        const Outcome outcome = Reviews::Sign(connection, id, user);
        Access::SignOut();
        return outcome;
    }

    TestFolder folder;
    ado::Connection connection;
};

TEST_F(ReviewsTest, ListsEveryRecordNewestFirstAndUnreviewedWithoutTouchingTheFile) {
    const std::vector<Reviews::Listed> list = Reviews::List(connection);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, 3);
    EXPECT_EQ(list[0].course, "丙课程");
    EXPECT_EQ(list[0].department, "质量部");
    EXPECT_EQ(list[0].sopNumber, "SOP-QA-001");
    EXPECT_EQ(list[0].lecturer, "张华");
    EXPECT_TRUE(list[0].day.startsWith("2014-03-05")) << list[0].day.toStdString();
    EXPECT_EQ(list[2].id, 1);
    for (const Reviews::Listed& row : list) {
        EXPECT_EQ(row.state, State::Unreviewed);
        EXPECT_EQ(row.reviewer, "");
    }
    // Listing alone must not create the signature table; the first signature is what brings a row
    // into it.
    EXPECT_EQ(TestDb::Count("sqlite_master where name='复核签名表'"), 0);
}

TEST_F(ReviewsTest, AnyChangeAfterTheSignatureVoidsItUntilSignedAgain) {
    EXPECT_EQ(signAs(kReviewer, 2), Outcome::Signed);
    EXPECT_EQ(Reviews::StateOf(connection, 2), State::Reviewed);
    const Reviews::Listed listed = Reviews::List(connection)[1];
    EXPECT_EQ(listed.state, State::Reviewed);
    EXPECT_EQ(listed.reviewer, "李四");
    EXPECT_EQ(listed.signedAt, "2026-04-02 14:30:15");

    // One change goes through the audited path, while the other two are raw SQL outside the trail,
    // one of them setting a field to null, so voiding cannot rely on the trail alone.
    const std::vector<std::function<void()>> changes = {
        [this] { changeAs(kAuthor, 2, "王五"); },
        [] { TestDb::Exec("update 训练表 set 参加人员='张三' where id=2"); },
        [] { TestDb::Exec("update 训练表 set 训练时间=null where id=2"); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        EXPECT_EQ(Reviews::StateOf(connection, 2), State::ModifiedAfterReview) << i;
        EXPECT_EQ(Reviews::List(connection)[1].state, State::ModifiedAfterReview) << i;
        EXPECT_EQ(Reviews::List(connection)[1].reviewer, "李四") << "the latest signature stays";
        // Each round signs again so that the next change starts from a reviewed record.
        EXPECT_EQ(signAs(kReviewer, 2), Outcome::Signed) << i;
        EXPECT_EQ(Reviews::StateOf(connection, 2), State::Reviewed) << i;
    }
    // The other record was never signed and stays unaffected by the signatures on record 2.
    EXPECT_EQ(Reviews::StateOf(connection, 1), State::Unreviewed);
}

TEST_F(ReviewsTest, TheRecordsLastAuthorCannotReviewItAnotherReviewerCan) {
    changeAs(kAuthor, 1, "王五");
    // The author's attempt is refused and nothing is stored, so the record stays unreviewed.
    EXPECT_EQ(signAs(kAuthor, 1), Outcome::OwnChange);
    EXPECT_EQ(Reviews::StateOf(connection, 1), State::Unreviewed);
    EXPECT_EQ(signAs(kReviewer, 1), Outcome::Signed);
    EXPECT_EQ(signAs(kAuthor, 2), Outcome::Signed)
        << "the trail's baseline, written while the author was signed in, is no change of theirs";
    changeAs(kReviewer, 1, "赵六");
    EXPECT_EQ(signAs(kAuthor, 1), Outcome::Signed) << "the last change decides";
}

TEST_F(ReviewsTest, ARecordReviewedAsItStandsOrGoneIsNotSigned) {
    EXPECT_EQ(signAs(kReviewer, 3), Outcome::Signed);
    // A second signature on an unchanged, reviewed record is refused, which is why only one
    // signature row is counted below.
    EXPECT_EQ(signAs(kReviewer, 3), Outcome::AlreadyReviewed);
    TestDb::Exec("delete from 训练表 where id=1");
    // A deleted id and one that never existed give the same outcome.
    EXPECT_EQ(signAs(kReviewer, 1), Outcome::Missing);
    EXPECT_EQ(signAs(kReviewer, 99), Outcome::Missing);
    EXPECT_EQ(TestDb::Count("复核签名表"), 1);
    EXPECT_EQ(Reviews::Text(Outcome::OwnChange), "不能复核自己最后修改的记录！");
}

TEST_F(ReviewsTest, TheSignatureKeepsTheRecordsDigestAndEntersTheTrail) {
    // The trail must exist before its entries are counted, so the signature adds exactly one.
    ASSERT_TRUE(Audit::EnsureTrail(DatabasePath));
    const size_t before = TrailEntries::All().size();
    EXPECT_EQ(signAs(kReviewer, 2), Outcome::Signed);
    const QString sql = "select * from 复核签名表";
    EXPECT_EQ(TestDb::Column(sql, "记录号"), QStringList({"2"}));
    EXPECT_EQ(TestDb::Column(sql, "复核人"), QStringList({"lisi"}));
    EXPECT_EQ(TestDb::Column(sql, "姓名"), QStringList({"李四"}));
    EXPECT_EQ(TestDb::Column(sql, "时间"), QStringList({"2026-04-02 14:30:15"}));
    EXPECT_EQ(TestDb::Column(sql, "含义"), QStringList({"复核"}));
    Audit::RowReader rows(connection);
    // The stored digest must equal one computed from the row as it reads now, which is what a
    // later comparison against the current row relies on.
    EXPECT_EQ(TestDb::Column(sql, "内容摘要"),
              QStringList({Audit::RowDigest(rows.Read("训练表", 2))}));

    const std::vector<Audit::Entry> entries = TrailEntries::All();
    ASSERT_EQ(entries.size(), before + 1);
    EXPECT_EQ(entries.back().action, "复核");
    EXPECT_EQ(entries.back().table, "复核签名表");
    EXPECT_EQ(entries.back().user, "lisi");
    EXPECT_EQ(TrailEntries::Summary(entries.back()), "复核 复核签名表#1 +");
    // The entry records the signed record's id as an added field with no old value.
    EXPECT_TRUE(entries.back().changes.contains(R"({"f":"记录号","o":null,"n":"2"})"))
        << entries.back().changes.toStdString();
}

} // namespace
