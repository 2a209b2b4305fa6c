#include "livestock/windows/categories_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "livestock/core/code_lists/category_print.h"
#include "livestock/core/code_lists/category_rules.h"
#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/windows/labelled_field.h"
#include "livestock/windows/row_colour_delegate.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "platform/store/record.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace morvel::livestock {

namespace {

// A rule field: "." typed becomes ",", and only the characters of its notation.
QLineEdit* rule_field(QGridLayout* grid, QWidget* parent, const QString& name, const QString& caption,
                      const QString& pattern_hint, int row, int max_length) {
    QLineEdit* edit = labelled_field(grid, parent, name, caption, row);
    edit->setMaxLength(max_length);
    attach_typed_rule(edit, QLatin1Char('.'), QLatin1Char(','), QStringLiteral("[0-9,:\\-]*"));
    grid->addWidget(new QLabel(pattern_hint, parent), row, 2);
    return edit;
}

QString shown_amount(double x) { return std::abs(x) <= 0.001 ? QString() : format_grouped(x); }
QString dots_for_zero(int n) { return n == 0 ? QStringLiteral("..") : QString::number(n); }
QString percent_text(double x) {
    return std::abs(x) <= 0.001 ? QStringLiteral("..") : QString::number(x, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
}
QString typed_number_text(int n) { return n == 0 ? QString() : QString::number(n); }
QString typed_decimal_text(double x) {
    return std::abs(x) < 0.001 ? QString() : QString::number(x, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

LedgerCodesWindow::LedgerCodesWindow(const QString& ledger_folder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm36"));
    setWindowTitle(window_caption(QStringLiteral("Povolené výkony a účty")));
    set_help_topic(this, QStringLiteral("zv_kategorie"));
    auto* layout = new QHBoxLayout(this);
    store::Database ledger(resolve_path(ledger_folder));
    const auto add_list = [&](const QString& name, const QString& title, const QStringList& headings,
                              const QString& sql) {
        auto* box = new QGroupBox(title, this);
        auto* table = new QTableWidget(box);
        table->setObjectName(name);
        table->setColumnCount(int(headings.size()));
        table->setHorizontalHeaderLabels(headings);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        store::Query q = ledger.query(sql);
        while (q.next()) {
            const int row = table->rowCount();
            table->insertRow(row);
            for (int c = 0; c < headings.size(); ++c)
                table->setItem(row, c, new QTableWidgetItem(q.value(c).toString()));
        }
        table->resizeColumnsToContents();
        (new QVBoxLayout(box))->addWidget(table);
        layout->addWidget(box);
    };
    add_list(QStringLiteral("DBGridVykony"), QStringLiteral("Povolené výkony"),
             {QStringLiteral("výkon"), QStringLiteral("slovní vyjádření")},
             QStringLiteral("SELECT Vykon, Text FROM Vykony ORDER BY Vykon"));
    add_list(QStringLiteral("DBGridUcty"), QStringLiteral("Povolené účty"),
             {QStringLiteral("SU"), QStringLiteral("AU"), QStringLiteral("slovní vyjádření")},
             QStringLiteral("SELECT Su, Au, Nazev FROM Osnova ORDER BY Su, Au"));
    resize(900, 560);
}

CategoryDialog::CategoryDialog(LivestockSession& session, QWidget* parent)
    : DetailDialog(QStringLiteral("TForm5"), QStringLiteral("Kategorie"), parent), session_(session) {
    set_help_topic(this, QStringLiteral("zv_kategorie"));
    number_ = labelled_field(form(), this, QStringLiteral("edCislo"), QStringLiteral("Číslo"), 0);
    attach_integer_filter(number_, minus_never, 3);
    name_ = labelled_field(form(), this, QStringLiteral("edNazev"), QStringLiteral("Název"), 1);
    name_->setMaxLength(30);
    form()->addWidget(new QLabel(QStringLiteral("U  SKUPINY  SE  ZADÁVÁ  POUZE  SLOVNÍ  NÁZEV"), this), 2, 0, 1, 3);
    category_panel_ = new QWidget(this);
    category_panel_->setObjectName(QStringLiteral("pnKategorie"));
    build_category_panel(category_panel_);
    form()->addWidget(category_panel_, 3, 0, 1, 3);
    asset_panel_ = new QWidget(this);
    asset_panel_->setObjectName(QStringLiteral("pnDaz"));
    build_asset_panel(asset_panel_);
    form()->addWidget(asset_panel_, 4, 0, 1, 3);
    findings_ = new QListWidget(this);
    findings_->setObjectName(QStringLiteral("lbChyby"));
    findings_->setFocusPolicy(Qt::NoFocus);
    findings_->setMinimumWidth(330);
    findings_->setStyleSheet(QStringLiteral("color: red;"));
    form()->addWidget(findings_, 0, 3, 5, 1);
    auto* ledger_codes = new QPushButton(QStringLiteral("Povolené výkony a účty"), this);
    ledger_codes->setObjectName(QStringLiteral("btVykonyUcty"));
    connect(ledger_codes, &QPushButton::clicked, this, [this] { LedgerCodesWindow(session_.ledgerFolder, this).exec(); });
    form()->addWidget(ledger_codes, 5, 3);

    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (edit == number_)
                number_left();
            else
                check();
        });
    connect(record_kind_, &QComboBox::activated, this, [this] { record_kind_chosen(); });
    connect(price_unit_, &QComboBox::activated, this, [this] { check(); });
}

void CategoryDialog::build_category_panel(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    su_ = labelled_field(grid, panel, QStringLiteral("edSU"), QStringLiteral("SU"), 0);
    au_ = labelled_field(grid, panel, QStringLiteral("edAU"), QStringLiteral("AU"), 1);
    output_ = labelled_field(grid, panel, QStringLiteral("edVykon"), QStringLiteral("Výkon"), 2);
    for (QLineEdit* e : {su_, au_, output_}) attach_integer_filter(e, minus_never, 3);
    rearing_ = labelled_field(grid, panel, QStringLiteral("edCenaPrichovku"), QStringLiteral("Cena příchovku"), 3);
    gain_ = labelled_field(grid, panel, QStringLiteral("edCenaPrirustku"), QStringLiteral("Cena přírůstku"), 4);
    for (QLineEdit* e : {rearing_, gain_}) attach_decimal_filter(e, minus_never, 7, 2);
    price_unit_ = new QComboBox(panel);
    price_unit_->setObjectName(QStringLiteral("cbCena"));
    price_unit_->addItems({QStringLiteral("kus"), QStringLiteral("kilogram")});
    price_unit_->setCurrentIndex(-1);
    auto* price_label = new QLabel(QStringLiteral("Cenu sledovat za"), panel);
    price_label->setBuddy(price_unit_);
    grid->addWidget(price_label, 5, 0);
    grid->addWidget(price_unit_, 5, 1);
    record_kind_ = new QComboBox(panel);
    record_kind_->setObjectName(QStringLiteral("cbEvidence"));
    record_kind_->addItems({QStringLiteral("hromadná"), QStringLiteral("položková bez HIMu"),
                            QStringLiteral("položková včetně HIMu")});
    record_kind_->setCurrentIndex(-1);
    auto* kind_label = new QLabel(QStringLiteral("Evidence"), panel);
    kind_label->setBuddy(record_kind_);
    grid->addWidget(kind_label, 6, 0);
    grid->addWidget(record_kind_, 6, 1);
    in_register_ = new QCheckBox(QStringLiteral("Sleduje se v ÚE"), panel);
    in_register_->setObjectName(QStringLiteral("chUE"));
    grid->addWidget(in_register_, 7, 1);
    movements_ = rule_field(grid, panel, QStringLiteral("edPohyby"), QStringLiteral("A)  povolené pohyby:"),
                            QStringLiteral(" vzor: xx,xx,xx,xx "), 8, 150);
    transfers_ = rule_field(grid, panel, QStringLiteral("edPrevody"), QStringLiteral("B)  povoluje se převod do kategorie:"),
                            QStringLiteral(" vzor: xxx,xxx,xxx "), 9, 100);
    stables_ = rule_field(grid, panel, QStringLiteral("edStaje"), QStringLiteral("C) povolená čísla stájí"),
                          QStringLiteral(" vzor: xx,xx-xx,xx "), 10, 100);
    centres_ = rule_field(grid, panel, QStringLiteral("edStrediska"), QStringLiteral("D)  převod stáje na účetní středisko"),
                          QStringLiteral(" vzor: xx:xx,xx-xx:xx "), 11, 150);
    grid->addWidget(new QLabel(QStringLiteral("( není-li zde kombinace uvedena, bude se stáj účtovat na středisko nula )"),
                               panel),
                    12, 0, 1, 3);
}

void CategoryDialog::build_asset_panel(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("ÚDAJE  PRO  DAZ (účetní)"), panel), 0, 0, 1, 2);
    accounting_group_ = labelled_field(grid, panel, QStringLiteral("edUcetniSkupina"), QStringLiteral("Účetní skupina"), 1);
    depreciation_group_ = labelled_field(grid, panel, QStringLiteral("edOdpisovaSkupina"),
                                         QStringLiteral("Účetní odpisová skupina"), 2);
    for (QLineEdit* e : {accounting_group_, depreciation_group_}) attach_integer_filter(e, minus_never, 2);
    accounting_percent_ = labelled_field(grid, panel, QStringLiteral("edUcetniProcento"), QStringLiteral("Účetní procento"), 3);
    attach_decimal_filter(accounting_percent_, minus_never, 7, 2);
    classification_ = labelled_field(grid, panel, QStringLiteral("edSkp"), QStringLiteral("SKP"), 4);
    attach_classification_rule(classification_);
    grid->addWidget(new QLabel(QStringLiteral("ÚDAJE  PRO  DAZ (daňové)"), panel), 0, 2, 1, 2);
    tax_group_ = labelled_field(grid, panel, QStringLiteral("edDanovaSkupina"),
                               QStringLiteral("Daňová odpisová skupina (1 nebo 2)"), 1, 2);
    attach_integer_filter(tax_group_, minus_never, 2);
    tax_percent_ = labelled_field(grid, panel, QStringLiteral("edDanoveProcento"), QStringLiteral("Daňové procento"), 2, 2);
    attach_decimal_filter(tax_percent_, minus_never, 7, 2);
    which_year_ = labelled_field(grid, panel, QStringLiteral("edKteryRok"), QStringLiteral("Který rok (vždy 1)"), 3, 2);
    attach_integer_filter(which_year_, minus_never, 1);
}

