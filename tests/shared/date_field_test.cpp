#include "shared/widgets/date_field.h"
#include "shared/widgets/program_frame.h"
#include "ui_helpers.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace morvel;
using morvel::test::answer_next_box;

namespace {

const QDateTime fixed_now(QDate(2026, 5, 20), QTime(10, 0));

// The focus starts before the date field, as when the user comes to it.
struct DateWindow {
    QWidget window;
    QLineEdit* before;
    DateField* date;
    QLineEdit* next;
    DateWindow() {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        date = new DateField(&window);
        date->setClock([] { return fixed_now; });
        next = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(date);
        layout->addWidget(next);
        test::show_active(&window);
        before->setFocus();
    }
};

class DateFieldTest : public ::testing::Test {
protected:
    void SetUp() override { apply_czech_formats(); }
};

} // namespace

TEST_F(DateFieldTest, TypedDatesAreTakenOrRefusedNeverMoved) {
    struct Case {
        const char* prefilled;
        const char* keys;
        bool empty_allowed;
        const char* shown;    // after leaving by Enter
        const char* message;  // empty: accepted silently
    } cases[] = {
        {"", "15.3.2026", false, "15.3.2026", ""},
        {"", "15.3.", false, "15.3.2026", ""},
        {"", "7", false, "7.5.2026", ""},
        {"", "1,1,2024", false, "1.1.2024", ""},
        {"", "29.2.2024", false, "29.2.2024", ""},
        {"", "5.11.26", false, "5.11.2026", ""},
        {"17.12.2026", "5.11.2026", false, "5.11.2026", ""},  // focus selects the old date; typing replaces it
        {"", "31.2.2026", false, "31.2.2026", "Hodnota 31.2.2026 není platné datum"},
        {"", "29.2.2026", false, "29.2.2026", "Hodnota 29.2.2026 není platné datum"},
        {"", "17122026", false, "17122026", "Hodnota 17122026 není platné datum"},
        {"", "0.1.2026", false, "0.1.2026", "Hodnota 0.1.2026 není platné datum"},
        {"", "32", false, "32", "Hodnota 32 není platné datum"},
        {"", "1.13.2026", false, "1.13.2026", "Hodnota 1.13.2026 není platné datum"},
        {"", "", false, "", "Datum musí být vyplněno."},
        {"", "", true, "", ""},
    };
    for (const Case& c : cases) {
        DateWindow w;
        w.date->setEmptyAllowed(c.empty_allowed);
        w.date->setText(QString::fromUtf8(c.prefilled));
        w.date->setFocus();
        QTest::keyClicks(w.date, QString::fromUtf8(c.keys));
        const bool refused = *c.message != '\0';
        // Only a refusal shows a message; a watcher left over would answer the next case's.
        auto box = refused ? answer_next_box(QMessageBox::Ok) : std::make_shared<test::AnsweredBox>();
        QTest::keyClick(w.date, Qt::Key_Return);
        if (refused)
            test::wait_until([&] { return box->seen && w.date->hasFocus(); }, 2000);
        EXPECT_EQ(w.date->text(), QString::fromUtf8(c.shown)) << c.keys;
        EXPECT_EQ(box->seen ? box->text : QString(), QString::fromUtf8(c.message)) << c.keys;
        EXPECT_EQ(w.date->hasFocus(), refused) << c.keys << ": a refused date keeps the focus";
        EXPECT_EQ(w.date->date().isNull(), refused || !*c.keys) << c.keys;
        QApplication::processEvents();
    }
}

TEST_F(DateFieldTest, TellsAChangedDateOnlyWhenTheUserLeavesIt) {
    DateWindow w;
    std::vector<DateValue> changes;
    QObject::connect(w.date, &DateField::dateChanged, [&](DateValue d) { changes.push_back(d); });
    w.date->setDate(DateValue::fromYmd(2026, 3, 1));
    EXPECT_EQ(w.date->text(), QStringLiteral("1.3.2026"));
    EXPECT_TRUE(changes.empty());
    w.date->setFocus();
    QTest::keyClicks(w.date, "2.3.");
    EXPECT_EQ(w.date->date(), DateValue::fromYmd(2026, 3, 2)) << "read as it will be taken";
    QTest::keyClick(w.date, Qt::Key_Return);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], DateValue::fromYmd(2026, 3, 2));
    w.date->setFocus();
    QTest::keyClick(w.date, Qt::Key_Return);
    EXPECT_EQ(changes.size(), 1u) << "left unchanged";
}
