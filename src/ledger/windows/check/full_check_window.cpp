#include "ledger/windows/check/full_check_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/windows/check/database_check_window.h"
#include "ledger/core/firm/validation_lists.h"
#include "ledger/core/ledger_session.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_builder.h"
#include "platform/report/report_document.h"
#include "platform/report/text_lines_report.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/stoppable_progress.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

const char* const list_titles[4] = {"Účty a výkony", "Podvojnost podle dokladů", "Měsíc zúčtování a datum v saldokontu",
                                    "Kalkulační jednotky"};

} // namespace

FullCheckWindow::FullCheckWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm22"));
    resize(1000, 700);
    auto* layout = new QVBoxLayout(this);
    auto* options = new QHBoxLayout;
    auto* accounts = new QGroupBox(QStringLiteral("Účty a výkony"), this);
    auto* accountsLayout = new QVBoxLayout(accounts);
    summarised_ = new QRadioButton(QStringLiteral("kontrolovat sumarizovaně"), accounts);
    summarised_->setObjectName(QStringLiteral("rbSumarizovane"));
    itemByItem_ = new QRadioButton(QStringLiteral("kontrolovat položkově"), accounts);
    itemByItem_->setObjectName(QStringLiteral("rbPolozkove"));
    noAccounts_ = new QRadioButton(QStringLiteral("nekontrolovat"), accounts);
    noAccounts_->setObjectName(QStringLiteral("rbNekontrolovat"));
    for (QRadioButton* r : {summarised_, itemByItem_, noAccounts_})
        accountsLayout->addWidget(r);
    summarised_->setChecked(true);
    options->addWidget(accounts);
    auto* others = new QVBoxLayout;
    doubleEntry_ = new QCheckBox(QStringLiteral("Podvojnost podle dokladů"), this);
    doubleEntry_->setObjectName(QStringLiteral("cbPodvojnost"));
    openItemDates_ = new QCheckBox(QStringLiteral("Měsíc zúčtování a datum v saldokontu"), this);
    openItemDates_->setObjectName(QStringLiteral("cbSaldokonto"));
    calcUnits_ = new QCheckBox(QStringLiteral("Kalkulační jednotky"), this);
    calcUnits_->setObjectName(QStringLiteral("cbKalkulace"));
    for (QCheckBox* c : {doubleEntry_, openItemDates_, calcUnits_}) {
        c->setChecked(true);
        others->addWidget(c);
    }
    others->addStretch();
    options->addLayout(others);
    options->addStretch();
    layout->addLayout(options);

    auto* results = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* box = new QGroupBox(QString::fromUtf8(list_titles[i]), this);
        auto* boxLayout = new QVBoxLayout(box);
        lists_[i] = new QListWidget(box);
        lists_[i]->setObjectName(QStringLiteral("ListBox%1").arg(i + 1));
        boxLayout->addWidget(lists_[i]);
        results->addWidget(box, i / 2, i % 2);
    }
    layout->addLayout(results, 1);

    progress_ = new StoppableProgress(this);
    layout->addWidget(progress_);
    auto* buttons = new QHBoxLayout;
    checkButton_ = make_button(this, QStringLiteral("btZkontrolovat"), QStringLiteral("Zkontrolovat"));
    printButton_ = make_button(this, QStringLiteral("btPrimyTisk"), QStringLiteral("Přímý tisk"));
    databaseButton_ = make_button(this, QStringLiteral("btKontrolaDatabaze"), QStringLiteral("Kontrola databáze"));
    backButton_ = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(checkButton_, &QPushButton::clicked, this, &FullCheckWindow::runCheck);
    connect(printButton_, &QPushButton::clicked, this, &FullCheckWindow::printDirectly);
    connect(databaseButton_, &QPushButton::clicked, this, [this] {
        kept_window<DatabaseCheckWindow>(this, session_).exec();
    });
    connect(backButton_, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {checkButton_, printButton_, databaseButton_})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(backButton_);
    layout->addLayout(buttons);
}

void FullCheckWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    setWindowTitle(window_caption(QStringLiteral("Kontrola dat"), session_.firmLabel));
    printButton_->hide();
    progress_->finish();
    backButton_->show();
    for (QListWidget* l : lists_)
        l->clear();
}

void FullCheckWindow::reject() {
    if (progress_->running())
        progress_->requestStop(); // Esc answers "Přerušit" while a run is on
    else
        QDialog::reject();
}

FullCheckOptions FullCheckWindow::options() const {
    FullCheckOptions o;
    o.accounts = itemByItem_->isChecked()   ? AccountCheck::ItemByItem
                 : noAccounts_->isChecked() ? AccountCheck::None
                                            : AccountCheck::Summarised;
    o.doubleEntry = doubleEntry_->isChecked();
    o.openItemDates = openItemDates_->isChecked();
    o.calcUnits = calcUnits_->isChecked();
    return o;
}

void FullCheckWindow::setRunning(bool running) {
    checkButton_->setEnabled(!running);
    databaseButton_->setEnabled(!running);
    backButton_->setVisible(!running);
    if (running)
        progress_->start();
    else
        progress_->finish();
}

void FullCheckWindow::runCheck() {
    printButton_->hide();
    for (QListWidget* l : lists_)
        l->clear();
    ranWith_ = options();
    const FullCheckRules rules{session_.control, session_.chartLines, session_.outputLines,
                               session_.calculationUnitLines, session_.year};
    setRunning(true);
    std::optional<FullCheckLists> found;
    try {
        found = run_full_check(session_.database(), rules, ranWith_, progress_->progress());
    } catch (...) {
        setRunning(false);
        throw;
    }
    setRunning(false);
    if (!found) {
        QDialog::reject(); // a stopped check closes without its final lines
        return;
    }
    add_final_lines(*found, ranWith_);
    showLists(*found);
    printButton_->show();
}

void FullCheckWindow::showLists(const FullCheckLists& found) {
    const QStringList* sources[4] = {&found.accounts, &found.doubleEntry, &found.openItemDates, &found.calcUnits};
    for (int i = 0; i < 4; ++i)
        lists_[i]->addItems(*sources[i]);
}

void FullCheckWindow::printDirectly() {
    if (!ask_yes_no(QStringLiteral("Opravdu vytisknout výsledek na přednastavenou tiskárnu?"), QString())) return;
    FullCheckLists shown;
    QStringList* targets[4] = {&shown.accounts, &shown.doubleEntry, &shown.openItemDates, &shown.calcUnits};
    for (int i = 0; i < 4; ++i)
        for (int row = 0; row < lists_[i]->count(); ++row)
            *targets[i] << lists_[i]->item(row)->text();
    const QStringList lines = direct_print_lines(shown, ranWith_);
    report::ReportDocument doc(report::text_lines_report(QStringLiteral("qrKontrola"), QStringLiteral("kontrola dat")),
                               report::text_lines_sources(lines));
    report::print_report(doc, printOptions);
}

void open_full_check(QWidget* owner, LedgerSession& session) {
    Nacti_osnovu(session);
    Nacti_vykony(session);
    Nacti_kalkulacni_jednotky(session);
    kept_window<FullCheckWindow>(owner, session).exec();
}

} // namespace morvel::ledger