CategoryForm CategoryDialog::typed() const {
    CategoryForm f;
    f.number = number_->text();
    f.name = name_->text();
    f.category_panel = !category_panel_->isHidden();
    f.synthetic_account = su_->text();
    f.analytic_account = au_->text();
    f.output = output_->text();
    f.record_kind = record_kind_->currentIndex() + 1;
    f.movements = movements_->text();
    f.transfers = transfers_->text();
    f.stables = stables_->text();
    f.centres = centres_->text();
    f.accounting_group = accounting_group_->text();
    f.depreciation_group = depreciation_group_->text();
    f.accounting_percent = accounting_percent_->text();
    f.tax_group = tax_group_->text();
    f.tax_percent = tax_percent_->text();
    f.which_year = which_year_->text();
    return f;
}

QStringList CategoryDialog::findings() const { return check_category_form(typed(), session_.lists); }

void CategoryDialog::check() {
    const QStringList found = findings();
    findings_->clear();
    findings_->addItems(found.isEmpty() ? no_findings_lines() : found);
    save_action()->setEnabled(found.isEmpty());
}

void CategoryDialog::number_left() {
    if (!number_->text().trimmed().isEmpty()) {
        const bool header = number_->text().toInt() % 100 == 0;
        category_panel_->setHidden(header);
        if (header) {
            for (QLineEdit* e : {su_, au_, output_, rearing_, gain_, accounting_group_, classification_,
                                 accounting_percent_, tax_group_, tax_percent_, which_year_, movements_, transfers_,
                                 stables_, centres_})
                e->clear();
        }
        asset_panel_->setHidden(header || record_kind_->currentIndex() + 1 != ItemRecordsWithAssets);
    }
    check();
}

