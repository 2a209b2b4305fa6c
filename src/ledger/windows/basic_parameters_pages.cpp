#include "ledger/windows/basic_parameters_pages.h"

#include "ledger/core/control/basic_parameters.h"
#include "shared/widgets/kv_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::ledger {

QStringList balance_watch_edits() { return {"Edit39", "Edit40", "Edit41", "Edit42", "Edit43"}; }
QStringList customer_vat_edits() { return {"Edit5", "Edit6", "Edit7", "Edit8", "Edit9"}; }
QStringList supplier_vat_edits() { return {"Edit15", "Edit16", "Edit17", "Edit18", "Edit19"}; }
QStringList customer_other_edits() { return {"Edit10", "Edit11", "Edit12", "Edit13", "Edit14"}; }
QStringList supplier_other_edits() { return {"Edit20", "Edit21", "Edit22", "Edit23", "Edit24"}; }
QStringList purchase_vat_edits() { return {"Edit28", "Edit29", "Edit30", "Edit105", "Edit106"}; }
QStringList sales_vat_edits() { return {"Edit31", "Edit32", "Edit33", "Edit107", "Edit108"}; }

namespace {

const char* const month_names[13] = {"stav k 1.1.", "leden", "únor",  "březen", "duben",    "květen",  "červen",
                                     "červenec",    "srpen", "září", "říjen",  "listopad", "prosinec"};

// A field named and labelled; its label also names it for screen readers.
template <typename W> W* field(W* widget, const QString& name, const QString& label) {
    widget->setObjectName(name);
    widget->setAccessibleName(label);
    return widget;
}

QLineEdit* text_edit(QWidget* owner, const QString& name, const QString& label, int max_length) {
    auto* e = field(new QLineEdit(owner), name, label);
    if (max_length > 0)
        e->setMaxLength(max_length);
    return e;
}

// Room for a synthetic account of three digits.
QLineEdit* account_edit(QWidget* owner, const QString& name, const QString& label) {
    auto* e = text_edit(owner, name, label, 3);
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    return e;
}

// A labelled field; a maximum length of 3 is an account.
struct Row {
    QString label;
    QString name;
    int max_length = 0;
};

QGroupBox* form_group(QWidget* page, const QString& title, const QList<Row>& rows) {
    auto* group = new QGroupBox(title, page);
    auto* form = new QFormLayout(group);
    for (const Row& row : rows)
        form->addRow(row.label, row.max_length == 3 ? account_edit(group, row.name, row.label)
                                                    : text_edit(group, row.name, row.label, row.max_length));
    return group;
}

struct TableRow {
    QString label;
    QStringList names;
};

// Account edits in rows under numbered or named columns.
QGroupBox* account_table(QWidget* page, const QString& title, const QStringList& columns, const QList<TableRow>& rows) {
    auto* group = new QGroupBox(title, page);
    auto* grid = new QGridLayout(group);
    for (int c = 0; c < columns.size(); ++c)
        grid->addWidget(new QLabel(columns[c], group), 0, c + 1, Qt::AlignHCenter);
    for (int r = 0; r < rows.size(); ++r) {
        auto* label = new QLabel(rows[r].label, group);
        grid->addWidget(label, r + 1, 0);
        for (int c = 0; c < rows[r].names.size(); ++c) {
            QLineEdit* e = account_edit(group, rows[r].names[c], rows[r].label + QStringLiteral(", ") + columns[c]);
            if (c == 0)
                label->setBuddy(e);
            grid->addWidget(e, r + 1, c + 1);
        }
    }
    grid->setColumnStretch(columns.size() + 1, 1);
    return group;
}

QStringList numbered_columns() {
    return {QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3."), QStringLiteral("4."),
            QStringLiteral("5.")};
}

QWidget* page(QTabWidget* tabs, const QString& title, QVBoxLayout*& column) {
    auto* p = new QWidget(tabs);
    column = new QVBoxLayout(p);
    tabs->addTab(p, title);
    return p;
}

void add_firm_page(QTabWidget* tabs) {
    QVBoxLayout* column = nullptr;
    QWidget* p = page(tabs, QStringLiteral("Firma"), column);
    column->addWidget(form_group(p, QStringLiteral("Organizace je zapsána v evidenci"),
                                 {{QStringLiteral("1. řádek"), QStringLiteral("Edit44"), 30},
                                  {QStringLiteral("2. řádek"), QStringLiteral("Edit45"), 30},
                                  {QStringLiteral("3. řádek"), QStringLiteral("Edit46"), 30}}));
    auto* type = new QGroupBox(QStringLiteral("Typ organizace"), p);
    auto* types = new QVBoxLayout(type);
    types->addWidget(field(new QRadioButton(QStringLiteral("hospodářská"), type), QStringLiteral("RadioButton1"),
                           QStringLiteral("hospodářská")));
    types->addWidget(field(new QRadioButton(QStringLiteral("příspěvková"), type), QStringLiteral("RadioButton2"),
                           QStringLiteral("příspěvková")));
    column->addWidget(type);
    column->addStretch();
}

void add_closures_page(QTabWidget* tabs) {
    QVBoxLayout* column = nullptr;
    QWidget* p = page(tabs, QStringLiteral("Uzávěrky"), column);
    auto* group = new QGroupBox(QStringLiteral("Uzavřené měsíce"), p);
    auto* grid = new QGridLayout(group);
    for (int m = 0; m < 13; ++m) {
        const QString caption = QString::fromUtf8(month_names[m]);
        // "stav k 1.1." heads the list; the months follow in two columns of six.
        grid->addWidget(field(new QCheckBox(caption, group), QStringLiteral("CheckBox%1").arg(m + 1), caption),
                        m == 0 ? 0 : 1 + (m - 1) % 6, m == 0 ? 0 : (m - 1) / 6);
    }
    column->addWidget(group);
    column->addStretch();
}

void add_accounts_page(QTabWidget* tabs) {
    QVBoxLayout* column = nullptr;
    QWidget* p = page(tabs, QStringLiteral("Účty"), column);
    column->addWidget(form_group(p, QStringLiteral("Vybrané účty"),
                                 {{QStringLiteral("Materiál na cestě"), QStringLiteral("Edit34"), 3},
                                  {QStringLiteral("Cenový rozdíl materiálu"), QStringLiteral("Edit35"), 3},
                                  {QStringLiteral("Odběratelé"), QStringLiteral("Edit36"), 3},
                                  {QStringLiteral("Neinvest. dodavatelé"), QStringLiteral("Edit37"), 3},
                                  {QStringLiteral("Pokladna"), QStringLiteral("Edit38"), 3}}));
    const QStringList bounds{QStringLiteral("Od"), QStringLiteral("Do")};
    column->addWidget(account_table(p, QStringLiteral("Intervaly pro účty nákladů"), bounds,
                                    {{QStringLiteral("1. interval"), {"Edit1", "Edit2"}},
                                     {QStringLiteral("2. interval"), {"Edit101", "Edit102"}}}));
    column->addWidget(account_table(p, QStringLiteral("Intervaly pro účty výnosů"), bounds,
                                    {{QStringLiteral("1. interval"), {"Edit3", "Edit4"}},
                                     {QStringLiteral("2. interval"), {"Edit103", "Edit104"}}}));
    column->addWidget(account_table(p, QStringLiteral("Při zadávání zobrazovat zůstatky na účtech"), numbered_columns(),
                                    {{QStringLiteral("Účty"), balance_watch_edits()}}));
    column->addStretch();
}

void add_open_items_page(QTabWidget* tabs) {
    QVBoxLayout* column = nullptr;
    QWidget* p = page(tabs, QStringLiteral("Saldokonto"), column);
    column->addWidget(account_table(p, QStringLiteral("Saldokonto - účty sledované ve výkazu DPH"), numbered_columns(),
                                    {{QStringLiteral("Odběratelé"), customer_vat_edits()},
                                     {QStringLiteral("Dodavatelé"), supplier_vat_edits()}}));
    column->addWidget(account_table(p, QStringLiteral("Saldokonto - účty, které se nesledují ve výkazu DPH"),
                                    numbered_columns(),
                                    {{QStringLiteral("Odběratelé"), customer_other_edits()},
                                     {QStringLiteral("Dodavatelé"), supplier_other_edits()}}));
    column->addStretch();
}

void add_vat_page(QTabWidget* tabs) {
    QVBoxLayout* column = nullptr;
    QWidget* p = page(tabs, QStringLiteral("DPH"), column);
    column->addWidget(form_group(p, QStringLiteral("Účet DPH"),
                                 {{QStringLiteral("Sleduje se na účtu"), QStringLiteral("Edit25"), 3}}));
    auto* rates = new QGroupBox(QStringLiteral("Sazby DPH v %"), p);
    auto* form = new QFormLayout(rates);
    form->addRow(QStringLiteral("Základní sazba"),
                 text_edit(rates, QStringLiteral("scDphS1"), QStringLiteral("Základní sazba"), 5));
    form->addRow(QStringLiteral("První snížená sazba"),
                 text_edit(rates, QStringLiteral("scDphS2"), QStringLiteral("První snížená sazba"), 5));
    auto* third = field(new TkvEdit(rates), QStringLiteral("scDphS3"), QStringLiteral("Druhá snížená sazba"));
    third->setEditType(EditType::etFloat);
    third->setMaxLength(6);
    form->addRow(QStringLiteral("Druhá snížená sazba"), third);
    column->addWidget(rates);
    column->addWidget(account_table(p, QStringLiteral("Účty jdoucí do DPH, ale ne do saldokonta"), numbered_columns(),
                                    {{QStringLiteral("Nákupy"), purchase_vat_edits()},
                                     {QStringLiteral("Prodeje"), sales_vat_edits()}}));
    column->addStretch();
}

void add_links_page(QTabWidget* tabs) {
    QVBoxLayout* column = nullptr;
    QWidget* p = page(tabs, QStringLiteral("Vazby"), column);
    auto* group = new QGroupBox(QStringLiteral("Vazba účetnictví na Knihu došlých faktur"), p);
    auto* choices = new QVBoxLayout(group);
    const char* texts[] = {"žádná vazba", "při účtování VŽDY současný zápis do Knihy faktur",
                           "při účtování DOTAZ na zápis do Knihy faktur",
                           "hodnoty do účetnictví se dosazují z Knihy došlých faktur"};
    for (int i = 0; i < 4; ++i) {
        const QString caption = QString::fromUtf8(texts[i]);
        choices->addWidget(field(new QRadioButton(caption, group), QStringLiteral("RadioButton%1").arg(11 + i), caption));
    }
    column->addWidget(group);
    column->addStretch();
}

void add_other_page(QTabWidget* tabs) {
    QVBoxLayout* column = nullptr;
    QWidget* p = page(tabs, QStringLiteral("Ostatní"), column);
    const QString print_caption = QStringLiteral("Tisk jmen zodpovědných osob na účetním dokladu");
    auto* print = field(new QCheckBox(print_caption, p), QStringLiteral("scTiskInformaci"), print_caption);
    column->addWidget(print);
    QGroupBox* names = form_group(p, QStringLiteral("Zodpovědné osoby"),
                                  {{QStringLiteral("Příkazce operace"), QStringLiteral("scPrikazce")},
                                   {QStringLiteral("Správce rozpočtu"), QStringLiteral("scSpravce")},
                                   {QStringLiteral("Průběžná řídící kontrola"), QStringLiteral("scPrubeznaKontrola")},
                                   {QStringLiteral("Následná řídící kontrola"), QStringLiteral("scNaslednaKontrola")}});
    names->setObjectName(QStringLiteral("pnInformace"));
    names->setVisible(false);
    QObject::connect(print, &QCheckBox::toggled, names, &QWidget::setVisible);
    column->addWidget(names);
    column->addStretch();
}

QComboBox* list(QWidget* owner, const QString& name, const QString& label, const QStringList& items) {
    auto* box = field(new QComboBox(owner), name, label);
    box->addItems(items);
    return box;
}

void add_tax_office_page(QTabWidget* tabs) {
    QVBoxLayout* column = nullptr;
    QWidget* p = page(tabs, QStringLiteral("Finanční úřad"), column);
    auto* note = new QLabel(QStringLiteral("Zde zadáváme údaje společné pro všechna elektronická i tisková podání na "
                                           "finanční úřad."),
                            p);
    note->setWordWrap(true);
    column->addWidget(note);
    auto* office = new QGroupBox(QStringLiteral("Finanční úřad"), p);
    auto* form = new QFormLayout(office);
    form->addRow(QStringLiteral("Typ daňového subjektu"),
                 list(office, QStringLiteral("scTypDS"), QStringLiteral("Typ daňového subjektu"),
                      {QStringLiteral("F - fyzická osoba"), QStringLiteral("P - právnická osoba")}));
    form->addRow(QStringLiteral("Finančnímu úřadu pro"),
                 list(office, QStringLiteral("scCUfo"), QStringLiteral("Finančnímu úřadu pro"), tax_office_names()));
    form->addRow(QStringLiteral("Územní pracoviště v, ve, pro"),
                 text_edit(office, QStringLiteral("scCPracUfo"), QStringLiteral("Územní pracoviště v, ve, pro"), 4));
    form->addRow(QStringLiteral("Hlavní ekonomická činnost (CZ-NACE)"),
                 text_edit(office, QStringLiteral("scCOkec"), QStringLiteral("Hlavní ekonomická činnost (CZ-NACE)"), 6));
    form->addRow(QStringLiteral("E-mail"), text_edit(office, QStringLiteral("scEmail"), QStringLiteral("E-mail"), 0));
    form->addRow(QStringLiteral("ID datové schránky"),
                 text_edit(office, QStringLiteral("scIdDats"), QStringLiteral("ID datové schránky"), 7));
    column->addWidget(office);

    QGroupBox* natural = form_group(p, QStringLiteral("Fyzická osoba"),
                                    {{QStringLiteral("Jméno"), QStringLiteral("scJmeno"), 20},
                                     {QStringLiteral("Příjmení"), QStringLiteral("scPrijmeni"), 36}});
    natural->setObjectName(QStringLiteral("pnFyzickaOsoba"));
    column->addWidget(natural);
    QGroupBox* legal = form_group(p, QStringLiteral("Oprávněná osoba právnické osoby"),
                                  {{QStringLiteral("Jméno"), QStringLiteral("scOprJmeno"), 20},
                                   {QStringLiteral("Příjmení"), QStringLiteral("scOprPrijmeni"), 36},
                                   {QStringLiteral("Vztah k právnické osobě"), QStringLiteral("scOprPostaveni"), 40}});
    legal->setObjectName(QStringLiteral("pnOpravnenaOsoba"));
    column->addWidget(legal);
    column->addWidget(form_group(p, QStringLiteral("Sestavil"),
                                 {{QStringLiteral("Příjmení"), QStringLiteral("scSestPrijmeni"), 36},
                                  {QStringLiteral("Jméno"), QStringLiteral("scSestJmeno"), 20},
                                  {QStringLiteral("Telefon"), QStringLiteral("scSestTelef"), 14}}));
    column->addStretch();
}

} // namespace

void add_basic_parameter_pages(QTabWidget* tabs) {
    add_firm_page(tabs);
    add_closures_page(tabs);
    add_accounts_page(tabs);
    add_open_items_page(tabs);
    add_vat_page(tabs);
    add_links_page(tabs);
    add_other_page(tabs);
    add_tax_office_page(tabs);
}

} // namespace morvel::ledger
