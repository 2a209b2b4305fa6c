#include "ledger/windows/basic_parameters_window.h"

#include "shared/form_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

const char* month_names[13] = {"stav k 1.1.", "leden", "únor", "březen", "duben", "květen", "červen",
                               "červenec", "srpen", "září", "říjen", "listopad", "prosinec"};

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
    return {{{"Edit39", "Edit40", "Edit41", "Edit42", "Edit43"}, &LedgerControlRecord::balance_watch_accounts},
            {{"Edit5", "Edit6", "Edit7", "Edit8", "Edit9"}, &LedgerControlRecord::customer_vat_accounts},
            {{"Edit15", "Edit16", "Edit17", "Edit18", "Edit19"}, &LedgerControlRecord::supplier_vat_accounts},
            {{"Edit10", "Edit11", "Edit12", "Edit13", "Edit14"}, &LedgerControlRecord::customer_other_accounts},
            {{"Edit20", "Edit21", "Edit22", "Edit23", "Edit24"}, &LedgerControlRecord::supplier_other_accounts},
            {{"Edit28", "Edit29", "Edit30", "Edit105", "Edit106"}, &LedgerControlRecord::purchase_vat_accounts},
            {{"Edit31", "Edit32", "Edit33", "Edit107", "Edit108"}, &LedgerControlRecord::sales_vat_accounts}};
}

// The [mfcr] and document-detail text edits with their settings and maximum lengths.
struct SettingEdit {
    const char* name;
    QString LedgerSettings::*field;
    int max_length;
};

const SettingEdit setting_edits[] = {
    {"scSestPrijmeni", &LedgerSettings::sest_prijmeni, 36}, {"scSestJmeno", &LedgerSettings::sest_jmeno, 20},
    {"scSestTelef", &LedgerSettings::sest_telef, 14},       {"scCPracUfo", &LedgerSettings::c_pracufo, 4},
    {"scEmail", &LedgerSettings::email, 0},                 {"scIdDats", &LedgerSettings::id_dats, 7},
    {"scJmeno", &LedgerSettings::jmeno, 20},                {"scPrijmeni", &LedgerSettings::prijmeni, 36},
    {"scOprJmeno", &LedgerSettings::opr_jmeno, 20},         {"scOprPrijmeni", &LedgerSettings::opr_prijmeni, 36},
    {"scOprPostaveni", &LedgerSettings::opr_postaveni, 40}, {"scPrikazce", &LedgerSettings::prikazce, 0},
    {"scSpravce", &LedgerSettings::spravce, 0},             {"scPrubeznaKontrola", &LedgerSettings::prubezna_kontrola, 0},
    {"scNaslednaKontrola", &LedgerSettings::nasledna_kontrola, 0},
};

QLineEdit* make_edit(QWidget* owner, const QString& name, int max_length, QFormLayout* form, const QString& label) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(name);
    if (max_length > 0) e->setMaxLength(max_length);
    form->addRow(label.isEmpty() ? name : label, e);
    return e;
}

QWidget* form_page(QTabWidget* tabs, const QString& title, QFormLayout*& form) {
    auto* page = new QWidget(tabs);
    form = new QFormLayout(page);
    tabs->addTab(page, title);
    return page;
}

} // namespace

