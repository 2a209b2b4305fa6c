/*
 * Asks for a month, a category range, a stable and three display choices, then prints either the
 * animal journal or the herd stock. The month text is the gate: each change to it runs judgeMonth,
 * which enables the three print buttons and writes the stock dates on two of them. The print
 * methods read the fields afresh, load their data through the session's database and hand a report
 * with its sources to show_report_print. They don't check the month again, so they count on being
 * started from an enabled button.
 */
#include "livestock/windows/reports/animal_journal_window.h"

#include "livestock/core/reports/animal_journal.h"
#include "livestock/core/reports/herd_stock.h"
#include "shared/core/dates.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::livestock {

AnimalJournalWindow::AnimalJournalWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm20"));
    set_help_topic(this, QStringLiteral("zv_denik_zvirat"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    int row = 0;
    // Moves row on only after both widgets are placed, so the order of calls is the order on
    // screen: month_ lands in row 0, stable_ in row 3 and the first combo box in row 4.
    const auto edit = [&](const QString& name, const QString& caption, int length) {
        auto* label = new QLabel(caption, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaximumWidth(90);
        attach_integer_filter(e, minus_never, length);
        label->setBuddy(e);
        fields->addWidget(label, row, 0);
        fields->addWidget(e, row++, 1);
        return e;
    };
    const auto choice = [&](const QString& name, const QString& caption, const QStringList& items) {
        auto* label = new QLabel(caption, this);
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->addItems(items);
        label->setBuddy(c);
        fields->addWidget(label, row, 0);
        fields->addWidget(c, row++, 1);
        return c;
    };
    month_ = edit(QStringLiteral("Edit1"), QStringLiteral("Měsíc"), 2);
    from_ = edit(QStringLiteral("Edit2"), QStringLiteral("Kategorie od"), 3);
    to_ = edit(QStringLiteral("Edit3"), QStringLiteral("Kategorie do"), 3);
    stable_ = edit(QStringLiteral("Edit4"), QStringLiteral("Stáj"), 2);
    // The order of the items matters in all three boxes: the print methods only test whether index
    // 0 is chosen, so swapping two entries would silently reverse their meaning.
    gains_ = choice(QStringLiteral("scPrirustky"), QStringLiteral("Přírůstky"),
                    {QStringLiteral("Sumárně"), QStringLiteral("Položkově")});
    corrections_ = choice(QStringLiteral("scKorekce"), QStringLiteral("Korekce"),
                          {QStringLiteral("Sčítat s korekcí"), QStringLiteral("Uvádět odděleně od korekce")});
    stables_ = choice(QStringLiteral("scStavy"), QStringLiteral("Stavy"),
                      {QStringLiteral("Podle stájí"), QStringLiteral("Všechny stáje dohromady")});
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    journal_ = new QPushButton(QStringLiteral("Deník"), this);
    journal_->setObjectName(QStringLiteral("Button4"));
    // Created without a caption, because its text holds a date that judgeMonth builds from the
    // month and the session's year.
    first_day_ = new QPushButton(this);
    first_day_->setObjectName(QStringLiteral("btStav1"));
    last_day_ = new QPushButton(this);
    last_day_->setObjectName(QStringLiteral("Button5"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    for (QPushButton* b : {journal_, first_day_, last_day_}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(month_, &QLineEdit::textChanged, this, &AnimalJournalWindow::judgeMonth);
    connect(journal_, &QPushButton::clicked, this, &AnimalJournalWindow::printJournal);
    // The lambdas fix which day is meant. Connected directly, printStock would take the checked
    // flag of clicked as first_day; that flag is false for a plain button, so both buttons would
    // print the last day.
    connect(first_day_, &QPushButton::clicked, this, [this] { printStock(true); });
    connect(last_day_, &QPushButton::clicked, this, [this] { printStock(false); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    // Has to come after the three print buttons are created, as it touches each of them; with the
    // month still empty it leaves them disabled.
    judgeMonth();
    resize(520, 320);
}

// Runs the window modally and returns once it is closed. The combo boxes go back to their first
// choice, while the number fields keep their text. judgeMonth runs again even if the month is
// unchanged, because the button captions also carry session_.year.
void AnimalJournalWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Deník zvířat")));
    for (QComboBox* c : {gains_, corrections_, stables_}) c->setCurrentIndex(0);
    judgeMonth();
    month_->setFocus();
    month_->selectAll();
    exec();
}

// toInt gives 0 for an empty field, so a blank month, 0 and 13 all end the same way: buttons
// disabled and captions without a date.
void AnimalJournalWindow::judgeMonth() {
    const int month = month_->text().toInt();
    const bool ok = month >= 1 && month <= 12;
    for (QPushButton* b : {journal_, first_day_, last_day_}) b->setEnabled(ok);
    if (!ok) {
        first_day_->setText(QStringLiteral("Stav"));
        last_day_->setText(QStringLiteral("Stav"));
        return;
    }
    // Month 2 of 2024 gives "Stav k 1.2.2024" here and "Stav k 29.2.2024" on the other button.
    first_day_->setText(QStringLiteral("Stav k 1.%1.%2").arg(month).arg(session_.year));
    last_day_->setText(QStringLiteral("Stav k %1.%2.%3").arg(days_in_month(month, session_.year)).arg(month).arg(session_.year));
}

void AnimalJournalWindow::printJournal() {
    const int month = month_->text().toInt();
    const HerdSelection selection = herd_selection(from_->text(), to_->text(), stable_->text());
    // The same options go to the query and to the report sources, so that both work with the same
    // choices.
    JournalOptions options;
    options.gains_summed = gains_->currentIndex() == 0;
    options.corrections_added = corrections_->currentIndex() == 0;
    options.gain_movement = session_.control.gain_movement;
    options.increase_movement = session_.control.increase_movement;
    options.year = session_.year;
    // Qt stacks override cursors, so each set needs its own restore. Restoring before the report
    // is shown limits the wait cursor to the query.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<JournalSection> journal = animal_journal(session_.database(), session_.lists, selection, month, options);
    QApplication::restoreOverrideCursor();
    show_report_print(this, animal_journal_report(livestock_print_head(session_), month, selection),
                      animal_journal_sources(journal, session_.lists, options), objectName());
    month_->setFocus();
}

void AnimalJournalWindow::printStock(bool first_day) {
    const int month = month_->text().toInt();
    const HerdSelection selection = herd_selection(from_->text(), to_->text(), stable_->text());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The stock on the 1st is read as that of the month before: for March the query gets 2 for the
    // first day and 3 for the last, and for January it gets 0. The heading still receives the
    // chosen month together with first_day.
    const QList<HerdStock> stock = herd_stock(session_.database(), session_.lists, selection,
                                              first_day ? month - 1 : month, stables_->currentIndex() == 0);
    QApplication::restoreOverrideCursor();
    show_report_print(this,
                      herd_stock_report(livestock_print_head(session_), herd_stock_heading(month, session_.year, first_day),
                                        selection),
                      herd_stock_sources(stock, session_.lists), objectName());
    month_->setFocus();
}

} // namespace morvel::livestock
