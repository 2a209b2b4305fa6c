#include "ledger/windows/basic_parameters_window.h"

#include "ledger/windows/basic_parameters_pages.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

// Account edits bound to their record fields.
struct AccountEdit {
    const char* name;
    std::int16_t LedgerControlRecord::*field;
};

const AccountEdit single_accounts[] = {
    {"Edit34", &LedgerControlRecord::material_in_transit_account},
    {"Edit35", &LedgerControlRecord::material_price_difference_account},
    {"Edit36", &LedgerControlRecord::customers_account},
    {"Edit37", &LedgerControlRecord::suppliers_account},
    {"Edit38", &LedgerControlRecord::cash_account},
    {"Edit1", &LedgerControlRecord::cost_range1_from},
    {"Edit2", &LedgerControlRecord::cost_range1_to},
    {"Edit101", &LedgerControlRecord::cost_range2_from},
    {"Edit102", &LedgerControlRecord::cost_range2_to},
    {"Edit3", &LedgerControlRecord::revenue_range1_from},
    {"Edit4", &LedgerControlRecord::revenue_range1_to},
    {"Edit103", &LedgerControlRecord::revenue_range2_from},
    {"Edit104", &LedgerControlRecord::revenue_range2_to},
    {"Edit25", &LedgerControlRecord::vat_account},
};

struct AccountList {
    QStringList names;
    std::array<std::int16_t, 5> LedgerControlRecord::*field;
};

QList<AccountList> account_lists() {
    return {{balance_watch_edits(), &LedgerControlRecord::balance_watch_accounts},
            {customer_vat_edits(), &LedgerControlRecord::customer_vat_accounts},
            {supplier_vat_edits(), &LedgerControlRecord::supplier_vat_accounts},
            {customer_other_edits(), &LedgerControlRecord::customer_other_accounts},
            {supplier_other_edits(), &LedgerControlRecord::supplier_other_accounts},
            {purchase_vat_edits(), &LedgerControlRecord::purchase_vat_accounts},
            {sales_vat_edits(), &LedgerControlRecord::sales_vat_accounts}};
}

// The [mfcr] and document-detail text edits with their settings.
struct SettingEdit {
    const char* name;
    QString LedgerSettings::*field;
};

const SettingEdit setting_edits[] = {
    {"scSestPrijmeni", &LedgerSettings::sest_prijmeni}, {"scSestJmeno", &LedgerSettings::sest_jmeno},
    {"scSestTelef", &LedgerSettings::sest_telef},       {"scCPracUfo", &LedgerSettings::c_pracufo},
    {"scCOkec", &LedgerSettings::c_okec},
    {"scEmail", &LedgerSettings::email},                {"scIdDats", &LedgerSettings::id_dats},
    {"scJmeno", &LedgerSettings::jmeno},                {"scPrijmeni", &LedgerSettings::prijmeni},
    {"scOprJmeno", &LedgerSettings::opr_jmeno},         {"scOprPrijmeni", &LedgerSettings::opr_prijmeni},
    {"scOprPostaveni", &LedgerSettings::opr_postaveni}, {"scPrikazce", &LedgerSettings::prikazce},
    {"scSpravce", &LedgerSettings::spravce},            {"scPrubeznaKontrola", &LedgerSettings::prubezna_kontrola},
    {"scNaslednaKontrola", &LedgerSettings::nasledna_kontrola},
};

} // namespace

BasicParametersWindow::BasicParametersWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(window_caption(QStringLiteral("Základní parametry")));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    add_basic_parameter_pages(tabs);
    // All six tab titles stay readable: the window is at least as wide as the tab row.
    tabs->setMinimumWidth(tabs->tabBar()->sizeHint().width() + 8);
    layout->addWidget(tabs);
    connect(findChild<QComboBox*>(QStringLiteral("scTypDS")), &QComboBox::currentIndexChanged, this,
            &BasicParametersWindow::apply_subject_type);

    auto* faults = new QPlainTextEdit(this);
    faults->setObjectName(QStringLiteral("scchyby"));
    faults->setReadOnly(true);
    faults->setMaximumHeight(60);
    faults->hide();
    layout->addWidget(faults);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Uložit"), this);
    save->setObjectName(QStringLiteral("btUlozit"));
    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    cancel->setObjectName(QStringLiteral("btStorno"));
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);
}

QLineEdit* BasicParametersWindow::edit(const QString& name) const { return findChild<QLineEdit*>(name); }

