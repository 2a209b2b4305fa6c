#include "shared/widgets/program_frame.h"
#include "shared/widgets/task_windows.h"
#include "ui_helpers.h"

#include <QDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace morvel;
using morvel::test::answer_next_box;

TEST(ProgramFrame, StartsOnlyWithTheMenuArgument) {
    EXPECT_TRUE(is_started_from_menu({"Ledgrix", "menu"}));
    EXPECT_TRUE(is_started_from_menu({"Ledgrix", "menu", "navic"}));
    EXPECT_FALSE(is_started_from_menu({"Ledgrix"}));
    EXPECT_FALSE(is_started_from_menu({"Ledgrix", "MENU"}));
    EXPECT_FALSE(is_started_from_menu({"Ledgrix", "menu "}));
    EXPECT_FALSE(is_started_from_menu({"Ledgrix", "jine", "menu"}));
}

TEST(ProgramFrame, RefusalTextHasTwoOrThreeLines) {
    EXPECT_EQ(start_refusal_text(false), QStringLiteral("Aplikace může být spuštěna pouze z hlavní nabídky Morvel.\n"
                                                        "Klepněte na ploše na ikonu s popisem Morvel."));
    EXPECT_TRUE(start_refusal_text(true).endsWith(
        QStringLiteral("\nOstatní ikony vztahující se k Morvelu můžete z plochy smazat.")));
    EXPECT_EQ(start_refusal_caption(), QStringLiteral("Upozornění"));
}

TEST(ProgramFrame, CzechFormatsGiveDecimalComma) {
    const QLocale before;
    apply_czech_formats();
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    QLocale::setDefault(before);
}

TEST(ProgramFrame, StandardButtonsSpeakCzech) {
    apply_czech_formats();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Otázka"), QStringLiteral("Pokračovat?"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Ano"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Ne"));
}

TEST(ProgramFrame, ExceptionInSlotShowsErrorWindowAndProgramGoesOn) {
    set_program_title(QStringLiteral("Účetnictví"));
    QPushButton button;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] {
        ++clicks;
        throw std::runtime_error("Soubor nelze otevřít.");
    });
    button.show();
    auto answered = answer_next_box();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent space_up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    notify_guarded(*qApp, &button, &space);
    notify_guarded(*qApp, &button, &space_up);
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(answered->seen);
    EXPECT_EQ(answered->title, QStringLiteral("Účetnictví"));
    EXPECT_EQ(answered->text, QStringLiteral("Soubor nelze otevřít."));
    EXPECT_EQ(answered->icon, QMessageBox::Critical);
    // The program goes on: the same button works again.
    answer_next_box();
    notify_guarded(*qApp, &button, &space);
    notify_guarded(*qApp, &button, &space_up);
    EXPECT_EQ(clicks, 2);
}

TEST(ProgramFrame, NotAvailableMessage) {
    auto answered = answer_next_box();
    show_not_available();
    ASSERT_TRUE(answered->seen);
    EXPECT_EQ(answered->text, QStringLiteral("Tato funkce zatím není k dispozici."));
}

namespace {
class SampleTaskWindow : public QDialog {
public:
    explicit SampleTaskWindow(QWidget* parent) : QDialog(parent) { ++made; }
    static inline int made = 0;
};
} // namespace

TEST(TaskWindows, MadeOnFirstUseAndKept) {
    QWidget owner;
    TaskWindows windows(&owner);
    EXPECT_FALSE(windows.exists<SampleTaskWindow>());
    const int before = SampleTaskWindow::made;
    SampleTaskWindow& first = windows.get<SampleTaskWindow>();
    SampleTaskWindow& second = windows.get<SampleTaskWindow>();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(SampleTaskWindow::made, before + 1);
    EXPECT_EQ(first.parentWidget(), &owner);
    EXPECT_TRUE(first.isWindow());
}