void CategoryDialog::record_kind_chosen() {
    const bool assets = record_kind_->currentIndex() + 1 == ItemRecordsWithAssets;
    asset_panel_->setHidden(!assets);
    if (!assets)
        for (QLineEdit* e : {accounting_group_, classification_, accounting_percent_, tax_group_, tax_percent_, which_year_})
            e->clear();
    check();
}

void CategoryDialog::fill(const Category& c) {
    number_->setText(former_ < 0 ? QString() : QString::number(c.number));
    name_->setText(c.name);
    su_->setText(typed_number_text(c.synthetic_account));
    au_->setText(typed_number_text(c.analytic_account));
    output_->setText(typed_number_text(c.output));
    rearing_->setText(typed_decimal_text(c.rearing_price));
    gain_->setText(typed_decimal_text(c.gain_price));
    movements_->setText(c.permitted_movements);
    transfers_->setText(c.permitted_transfers);
    stables_->setText(c.permitted_stables);
    centres_->setText(c.stable_centres);
    accounting_group_->setText(typed_number_text(c.accounting_group));
    depreciation_group_->setText(typed_number_text(c.depreciation_group));
    accounting_percent_->setText(typed_decimal_text(c.accounting_percent));
    classification_->setText(c.classification);
    tax_group_->setText(typed_number_text(c.tax_group));
    tax_percent_->setText(typed_decimal_text(c.tax_percent));
    which_year_->setText(typed_number_text(c.which_year));
    if (former_ >= 0) {
        // A new category keeps the choices the window showed last.
        price_unit_->setCurrentIndex(c.price_unit - 1);
        record_kind_->setCurrentIndex(c.record_kind - 1);
        in_register_->setChecked(c.in_register);
    }
    category_panel_->setHidden(former_ >= 0 && c.is_group_header());
    asset_panel_->setHidden(category_panel_->isHidden() || record_kind_->currentIndex() + 1 != ItemRecordsWithAssets);
}

