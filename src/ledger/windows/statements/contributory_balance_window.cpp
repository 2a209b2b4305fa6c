#include "ledger/windows/statements/contributory_balance_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/statements/business_statements.h"
#include "ledger/core/statements/contributory_statement_report.h"
#include "ledger/core/statements/contributory_templates.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/windows/list_grid.h"
#include "shared/core/module_state.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

const QString balance_title = QStringLiteral("Rozvaha pro příspěvkové organizace");

QString balance_level(int n) {
    return n ? QString::number(n) : QString();
}

} // namespace

ContributoryRequest contributory_request(const LedgerSession& session, int month, int previous_month) {
    ContributoryRequest r;
    r.year = session.year;
    r.month = month;
    r.previous_month = previous_month;
    r.previous_ledger_folder = previous_ledger_folder(module_state().data_root, session.firm);
    r.templates_folder = contributory_templates_folder(module_state().install_root);
    return r;
}

QSpinBox* contributory_month(QWidget* owner, const char* name) {
    auto* s = new QSpinBox(owner);
    s->setObjectName(QLatin1String(name));
    s->setRange(1, 12);
    s->setValue(12);
    return s;
}

QPushButton* contributory_button(QWidget* owner, const char* name, const QString& text) {
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(true);
    return b;
}

void tell_previous_year_error(const QString& error) {
    if (!error.isEmpty())
        inform_user(QStringLiteral("Deník minulého roku nelze přečíst, sloupce minulého období jsou nulové.\n") + error);
}

ContributoryBalanceWindow::ContributoryBalanceWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TFRozvaha"));
    setWindowTitle(window_caption(balance_title));
    scMesicBezny_ = contributory_month(this, "scMesicBezny");
    scMesicMinuly_ = contributory_month(this, "scMesicMinuly");
    auto* current = new QLabel(QStringLiteral("K měsíci běžného období"), this);
    current->setBuddy(scMesicBezny_);
    auto* previous = new QLabel(QStringLiteral("minulého období"), this);
    previous->setBuddy(scMesicMinuly_);
    auto* recompute = contributory_button(this, "btPrepocitat", QStringLiteral("Přepočítat"));
    auto* assets = contributory_button(this, "btAktiva", QStringLiteral("Aktiva"));
    auto* liabilities = contributory_button(this, "btPasiva", QStringLiteral("Pasiva"));
    auto* back = contributory_button(this, "btZpet", QStringLiteral("Zpět"));
    connect(recompute, &QPushButton::clicked, this, &ContributoryBalanceWindow::recompute);
    connect(assets, &QPushButton::clicked, this, [this] { print(QStringLiteral("A")); });
    connect(liabilities, &QPushButton::clicked, this, [this] { print(QStringLiteral("P")); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    grid_ = new ListGrid(QStringLiteral("DBGrid1"),
                         {QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"),
                          QStringLiteral("Název"), QStringLiteral("Účty"), QStringLiteral("Účty korekce"),
                          QStringLiteral("Brutto"), QStringLiteral("Korekce"), QStringLiteral("Netto"),
                          QStringLiteral("Brutto minulé"), QStringLiteral("Korekce minulé"),
                          QStringLiteral("Netto minulé")},
                         this);

    auto* top = new QHBoxLayout;
    top->addWidget(current);
    top->addWidget(scMesicBezny_);
    top->addWidget(previous);
    top->addWidget(scMesicMinuly_);
    top->addWidget(recompute);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(assets);
    buttons->addWidget(liabilities);
    buttons->addStretch();
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(1240, 760);
}

void ContributoryBalanceWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    setWindowTitle(window_caption(balance_title, session_.firmLabel));
    recompute();
    scMesicBezny_->setFocus();
}

void ContributoryBalanceWindow::recompute() {
    ContributoryStatement<ContributoryBalanceRow> result;
    try {
        result = compute_contributory_balance(session_.database(),
                                              contributory_request(session_, scMesicBezny_->value(), scMesicMinuly_->value()));
    } catch (const std::exception& e) {
        inform_user(QString::fromUtf8(e.what()));
        return;
    }
    rows_ = result.rows;
    has_previous_ = result.has_previous;
    tell_previous_year_error(result.previous_error);
    QList<QStringList> cells;
    for (const ContributoryBalanceRow& r : rows_)
        cells.append({r.side, r.group, balance_level(r.number), balance_level(r.item), r.name, r.account, r.correction,
                      format_grouped(r.brutto), format_grouped(r.korekce), format_grouped(r.netto),
                      format_grouped(r.brutto_min), format_grouped(r.korekce_min), format_grouped(r.netto_min)});
    grid_->setRows(cells, {false, false, false, false, false, false, false, true, true, true, true, true, true});
    if (!rows_.isEmpty()) grid_->goToRow(0);
}

void ContributoryBalanceWindow::print(const QString& side) {
    show_template_print(this, side == QLatin1String("A") ? QStringLiteral("uc_rozvaha_1.fr3") : QStringLiteral("uc_rozvaha_2.fr3"),
                        contributory_balance_sources(rows_, side, read_firm_setup(session_.database()), session_.year,
                                                     scMesicBezny_->value()),
                        objectName());
}

void open_contributory_balance(QWidget* owner, LedgerSession& session) {
    kept_window<ContributoryBalanceWindow>(owner, session).exec();
}

} // namespace morvel::ledger
