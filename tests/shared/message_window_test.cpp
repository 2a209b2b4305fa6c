#include "shared/widgets/message_window.h"
#include "ui_helpers.h"
#include "support/test_scope.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace morvel;
using morvel::test::answer_next_box;
using morvel::test::wait_until;

TEST(AskYesNo, DefaultsToNoAndOffersOnlyYesAndNo) {
    auto answered = answer_next_box();  // Enter presses the default button
    EXPECT_FALSE(ask_yes_no(QStringLiteral("Smazat záznam?"), QStringLiteral("Dotaz")));
    ASSERT_TRUE(answered->seen);
    EXPECT_EQ(answered->title, QStringLiteral("Dotaz"));
    EXPECT_EQ(answered->text, QStringLiteral("Smazat záznam?"));
    EXPECT_EQ(answered->icon, QMessageBox::Question);
    EXPECT_EQ(answered->button_count, 2);
    EXPECT_EQ(answered->default_button, QMessageBox::No);
}

TEST(AskYesNo, TrueOnlyForYes) {
    answer_next_box(QMessageBox::Yes);
    EXPECT_TRUE(ask_yes_no(QStringLiteral("Pokračovat?"), QString()));
    answer_next_box(QMessageBox::No);
    EXPECT_FALSE(ask_yes_no(QStringLiteral("Pokračovat?"), QString()));
}

TEST(MessageWindow, ClosesAfterItsSecondsAndShowsTextAndColours) {
    show_message_window(QStringLiteral("Text byl zkopírován do schránky."), 1, QColor("#ffffe1"), Qt::black);
    MessageWindow* window = message_window_instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("TFHlaska"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->label()->text(), QStringLiteral("Text byl zkopírován do schránky."));
    EXPECT_EQ(window->label()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_TRUE(wait_until([window] { return !window->isVisible(); }, 3000));
}

TEST(MessageWindow, SecondCallRestartsTheCountWithTheNewText) {
    show_message_window(QStringLiteral("první"), 1, Qt::yellow, Qt::black);
    MessageWindow* window = message_window_instance();
    wait_until([] { return false; }, 600);
    show_message_window(QStringLiteral("druhá"), 1, Qt::yellow, Qt::red);
    EXPECT_EQ(window->label()->text(), QStringLiteral("druhá"));
    wait_until([] { return false; }, 600);
    EXPECT_TRUE(window->isVisible()) << "the first count must not close the second note";
    EXPECT_TRUE(wait_until([window] { return !window->isVisible(); }, 3000));
}

TEST(MessageWindow, ZeroSecondsStaysUntilClicked) {
    show_message_window(QStringLiteral("trvalá"), 0, Qt::yellow, Qt::black);
    MessageWindow* window = message_window_instance();
    EXPECT_FALSE(window->timer()->isActive());
    wait_until([] { return false; }, 300);
    EXPECT_TRUE(window->isVisible());
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &click);
    EXPECT_FALSE(window->isVisible());
}

TEST(Splash, HideBeforeShowDoesNothingAndShowReplacesText) {
    if (!splash_window_instance())
        hide_splash();  // no window yet: nothing happens, no crash
    show_splash(QStringLiteral("Načítám firmu..."));
    QWidget* splash = splash_window_instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->objectName(), QStringLiteral("Tsplashscreen"));
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->findChild<QLabel*>("scZprava")->text(), QStringLiteral("Načítám firmu..."));
    hide_splash();
    EXPECT_FALSE(splash->isVisible());
    show_splash(QStringLiteral("Kontrola tabulek"));
    EXPECT_EQ(splash->findChild<QLabel*>("scZprava")->text(), QStringLiteral("Kontrola tabulek"));
    splash->close();  // the user closes it: the next call makes a new one
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(splash_window_instance(), nullptr);
    hide_splash();
    show_splash(QStringLiteral("znovu"));
    ASSERT_NE(splash_window_instance(), nullptr);
    hide_splash();
}

TEST(Splash, StepsAsideForAQuestion) {
    show_splash(QStringLiteral("Aktualizuji JMHZ..."));
    QWidget* splash = splash_window_instance();
    ASSERT_TRUE(splash && splash->isVisible());
    bool covered = true;
    QTimer::singleShot(0, morvel::test::test_scope(), [&covered, splash] {
        covered = splash->isVisible();
        QApplication::activeModalWidget()->close();
    });
    ask_yes_no(QStringLiteral("Nastavit sazby DPH?"), QString());
    EXPECT_FALSE(covered) << "the splash hid before the question showed";
}