void CategoryDialog::take(Category& c) const {
    c.number = number_->text().toInt();
    c.name = name_->text();
    c.synthetic_account = su_->text().toInt();
    c.analytic_account = au_->text().toInt();
    c.output = output_->text().toInt();
    c.rearing_price = typed_amount(rearing_->text());
    c.gain_price = typed_amount(gain_->text());
    if (!category_panel_->isHidden()) {
        c.price_unit = price_unit_->currentIndex() + 1;
        c.record_kind = record_kind_->currentIndex() + 1;
        c.in_register = in_register_->isChecked();
    }
    c.permitted_movements = movements_->text();
    c.permitted_transfers = transfers_->text();
    c.permitted_stables = stables_->text();
    c.stable_centres = centres_->text();
    c.accounting_group = accounting_group_->text().toInt();
    c.depreciation_group = depreciation_group_->text().toInt();
    c.accounting_percent = typed_amount(accounting_percent_->text());
    c.classification = classification_->text();
    c.tax_group = tax_group_->text().toInt();
    c.tax_percent = typed_amount(tax_percent_->text());
    c.which_year = which_year_->text().toInt();
}

bool CategoryDialog::edit(Category& row, int former) {
    former_ = former;
    setWindowTitle(window_caption(former < 0 ? QStringLiteral("Nový záznam") : QStringLiteral("Oprava záznamu")));
    fill(row);
    check();
    number_->setFocus();
    guard_.remember();
    if (exec() != QDialog::Accepted) return false;
    take(row);
    return true;
}

