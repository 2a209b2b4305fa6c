#include "livestock/main_window/livestock_main_window.h"
#include "livestock/windows/reports/animal_journal_window.h"
#include "livestock/windows/reports/feed_days_window.h"
#include "livestock/windows/reports/movement_statistics_window.h"
#include "livestock_install.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

struct ReportWindows {
    test::LivestockInstall install;
    std::unique_ptr<LivestockMainWindow> window = std::make_unique<LivestockMainWindow>(install.programPath());
    LivestockSession& session() { return window->session(); }
};

template <typename T = QLineEdit> T* child(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST(LivestockReportWindows, TheMonthEnablesTheButtonsAndNamesTheStockDays) {
    ReportWindows f;
    AnimalJournalWindow journal(f.session());
    auto* month = child(journal, "Edit1");
    auto* first = child<QPushButton>(journal, "btStav1");
    auto* last = child<QPushButton>(journal, "Button5");
    EXPECT_FALSE(child<QPushButton>(journal, "Button4")->isEnabled());
    EXPECT_EQ(first->text(), QStringLiteral("Stav"));
    QTest::keyClicks(month, "2");
    EXPECT_TRUE(child<QPushButton>(journal, "Button4")->isEnabled());
    EXPECT_EQ(first->text(), QStringLiteral("Stav k 1.2.%1").arg(f.session().year));
    EXPECT_EQ(last->text(), QStringLiteral("Stav k 28.2.%1").arg(f.session().year));
    QTest::keyClicks(month, "3");  // 23 is no month; a minus or a letter is never taken
    EXPECT_FALSE(last->isEnabled());
    EXPECT_EQ(last->text(), QStringLiteral("Stav"));
    month->clear();
    QTest::keyClicks(month, "-x1");
    EXPECT_EQ(month->text(), QStringLiteral("1"));

    FeedDaysWindow feed(f.session());
    QTest::keyClicks(child(feed, "Edit1"), "13");
    EXPECT_FALSE(child<QPushButton>(feed, "Button3")->isEnabled());
    QTest::keyClick(child(feed, "Edit1"), Qt::Key_Backspace);
    EXPECT_TRUE(child<QPushButton>(feed, "Button5")->isEnabled());

    // The statistics copy the first month into the second as it is typed.
    MovementStatisticsWindow statistics(f.session());
    QTest::keyClicks(child(statistics, "Edit1"), "3");
    EXPECT_EQ(child(statistics, "Edit2")->text(), QStringLiteral("3"));
    EXPECT_TRUE(child<QPushButton>(statistics, "btNahled")->isEnabled());
}
