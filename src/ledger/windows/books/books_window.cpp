#include "ledger/windows/books/books_window.h"

#include "ledger/windows/books/month_edits.h"
#include "ledger/windows/books/run_panel.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/books/book_runs.h"
#include "ledger/core/ledger_session.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/output_groups.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

BooksWindow::BooksWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm26"));
    setWindowTitle(window_caption(QStringLiteral("Hlavní kniha, obratová předvaha")));
    auto* layout = new QVBoxLayout(this);
    generalLedger_ = build_general_ledger();
    trialBalance_ = build_trial_balance();
    layout->addWidget(generalLedger_);
    layout->addWidget(trialBalance_);
    run_ = new RunPanel(this);
    layout->addWidget(run_);
    layout->addStretch();
    style_form(this);
    register_output_window(this);
}

QGroupBox* BooksWindow::build_general_ledger() {
    auto* box = new QGroupBox(QStringLiteral("Hlavní kniha"), this);
    box->setObjectName(QStringLiteral("gbHlavniKniha"));
    auto* grid = new QGridLayout(box);
    edHkOd_ = month_edit(box, QStringLiteral("edHkOd"), 2);
    edHkDo_ = month_edit(box, QStringLiteral("edHkDo"), 2);
    grid->addWidget(labelled(box, QStringLiteral("Měsíc od-do"), edHkOd_), 0, 0);
    grid->addWidget(edHkOd_, 0, 1);
    grid->addWidget(edHkDo_, 0, 2);
    const struct {
        const char *name, *text;
        int verze;
    } buttons[] = {{"btHkUzka", "Úzká sestava", 1}, {"btHkSiroka", "Široká sestava", 2}};
    int column = 3;
    for (const auto& b : buttons) {
        QPushButton* button = run_button(box, QString::fromLatin1(b.name), QString::fromUtf8(b.text));
        connect(button, &QPushButton::clicked, this, [this, v = b.verze] { hlavni_blok(v); });
        grid->addWidget(button, 0, column++);
        hkButtons_ << button;
    }
    auto* note = new QLabel(QStringLiteral(
        "Zpracování hlavní knihy za období delší než jeden měsíc neodpovídá požadavku zákona o účetnictví "
        "(par.13, odst.2b), kde se požadují souhrnné obraty Má dáti a Dal účtů nejvýše za každý kalendářní měsíc."),
        box);
    note->setObjectName(QStringLiteral("lbPoznamka"));
    note->setWordWrap(true);
    grid->addWidget(note, 1, 0, 1, 6);
    grid->setColumnStretch(5, 1);  // the month edits keep their width
    follow_month_edits(edHkOd_, edHkDo_, [this] { update_buttons(); });
    return box;
}

QGroupBox* BooksWindow::build_trial_balance() {
    auto* box = new QGroupBox(QStringLiteral("Obratová předvaha"), this);
    box->setObjectName(QStringLiteral("gbPredvaha"));
    auto* grid = new QGridLayout(box);
    edOpOd_ = month_edit(box, QStringLiteral("edOpOd"), 2);
    edOpDo_ = month_edit(box, QStringLiteral("edOpDo"), 2);
    edSuOd_ = month_edit(box, QStringLiteral("edSuOd"), 3);
    edSuDo_ = month_edit(box, QStringLiteral("edSuDo"), 3);
    grid->addWidget(new QLabel(QStringLiteral("Od"), box), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Do"), box), 0, 2);
    grid->addWidget(labelled(box, QStringLiteral("Měsíc"), edOpOd_), 1, 0);
    grid->addWidget(edOpOd_, 1, 1);
    grid->addWidget(edOpDo_, 1, 2);
    grid->addWidget(labelled(box, QStringLiteral("SU"), edSuOd_), 2, 0);
    grid->addWidget(edSuOd_, 2, 1);
    grid->addWidget(edSuDo_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Úzká sestava"), box), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Široká sestava"), box), 0, 4);
    const struct {
        const char *name, *text;
        int verze, row, column;
    } buttons[] = {{"btOpStrUzka", "Středisková", 3, 1, 3}, {"btOpStrSiroka", "Středisková", 4, 1, 4},
                   {"btOpPodUzka", "Podniková", 5, 2, 3},   {"btOpPodSiroka", "Podniková", 6, 2, 4}};
    for (const auto& b : buttons) {
        QPushButton* button = run_button(box, QString::fromLatin1(b.name), QString::fromUtf8(b.text));
        connect(button, &QPushButton::clicked, this, [this, v = b.verze] { hlavni_blok(v); });
        grid->addWidget(button, b.row, b.column);
        opButtons_ << button;
    }
    grid->setColumnStretch(5, 1);
    follow_month_edits(edOpOd_, edOpDo_, [this] { update_buttons(); });
    return box;
}

void BooksWindow::update_buttons() {
    const bool hk = months_allow_run(edHkOd_->text(), edHkDo_->text());
    for (QPushButton* b : hkButtons_) b->setEnabled(hk);
    const bool op = months_allow_run(edOpOd_->text(), edOpDo_->text());
    for (QPushButton* b : opButtons_) b->setEnabled(op);
}

void BooksWindow::show_trial_balance_only() {
    generalLedger_->hide();
    trialBalance_->show();
    edOpOd_->setFocus();
}

void BooksWindow::show_general_ledger_only() {
    trialBalance_->hide();
    generalLedger_->show();
}

void BooksWindow::showEvent(QShowEvent* event) {
    setWindowTitle(window_caption(QStringLiteral("Hlavní kniha, obratová předvaha"), session_.firmLabel));
    edHkOd_->setText(QString::number(QDate::currentDate().month()));
    QDialog::showEvent(event);
}

void BooksWindow::reject() {
    // While a run goes on, Esc is "Přerušit".
    if (run_->isVisible()) {
        run_->interrupt_button()->click();
        return;
    }
    QDialog::reject();
}

void BooksWindow::hlavni_blok(int verze) {
    verze_ = verze;
    const bool general_ledger = verze <= 2;
    QLineEdit* first = general_ledger ? edHkOd_ : edOpOd_;
    QLineEdit* last = general_ledger ? edHkDo_ : edOpDo_;
    if (!months_allow_run(first->text(), last->text())) return;
    const BookPeriod period = BookPeriod::of(session_.year, first->text(), last->text());
    if (general_ledger) {
        preview_book(this, general_ledger_book(session_, period, verze == 2), objectName());
        return;
    }
    TrialBalanceOptions options;
    options.period = period;
    options.su_from = edSuOd_->text().trimmed().isEmpty() ? 1 : edSuOd_->text().toInt();
    options.su_to = edSuDo_->text().trimmed().isEmpty() ? 999 : edSuDo_->text().toInt();
    options.wide = verze == 4 || verze == 6;
    options.by_centre = verze == 3 || verze == 4;
    std::optional<PreparedBook> book;
    {
        RunScope running(*run_, {generalLedger_, trialBalance_});
        book = trial_balance_book(session_, options, running.progress());
    }
    if (book) preview_book(this, *book, objectName());
}

} // namespace morvel::ledger