bool CategoryDialog::confirm_save() {
    // A field changed but not left yet is checked too.
    check();
    if (!save_action()->isEnabled()) return false;
    const QString refusal = category_save_refusal(number_->text().toInt(), former_, session_.lists);
    if (refusal.isEmpty()) return true;
    inform_user(refusal);
    number_->setFocus();
    return false;
}

CategoriesWindow::CategoriesWindow(LivestockSession& session, QWidget* parent)
    : LivestockListWindow(QStringLiteral("TForm4"), QStringLiteral("Povolené druhy kategorií"), categories_table,
                          QStringLiteral("By_cislo"), session, parent) {
    set_help_topic(this, QStringLiteral("zv_kategorie"));
    details_ = new QWidget(this);
    details_->setObjectName(QStringLiteral("pnDetail"));
    auto* column = new QVBoxLayout(details_);
    facts_ = new QLabel(details_);
    facts_->setObjectName(QStringLiteral("lbUdaje"));
    column->addWidget(facts_);
    const QString titles[4] = {QStringLiteral("Povolené pohyby"), QStringLiteral("Povoluje se převod do kategorie"),
                               QStringLiteral("Povolené stáje"), QStringLiteral("Převod stáje na účetní středisko")};
    for (int i = 0; i < 4; ++i) {
        column->addWidget(new QLabel(titles[i], details_));
        rules_[i] = new QListWidget(details_);
        rules_[i]->setObjectName(QStringLiteral("lbPravidlo%1").arg(QChar('A' + i)));
        rules_[i]->setFocusPolicy(Qt::NoFocus);
        column->addWidget(rules_[i]);
    }
    details_->setMinimumWidth(330);
    body()->addWidget(details_);
}

QList<store::TableModel::Column> CategoriesWindow::columns() const {
    return {{QStringLiteral("Cislo"), QStringLiteral("číslo"),
             [](const QVariant& v) { return QStringLiteral("%1").arg(v.toInt(), 3, 10, QLatin1Char('0')); }},
            {QStringLiteral("Nazev"), QStringLiteral("název"), {}}};
}

void CategoriesWindow::reload_lists() { session_.lists.load_categories(session_.database()); }

void CategoriesWindow::before_open() {
    if (!qobject_cast<RowColourDelegate*>(grid()->itemDelegate()))
        grid()->setItemDelegate(new RowColourDelegate(grid(), category_row_colour));
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { show_details(); });
    show_details();
}

void CategoriesWindow::show_details() {
    const store::Record r = current_record(*model(), grid());
    const Category* c = r.isEmpty() ? nullptr : session_.lists.category(r.integer(QStringLiteral("Cislo")));
    details_->setVisible(c && !c->is_group_header());
    if (!c || c->is_group_header()) return;
    QStringList lines;
    lines << QStringLiteral("SU: %1   AU: %2   Výkon: %3")
                 .arg(dots_for_zero(c->synthetic_account), dots_for_zero(c->analytic_account), dots_for_zero(c->output));
    lines << QStringLiteral("Cena příchovku: ") + shown_amount(c->rearing_price)
          << QStringLiteral("Cena přírůstku: ") + shown_amount(c->gain_price);
    if (c->price_unit == PerPiece) lines << QStringLiteral("Cena se sleduje za kus.");
    if (c->price_unit == PerKilogram) lines << QStringLiteral("Cena se sleduje za kilogram.");
    const QString kinds[] = {QStringLiteral("Evidence je hromadná."), QStringLiteral("Evidence je položková bez HIMu."),
                             QStringLiteral("Evidence je položková včetně HIMu.")};
    if (c->record_kind >= 1 && c->record_kind <= 3) lines << kinds[c->record_kind - 1];
    lines << (c->in_register ? QStringLiteral("Sleduje se v ústřední evidenci.")
                             : QStringLiteral("Nesleduje se v ústřední evidenci."));
    if (c->record_kind == ItemRecordsWithAssets) {
        lines << QStringLiteral("Účetní hodnoty: účetní skupina: %1, účetní odpis.skup.: %2, účetní procento: %3, S K P : %4")
                     .arg(dots_for_zero(c->accounting_group), dots_for_zero(c->depreciation_group),
                          percent_text(c->accounting_percent), c->classification)
              << QStringLiteral("Daňové hodnoty: daňová skupina: %1, daňové procento: %2, který rok: %3")
                     .arg(dots_for_zero(c->tax_group), percent_text(c->tax_percent), dots_for_zero(c->which_year));
    }
    facts_->setText(lines.join(QLatin1Char('\n')));
    facts_->setWordWrap(true);
    bool faulty_stables = false, faulty_centres = false;
    const QStringList decoded[4] = {decode_movements_rule(c->permitted_movements, session_.lists),
                                    decode_transfers_rule(c->permitted_transfers, session_.lists),
                                    decode_stables_rule(c->permitted_stables, session_.lists, &faulty_stables),
                                    decode_centres_rule(c->stable_centres, &faulty_centres)};
    for (int i = 0; i < 4; ++i) {
        rules_[i]->clear();
        rules_[i]->addItems(decoded[i]);
    }
    // A rule written past the category check (another program, an old file).
    if (faulty_stables || faulty_centres) inform_user(QStringLiteral("Sem by program neměl dojít."));
}