void BasicParametersWindow::setEntry(const BasicParameters& entry, const QString& firm_label) {
    base_ = entry;
    const LedgerControlRecord& r = entry.record;
    style_form(this);
    setWindowTitle(window_caption(QStringLiteral("Základní parametry"), firm_label));
    for (int i = 0; i < 3; ++i) edit(QStringLiteral("Edit%1").arg(44 + i))->setText(r.registration_lines[i]);
    findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->setChecked(r.organisation_type == 1);
    findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->setChecked(r.organisation_type == 2);
    for (int m = 0; m < 13; ++m) findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(m + 1))->setChecked(r.closed_months[m]);
    for (const AccountEdit& a : single_accounts) edit(QString::fromLatin1(a.name))->setText(QString::number(r.*a.field));
    for (const AccountList& list : account_lists())
        for (int i = 0; i < 5; ++i) edit(list.names[i])->setText(QString::number((r.*list.field)[i]));
    for (int i = 0; i < 4; ++i)
        findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(11 + i))->setChecked(r.invoice_book_link == i + 1);
    edit(QStringLiteral("scDphS1"))->setText(entry.basic_rate);
    edit(QStringLiteral("scDphS2"))->setText(entry.first_reduced_rate);
    edit(QStringLiteral("scDphS3"))->setText(entry.second_reduced_rate);
    const LedgerSettings& s = entry.settings;
    findChild<QCheckBox*>(QStringLiteral("scTiskInformaci"))->setChecked(s.tisk_informaci);
    findChild<QComboBox*>(QStringLiteral("scTypDS"))->setCurrentIndex(s.typ_ds == 0 ? 0 : 1);
    findChild<QComboBox*>(QStringLiteral("scCUfo"))->setCurrentIndex(s.c_ufo);
    for (const SettingEdit& e : setting_edits) edit(QString::fromLatin1(e.name))->setText(s.*e.field);
    apply_subject_type();
    findChild<QTabWidget*>()->setCurrentIndex(0);
    findChild<QPushButton*>(QStringLiteral("btStorno"))->setFocus();
}

BasicParameters BasicParametersWindow::entry() const {
    BasicParameters out = base_;
    LedgerControlRecord& r = out.record;
    for (int i = 0; i < 3; ++i) r.registration_lines[i] = edit(QStringLiteral("Edit%1").arg(44 + i))->text().left(30);
    if (findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->isChecked()) r.organisation_type = 1;
    if (findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->isChecked()) r.organisation_type = 2;
    for (int m = 0; m < 13; ++m) r.closed_months[m] = findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(m + 1))->isChecked();
    for (const AccountEdit& a : single_accounts) r.*a.field = account_from_text(edit(QString::fromLatin1(a.name))->text());
    for (const AccountList& list : account_lists())
        for (int i = 0; i < 5; ++i) (r.*list.field)[i] = account_from_text(edit(list.names[i])->text());
    for (int i = 0; i < 4; ++i)
        if (findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(11 + i))->isChecked())
            r.invoice_book_link = static_cast<std::int16_t>(i + 1);
    out.basic_rate = edit(QStringLiteral("scDphS1"))->text();
    out.first_reduced_rate = edit(QStringLiteral("scDphS2"))->text();
    out.second_reduced_rate = edit(QStringLiteral("scDphS3"))->text();
    LedgerSettings& s = out.settings;
    s.tisk_informaci = findChild<QCheckBox*>(QStringLiteral("scTiskInformaci"))->isChecked();
    s.typ_ds = findChild<QComboBox*>(QStringLiteral("scTypDS"))->currentIndex();
    s.c_ufo = findChild<QComboBox*>(QStringLiteral("scCUfo"))->currentIndex();
    for (const SettingEdit& e : setting_edits) s.*e.field = edit(QString::fromLatin1(e.name))->text();
    return out;
}

void BasicParametersWindow::on_btUlozit_clicked() {
    const QStringList faults = check_basic_parameters(entry());
    auto* memo = findChild<QPlainTextEdit*>(QStringLiteral("scchyby"));
    memo->setPlainText(faults.join(QLatin1Char('\n')));
    memo->setVisible(!faults.isEmpty());
    if (faults.isEmpty()) accept();
}

void BasicParametersWindow::apply_subject_type() {
    const bool natural = findChild<QComboBox*>(QStringLiteral("scTypDS"))->currentIndex() == 0;
    findChild<QWidget*>(QStringLiteral("pnFyzickaOsoba"))->setVisible(natural);
    findChild<QWidget*>(QStringLiteral("pnOpravnenaOsoba"))->setVisible(!natural);
}

} // namespace morvel::ledger
