#include "ledger/windows/vat/ec_sales_list_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/core/control/ledger_settings.h"
#include "ledger/core/ledger_session.h"
#include "ledger/main_window/ledger_messages.h"
#include "ledger/windows/vat/filing_window_parts.h"
#include "ledger/windows/list_grid.h"
#include "shared/core/module_state.h"
#include "shared/core/text_format.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace morvel::ledger {

EcSalesListWindow::EcSalesListWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm97"));
    setWindowTitle(window_caption(QStringLiteral("Souhrnné hlášení")));
    scObdobi_ = filing_period_list(this);
    scRadky_ = new QLineEdit(this);
    scRadky_->setObjectName(QStringLiteral("scRadky"));
    scRadky_->setAccessibleName(QStringLiteral("Řádky přiznání"));
    scTypR_ = new QRadioButton(QStringLiteral("Souhrnné"), this);
    scTypR_->setObjectName(QStringLiteral("scTypR"));
    scTypN_ = new QRadioButton(QStringLiteral("Následné"), this);
    scTypN_->setObjectName(QStringLiteral("scTypN"));
    scTypR_->setChecked(true);
    groups_ = new ListGrid(QStringLiteral("DBGrid1"),
                           {QStringLiteral("Řádek"), QStringLiteral("Počet"), QStringLiteral("Částka"), QStringLiteral("DIČ")}, this);
    details_ = new ListGrid(QStringLiteral("DBGrid2"),
                            {QStringLiteral("Řádek"), QStringLiteral("SU"), QStringLiteral("AU"), QStringLiteral("Měsíc"),
                             QStringLiteral("Rok"), QStringLiteral("Částka"), QStringLiteral("Text"), QStringLiteral("DIČ"),
                             QStringLiteral("Dávka"), QStringLiteral("Zaúčtováno"), QStringLiteral("Doklad"),
                             QStringLiteral("Původ")},
                            this);

    auto* filter_button = filing_button(this, "btFiltrovat", QStringLiteral("Filtrovat"));
    btVytvorXml_ = filing_button(this, "btVytvorXml", QStringLiteral("Vytvořit XML"));
    btNahled_ = filing_button(this, "btNahled", QStringLiteral("Náhled"));
    auto* back = filing_button(this, "btZpet", QStringLiteral("Zpět"));
    connect(filter_button, &QPushButton::clicked, this, &EcSalesListWindow::filter);
    connect(btVytvorXml_, &QPushButton::clicked, this, &EcSalesListWindow::writeXml);
    connect(btNahled_, &QPushButton::clicked, this, &EcSalesListWindow::preview);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(scObdobi_, &QComboBox::currentIndexChanged, this, &EcSalesListWindow::filter);
    connect(scRadky_, &QLineEdit::textEdited, this, &EcSalesListWindow::clearSelection);
    // Enter in the row list runs the selection it names.
    connect(scRadky_, &QLineEdit::returnPressed, this, &EcSalesListWindow::filter);
    add_preview_key(this, [this] {
        if (btNahled_->isEnabled()) preview();
    });

    auto* choices = new QHBoxLayout;
    auto* period_label = new QLabel(QStringLiteral("Období"), this);
    period_label->setBuddy(scObdobi_);
    auto* rows_label = new QLabel(QStringLiteral("Řádky přiznání"), this);
    rows_label->setBuddy(scRadky_);
    choices->addWidget(period_label);
    choices->addWidget(scObdobi_);
    choices->addWidget(rows_label);
    choices->addWidget(scRadky_);
    auto* kind = new QGroupBox(QStringLiteral("Hlášení"), this);
    auto* kinds = new QHBoxLayout(kind);
    kinds->addWidget(scTypR_);
    kinds->addWidget(scTypN_);
    choices->addWidget(kind);
    choices->addWidget(filter_button);
    choices->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btVytvorXml_);
    buttons->addWidget(btNahled_);
    buttons->addStretch();
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(new QLabel(QStringLiteral("B. ODDÍL"), this));
    layout->addWidget(groups_, 1);
    layout->addWidget(new QLabel(QStringLiteral("Uplatněné doklady"), this));
    layout->addWidget(details_, 2);
    layout->addLayout(buttons);
    resize(1100, 700);
    setActions(false);
}

