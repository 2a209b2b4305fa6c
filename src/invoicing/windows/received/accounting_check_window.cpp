/*
 * Checks one month of received invoices against the ledger and spreads the result over three
 * tabbed lists. The constructor builds the form, prepare() hides the tabs, and run_check() passes
 * the month, the suppliers account and the kind of invoice number to check_books_against_ledger,
 * then fills the lists from what comes back. The progress widget ties run_check() to reject():
 * while it runs, closing the window just asks the check to stop.
 */
#include "invoicing/windows/received/accounting_check_window.h"

#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/received/accounting_check.h"
#include "invoicing/windows/received/received_fields.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/stoppable_progress.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::invoicing {

namespace {

// Builds one tab, a three-line caption above a list. With counts the caption has columns for
// numbers of records; without it, for the book number and the accounting document.
QWidget* result_page(QWidget* parent, const char* list_name, bool counts) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    // Caption and list share one fixed-width font, because spaces alone line up the columns.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* captions = new QLabel(page);
    captions->setFont(fixed);
    captions->setText(counts ? QStringLiteral("Číslo faktury | údaje z knihy došlých faktur           | Údaje z účetnictví\n"
                                              "              | fakturováno Kč  zaplaceno Kč počet | zúčtováno Kč    "
                                              "zúčtováno Kč počet\n"
                                              "              |                              vět   | u faktury       u plateb  "
                                              "      vět")
                             : QStringLiteral("Číslo faktury | údaje z knihy došlých faktur         | Údaje z účetnictví\n"
                                              "              | kniha   fakturováno Kč   zaplaceno Kč | zúčtováno Kč  "
                                              "zúčtováno Kč     úč. doklad\n"
                                              "              | číslo                                 | u faktury     "
                                              "u plateb         u faktury"));
    layout->addWidget(captions);
    auto* list = new QListWidget(page);
    list->setObjectName(QLatin1String(list_name));
    list->setFont(fixed);
    layout->addWidget(list, 1);
    return page;
}

} // namespace

AccountingCheckWindow::AccountingCheckWindow(InvoicingSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm33"));
    setWindowTitle(window_caption(QStringLiteral("Kontrola došlých faktur na účetnictví")));
    set_help_topic(this, QStringLiteral("fa_kniha_faktur"));
    auto* layout = new QVBoxLayout(this);
    auto* inputs = new QGridLayout;
    edMesic_ = digits_edit(this, "edMesic", 2);
    add_labelled(inputs, 0, 0, QStringLiteral("Měsíc"), edMesic_);
    auto* key = new QGroupBox(QStringLiteral("Jako číslo faktury se v účetnictví zadává"), this);
    key->setObjectName(QStringLiteral("rgCisloFaktury"));
    auto* key_layout = new QVBoxLayout(key);
    rbCislo_ = new QRadioButton(QStringLiteral("skutečné číslo faktury"), key);
    rbCislo_->setObjectName(QStringLiteral("rbSkutecne"));
    rbPoradi_ = new QRadioButton(QStringLiteral("pořadové číslo faktury"), key);
    rbPoradi_->setObjectName(QStringLiteral("rbPoradove"));
    // One choice is set from the start, as run_check() reads an unchecked rbPoradi_ as the real
    // invoice number.
    rbCislo_->setChecked(true);
    key_layout->addWidget(rbCislo_);
    key_layout->addWidget(rbPoradi_);
    inputs->addWidget(key, 0, 2, 2, 1);
    btZkontroluj_ = new QPushButton(QStringLiteral("Zkontroluj"), this);
    btZkontroluj_->setObjectName(QStringLiteral("btZkontroluj"));
    inputs->addWidget(btZkontroluj_, 0, 3);
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    inputs->addWidget(back, 1, 3);
    inputs->setColumnStretch(4, 1);
    layout->addLayout(inputs);
    progress_ = new StoppableProgress(this);
    layout->addWidget(progress_);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // The order of the tabs matters, since run_check() fills them by index 0, 1 and 2. Their
    // titles stay empty until a check has sizes to put in them.
    pages_->addTab(result_page(pages_, "lbSparovane", false), QString());
    pages_->addTab(result_page(pages_, "lbNesparovane", false), QString());
    pages_->addTab(result_page(pages_, "lbNevyhodnocene", true), QString());
    layout->addWidget(pages_, 1);
    // Text that is no number converts to 0, so an empty month disables the button just as 13 does.
    connect(edMesic_, &QLineEdit::textChanged, this, [this](const QString& text) {
        btZkontroluj_->setEnabled(text.toInt() >= 1 && text.toInt() <= 12);
    });
    // No textChanged has been handled yet, so the first state is set by hand.
    btZkontroluj_->setEnabled(false);
    connect(btZkontroluj_, &QPushButton::clicked, this, &AccountingCheckWindow::run_check);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
    resize(1000, 640);
}

// Finds the list by type alone, which needs each page to hold a single QListWidget. The page must
// be 0 to 2, because the tab widget gives null for an index it does not have.
QListWidget* AccountingCheckWindow::list(int page) const {
    return pages_->widget(page)->findChild<QListWidget*>();
}

// Lists filled by an earlier check are hidden, not cleared; the next finished check replaces them.
void AccountingCheckWindow::prepare() {
    pages_->hide();
    edMesic_->setFocus();
}

// During a check run_check() is still at work on this window, so the window stays open and the
// user has to close it again once the check has ended.
void AccountingCheckWindow::reject() {
    if (progress_->running()) {
        progress_->requestStop();
        return;
    }
    QDialog::reject();
}

void AccountingCheckWindow::run_check() {
    const int month = edMesic_->text().toInt();
    // The method is public and can be called without the button, so the range is tested here too.
    if (month < 1 || month > 12) return;
    btZkontroluj_->setEnabled(false);
    progress_->start();
    std::optional<CheckResult> result;
    try {
        result = check_books_against_ledger(*session_.db, session_.ledger.database(),
                                            {session_.year(), month, session_.ledger.control.suppliers_account,
                                             rbPoradi_->isChecked() ? CheckKey::OrderNumber : CheckKey::InvoiceNumber},
                                            progress_->progress());
    } catch (...) {
        // The form is made usable again before the exception goes on to the caller.
        progress_->finish();
        btZkontroluj_->setEnabled(true);
        throw;
    }
    progress_->finish();
    btZkontroluj_->setEnabled(true);
    // Without a result the lists and titles of the previous check stay as they were.
    if (!result) return;
    // Same order as the tabs: paired, unpaired, not evaluated.
    const QStringList* lists[] = {&result->paired, &result->unpaired, &result->not_evaluated};
    const QString captions[] = {QStringLiteral("Spárované (%1x)"), QStringLiteral("Nepárované (%1x)"),
                                QStringLiteral("Nevyhodnocené (%1x)")};
    for (int page = 0; page < 3; ++page) {
        list(page)->clear();
        list(page)->addItems(*lists[page]);
        // Twelve paired lines give the title "Spárované (12x)".
        pages_->setTabText(page, captions[page].arg(lists[page]->size()));
    }
    pages_->show();
}

} // namespace morvel::invoicing