BasicParametersWindow::BasicParametersWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Základní parametry"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(tabs);
    QFormLayout* form = nullptr;

    QWidget* firm = form_page(tabs, QStringLiteral("Firma"), form);
    form->addRow(new QLabel(QStringLiteral("Organizace je zapsána v evidenci"), firm));
    for (const char* name : {"Edit44", "Edit45", "Edit46"}) make_edit(firm, name, 30, form, QString());
    auto* type1 = new QRadioButton(QStringLiteral("hospodářská"), firm);
    type1->setObjectName(QStringLiteral("RadioButton1"));
    auto* type2 = new QRadioButton(QStringLiteral("příspěvková"), firm);
    type2->setObjectName(QStringLiteral("RadioButton2"));
    form->addRow(QStringLiteral("Typ orgranizace"), type1);
    form->addRow(QString(), type2);

    QWidget* closures = form_page(tabs, QStringLiteral("Uzávěrky"), form);
    form->addRow(new QLabel(QStringLiteral("Uzavřené měsíce"), closures));
    for (int m = 0; m < 13; ++m) {
        auto* box = new QCheckBox(QString::fromUtf8(month_names[m]), closures);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(m + 1));
        form->addRow(box);
    }

    QWidget* accounts = form_page(tabs, QStringLiteral("Účty"), form);
    QFormLayout* saldo_form = nullptr;
    QWidget* saldo = form_page(tabs, QStringLiteral("Saldokonto"), saldo_form);
    QFormLayout* vat_form = nullptr;
    QWidget* vat = form_page(tabs, QStringLiteral("DPH"), vat_form);
    for (const AccountEdit& a : single_accounts) {
        const bool on_vat = QByteArray(a.name) == "Edit25";
        make_edit(on_vat ? vat : accounts, a.name, 3, on_vat ? vat_form : form,
                  on_vat ? QStringLiteral("Sleduje se na účtu") : QString());
    }
    for (const AccountList& list : account_lists()) {
        const bool is_vat = list.field == &LedgerControlRecord::purchase_vat_accounts ||
                            list.field == &LedgerControlRecord::sales_vat_accounts;
        const bool is_saldo = !is_vat && list.field != &LedgerControlRecord::balance_watch_accounts;
        for (const QString& name : list.names)
            make_edit(is_vat ? vat : is_saldo ? saldo : accounts, name, 3, is_vat ? vat_form : is_saldo ? saldo_form : form,
                      QString());
    }
    make_edit(vat, QStringLiteral("scDphS1"), 5, vat_form, QStringLiteral("Základní sazba"));
    make_edit(vat, QStringLiteral("scDphS2"), 5, vat_form, QStringLiteral("První snížená sazba"));
    make_edit(vat, QStringLiteral("scDphS3"), 6, vat_form, QStringLiteral("Druhá snížená sazba"));

    QWidget* links = form_page(tabs, QStringLiteral("Vazby"), form);
    const char* link_texts[] = {"žádná vazba", "při účtování VŽDY současný zápis do Knihy faktur",
                                "při účtování DOTAZ na zápis do Knihy faktur",
                                "hodnoty do účetnictví se dosazují z Knihy došlých faktur"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(link_texts[i]), links);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(11 + i));
        form->addRow(b);
    }

    QWidget* other = form_page(tabs, QStringLiteral("Ostatní"), form);
    auto* print = new QCheckBox(QStringLiteral("Tisk jmen zodpovědných osob na účetním dokladu"), other);
    print->setObjectName(QStringLiteral("scTiskInformaci"));
    form->addRow(print);
    QFormLayout* office_form = nullptr;
    QWidget* office = form_page(tabs, QStringLiteral("Finanční úřad"), office_form);
    auto* subject = new QComboBox(office);
    subject->setObjectName(QStringLiteral("scTypDS"));
    subject->addItems({QStringLiteral("F - fyzická osoba"), QStringLiteral("P - právnická osoba")});
    office_form->addRow(QStringLiteral("Typ daňového subjektu"), subject);
    auto* offices = new QComboBox(office);
    offices->setObjectName(QStringLiteral("scCUfo"));
    offices->addItems(tax_office_names());
    office_form->addRow(QStringLiteral("Finančnímu úřadu pro"), offices);
    for (const SettingEdit& s : setting_edits) {
        const bool on_other = QByteArray(s.name).startsWith("scPr") && QByteArray(s.name) != "scPrijmeni";
        const bool detail = on_other || QByteArray(s.name) == "scSpravce" || QByteArray(s.name) == "scNaslednaKontrola";
        make_edit(detail ? other : office, s.name, s.max_length, detail ? form : office_form, QString());
    }
    connect(subject, &QComboBox::currentIndexChanged, this, &BasicParametersWindow::apply_subject_type);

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
    setWindowTitle(QStringLiteral("Základní parametry - ") + firm_label);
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
    for (const char* name : {"scJmeno", "scPrijmeni"}) edit(QString::fromLatin1(name))->setVisible(natural);
    for (const char* name : {"scOprJmeno", "scOprPrijmeni", "scOprPostaveni"})
        edit(QString::fromLatin1(name))->setVisible(!natural);
}

} // namespace morvel::ledger