QString EcSalesListWindow::settingsFile() const {
    return session_.ledgerFolder + QLatin1Char('/') + ledger_settings_file_name;
}

void EcSalesListWindow::setActions(bool enabled) {
    btVytvorXml_->setEnabled(enabled);
    btNahled_->setEnabled(enabled);
}

void EcSalesListWindow::clearSelection() {
    supplies_ = {};
    groups_->setRows({});
    details_->setRows({});
    setActions(false);
}

void EcSalesListWindow::prepare() {
    style_form(this);
    setWindowTitle(window_caption(QStringLiteral("Souhrnné hlášení"), session_.firmLabel));
    scRadky_->setText(read_ec_sales_rows(settingsFile()));
    const QSignalBlocker quiet(scObdobi_);
    scObdobi_->setCurrentIndex(
        opening_filing_period(QStringLiteral("SH"), module_state().outputs_folder, session_.year, session_.control.closed_months));
    filter();
    groups_->setFocus();
}

void EcSalesListWindow::filter() {
    clearSelection();
    const std::optional<QList<int>> rows = parse_return_rows(scRadky_->text());
    if (!rows) return;
    const FilingPeriod period = filing_period(scObdobi_->currentIndex());
    try {
        supplies_ = ec_supplies(session_.database(), read_vat_row_accounts(session_.database()), *rows, session_.year,
                                period.from_month, period.to_month);
        write_ec_sales_rows(settingsFile(), scRadky_->text());
    } catch (const std::exception& failure) {
        report_error(QString::fromUtf8(failure.what()));
    }
    QList<QStringList> groups;
    for (const EcSupplyGroup& g : supplies_.groups)
        groups << QStringList{QString::number(g.row), QString::number(g.count), format_grouped(g.sum), g.dic};
    groups_->setRows(groups, {true, true, true, false});
    QList<QStringList> details;
    for (const EcSupplyRow& r : supplies_.rows)
        details << QStringList{QString::number(r.row), QString::number(r.su), r.au, QString::number(r.month),
                               QString::number(r.year), format_grouped(r.amount), r.text, r.dic, QString::number(r.batch),
                               r.posted.isValid() ? r.posted.toString(QStringLiteral("d.M.yyyy")) : QString(),
                               QString::number(r.document), r.origin};
    details_->setRows(details, {true, true, false, true, true, true, false, false, true, false, true});
    setActions(!supplies_.groups.isEmpty());
}

void EcSalesListWindow::writeXml() {
    const FilingPeriod period = filing_period(scObdobi_->currentIndex());
    const bool goods = std::any_of(supplies_.groups.begin(), supplies_.groups.end(),
                                   [](const EcSupplyGroup& g) { return ec_supply_kind(g.row) != QLatin1String("3"); });
    const QString question = ec_sales_list_quarter_question(period, goods);
    if (!question.isEmpty() && !ledger_messages().ask(question)) return;
    write_filing(filing_file_name(QStringLiteral("SH"), period, session_.year), [&] {
        const EcSalesListFiling filing{supplies_.groups, current_tax_filer(session_), period, session_.year,
                                       scTypN_->isChecked(), QDate::currentDate()};
        return ec_sales_list_document(filing);
    });
    groups_->setFocus();
}

void EcSalesListWindow::preview() {
    show_template_print(this, QStringLiteral("uc_sh"),
                        ec_sales_list_sources(supplies_, session_.year, scObdobi_->currentText()), objectName());
    groups_->setFocus();
}

void open_ec_sales_list(QWidget* owner, LedgerSession& session) {
    if (!session.isOpen()) return;
    EcSalesListWindow& window = kept_window<EcSalesListWindow>(owner, session);
    window.prepare();
    window.exec();
}

} // namespace morvel::ledger