CategoryDialog* CategoriesWindow::dialog() {
    auto* d = findChild<CategoryDialog*>();
    return d ? d : new CategoryDialog(session_, this);
}

void CategoriesWindow::add() {
    Category row;
    if (dialog()->edit(row, -1)) {
        save_category(session_.database(), row);
        show_changed(row.id);
    } else {
        grid()->setFocus();
    }
}

void CategoriesWindow::edit() {
    const store::Record r = current_record(*model(), grid());
    if (r.isEmpty()) return;
    const Category* listed = session_.lists.category(r.integer(QStringLiteral("Cislo")));
    Category row = listed ? *listed : Category{};
    row.id = r.value(QStringLiteral("Pocitadlo")).toLongLong();
    if (dialog()->edit(row, row.number)) save_category(session_.database(), row);
    show_changed(row.id);
    show_details();
}

void CategoriesWindow::print() {
    const qint64 key = current_key(*model(), grid());
    store::Database ledger(resolve_path(session_.ledgerFolder));
    const ledger::FirmSetup firm = ledger::read_firm_setup(ledger);
    auto setup = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("Adr1"), QStringLiteral("Adr2"), QStringLiteral("Adr3"), QStringLiteral("ICO")});
    setup->add_row({firm.adr1, firm.adr2, firm.adr3, firm.ico});
    const QDateTime now = QDateTime::currentDateTime();
    report::DataSources sources;
    sources.add(QStringLiteral("Kategorie"), category_print_rows(session_.lists));
    sources.add(QStringLiteral("Setup"), setup);
    sources.set(QStringLiteral("roro"), session_.year);
    sources.set(QStringLiteral("datum"), now.date().toString(QStringLiteral("d.M.yyyy")));
    sources.set(QStringLiteral("cas"), now.time().toString(QStringLiteral("H:mm")));
    show_template_print(this, QStringLiteral("zv_kategorie.fr3"), sources, objectName());
    reload_and_locate(*model(), grid(), key);
    grid()->setFocus();
}

void CategoriesWindow::remove() {
    const store::Record r = current_record(*model(), grid());
    if (r.isEmpty()) return;
    const QString refusal = category_delete_refusal(r.integer(QStringLiteral("Cislo")), session_.lists);
    if (!refusal.isEmpty()) {
        inform_user(refusal);
        grid()->setFocus();
        return;
    }
    delete_current(QStringLiteral("Opravdu chcete vypustit označenou kategorii?"));
    show_details();
}

void CategoryDialog::reject() {
    if (guard_.may_close()) DetailDialog::reject();
}

} // namespace morvel::livestock
