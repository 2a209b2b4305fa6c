/*
 * Shows loaded cards in a grid with the current card's details on tab pages, and opens the windows
 * that correct its accounting or tax data. rows_ keeps the records in load order while order_ maps
 * grid rows to them, so sorting moves indexes and not records. A change of the current cell runs
 * show_card(), which writes into labels and lists looked up by name in values_ and lists_, both
 * filled by the constructor. openBrowse() supplies rows and order before the modal loop starts.
 * What the value pages show depends on the record kind of the card's category.
 */
#include "livestock/windows/card_browse_window.h"

#include "livestock/core/browse/card_browse.h"
#include "livestock/windows/card_data_windows.h"
#include "livestock/windows/number_and_name.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/striped_rows.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace morvel::livestock {

namespace {

// A page shows its panel or the text standing in for it; the page's stack is what shows one of
// them laid out, a widget merely made visible there keeps no size.
void show_on_page(QWidget* panel, QWidget* missing, bool has_panel) {
    // The panel has to be a direct child of the page that owns the stacked layout, because the
    // stack is found through the panel's parent. With another kind of layout there the call does
    // nothing.
    if (auto* stack = qobject_cast<QStackedLayout*>(panel->parentWidget()->layout()))
        stack->setCurrentWidget(has_panel ? panel : missing);
}


// The position in this array is the combo box entry and also the case number in before(), so a new
// order has to be added at the same place in both.
const char* const order_names[] = {"Kategorie - Inventární číslo",
                                   "Kategorie - Stáj - Inventární číslo",
                                   "Inventární číslo",
                                   "Datum zařazení",
                                   "Pohyb zařazení",
                                   "Doklad zařazení",
                                   "Datum vyřazení",
                                   "Pohyb vyřazení",
                                   "Doklad vyřazení",
                                   "Měsíc zařazení - Inventární číslo",
                                   "Měsíc vyřazení - Inventární číslo"};

// The sort fields of one card, read from the record once. The inventory number is a double because
// it can have thirteen digits, more than an int holds; a double still keeps such whole numbers
// exact.
struct CardKey {
    int category, stable;
    double number;
    int entry_date, entry_movement;
    qint64 entry_document;
    int removal_date, removal_movement;
    qint64 removal_document;
    int entry_month, removal_month;
};

// The values are matched to CardKey by position, not by name. Two int fields swapped here would
// still compile and would quietly sort by the wrong column.
CardKey key_of(const store::Record& r) {
    return {r.integer(QStringLiteral("Kategorie")),         r.integer(QStringLiteral("Staj")),
            r.number(QStringLiteral("Inv_cislo")),          r.date(QStringLiteral("Datum_zarazeni")).days(),
            r.integer(QStringLiteral("Pohyb_zar")),         r.value(QStringLiteral("Doklad_zar")).toLongLong(),
            r.date(QStringLiteral("Datum_vyrazeni")).days(), r.integer(QStringLiteral("Pohyb_vyr")),
            r.value(QStringLiteral("Doklad_vyr")).toLongLong(), r.integer(QStringLiteral("mesic_zuctovani_zar")),
            r.integer(QStringLiteral("mesic_zuctovani_vyr"))};
}

// A strict "less than" for the chosen entry, as std::stable_sort requires. std::tie compares left
// to right, so in entry 1 category 3, stable 2, number 900 comes before category 3, stable 4,
// number 100: the stable decides before the number is looked at. An unknown entry makes all cards
// equal, which leaves them in load order.
bool before(int entry, const CardKey& a, const CardKey& b) {
    switch (entry) {
    case 0: return std::tie(a.category, a.number) < std::tie(b.category, b.number);
    case 1: return std::tie(a.category, a.stable, a.number) < std::tie(b.category, b.stable, b.number);
    case 2: return a.number < b.number;
    case 3: return a.entry_date < b.entry_date;
    case 4: return a.entry_movement < b.entry_movement;
    case 5: return a.entry_document < b.entry_document;
    case 6: return a.removal_date < b.removal_date;
    case 7: return a.removal_movement < b.removal_movement;
    case 8: return a.removal_document < b.removal_document;
    case 9: return std::tie(a.entry_month, a.number) < std::tie(b.entry_month, b.number);
    case 10: return std::tie(a.removal_month, a.number) < std::tie(b.removal_month, b.number);
    default: return false;
    }
}

// Text made of spaces alone counts as empty too, while other text is returned untrimmed.
QString or_dots(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("...") : text; }

// The lines put into these lists are aligned with spaces, so they need a font whose characters are
// all equally wide.
QListWidget* fixed_list(QWidget* parent, const QString& name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return list;
}

} // namespace

// The name becomes both the object name and the key in values_. show_card() and heading()
// dereference what they find under a key, so each name they use has to be registered here first.
// Otherwise they would get a null pointer.
QLabel* CardBrowseWindow::value_label(QWidget* page, const QString& name) {
    auto* label = new QLabel(page);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    values_.insert(name, label);
    return label;
}

CardBrowseWindow::CardBrowseWindow(LivestockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm19"));
    set_help_topic(this, QStringLiteral("zv_prohlizeni"));
    auto* layout = new QVBoxLayout(this);
    description_ = new QLabel(QStringLiteral("omezení"), this);
    description_->setObjectName(QStringLiteral("lbOmezeni"));
    layout->addWidget(description_);

    auto* top = new QHBoxLayout;
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // Puts the caption in the given column and its value in the next one, and registers the value
    // through value_label().
    const auto add_row = [this](QGridLayout* grid, QWidget* page, int row, int column, const QString& caption,
                                const QString& name) {
        auto* label = new QLabel(caption, page);
        QLabel* value = value_label(page, name);
        label->setBuddy(value);
        grid->addWidget(label, row, column);
        grid->addWidget(value, row, column + 1);
    };

    // Basic data.
    auto* basic = new QWidget(pages_);
    auto* bg = new QGridLayout(basic);
    add_row(bg, basic, 0, 0, QStringLiteral("Inventární číslo"), QStringLiteral("lbInvCislo"));
    add_row(bg, basic, 1, 0, QStringLiteral("Kategorie"), QStringLiteral("lbKategorie"));
    add_row(bg, basic, 2, 0, QStringLiteral("Stáj"), QStringLiteral("lbStaj"));
    add_row(bg, basic, 3, 0, QStringLiteral("SKP"), QStringLiteral("lbSkp"));
    add_row(bg, basic, 4, 0, QStringLiteral("Text při zařazení"), QStringLiteral("lbTextZar"));
    add_row(bg, basic, 5, 0, QStringLiteral("Text při vyřazení"), QStringLiteral("lbTextVyr"));
    auto* moves = new QGroupBox(basic);
    auto* mg = new QGridLayout(moves);
    mg->addWidget(new QLabel(QStringLiteral("Zařazení"), moves), 0, 1);
    mg->addWidget(new QLabel(QStringLiteral("Vyřazení"), moves), 0, 2);
    // The row number becomes part of the label names, lbZar0 to lbZar5 and lbVyr0 to lbVyr5.
    // show_card() fills them by the same index, so this order must agree with its two lists: row
    // 2, for instance, is the document in all three.
    const QStringList move_rows{"Datum", "Pohyb", "Doklad", "Měsíc zúčtování", "Odkud - Kam", "Do ÚE hlášeno dne"};
    for (int i = 0; i < move_rows.size(); ++i) {
        auto* caption = new QLabel(move_rows[i], moves);
        mg->addWidget(caption, i + 1, 0);
        QLabel* in = value_label(moves, QStringLiteral("lbZar%1").arg(i));
        caption->setBuddy(in);
        mg->addWidget(in, i + 1, 1);
        mg->addWidget(value_label(moves, QStringLiteral("lbVyr%1").arg(i)), i + 1, 2);
    }
    bg->addWidget(moves, 0, 2, 7, 1);
    auto* groups_holder = new QWidget(basic);
    auto* stack = new QStackedLayout(groups_holder);
    stack->setStackingMode(QStackedLayout::StackAll);
    auto* not_depreciated = new QLabel(QStringLiteral("neodepisuje  se"), groups_holder);
    not_depreciated->setObjectName(QStringLiteral("lbNeodepisuje"));
    groups_box_ = new QGroupBox(groups_holder);
    groups_box_->setObjectName(QStringLiteral("GroupBox3"));
    auto* gg = new QGridLayout(groups_box_);
    add_row(gg, groups_box_, 0, 0, QStringLiteral("Účetní skupina"), QStringLiteral("lbUcetniSkupina"));
    add_row(gg, groups_box_, 1, 0, QStringLiteral("Odpisová skupina"), QStringLiteral("lbOdpisovaSkupina"));
    add_row(gg, groups_box_, 2, 0, QStringLiteral("Účetní procento"), QStringLiteral("lbUcetniProcento"));
    stack->addWidget(not_depreciated);
    stack->addWidget(groups_box_);
    bg->addWidget(groups_holder, 6, 0, 1, 2);
    auto* correct_accounting = new QPushButton(QStringLiteral("Opravit"), basic);
    correct_accounting->setObjectName(QStringLiteral("Button3"));
    bg->addWidget(correct_accounting, 7, 0);
    bg->setRowStretch(8, 1);
    connect(correct_accounting, &QPushButton::clicked, this, &CardBrowseWindow::correctAccountingData);
    pages_->addTab(basic, QStringLiteral("  základní informace  "));

    // A page of month lines with the text that stands in its place for another record kind.
    const auto month_page = [&](const QString& title, const QString& list_name, const QString& missing,
                                const QString& columns, QWidget*& panel, QLabel*& missing_label) {
        // Builds one page and hands back the panel and the standing-in label through the reference
        // parameters, since show_on_page() later needs both. The value names derive from the list
        // name: "DAZ" gives "DAZKategorie" and "DAZIC".
        auto* page = new QWidget(pages_);
        auto* pstack = new QStackedLayout(page);
        missing_label = new QLabel(missing, page);
        missing_label->setAlignment(Qt::AlignCenter);
        panel = new QWidget(page);
        auto* pl = new QVBoxLayout(panel);
        auto* head = new QHBoxLayout;
        auto* cat_caption = new QLabel(QStringLiteral("Kategorie"), panel);
        QLabel* cat = value_label(panel, list_name + QStringLiteral("Kategorie"));
        cat_caption->setBuddy(cat);
        head->addWidget(cat_caption);
        head->addWidget(cat);
        head->addStretch();
        head->addWidget(value_label(panel, list_name + QStringLiteral("IC")));
        pl->addLayout(head);
        auto* column_titles = new QLabel(columns, panel);
        // The titles are one string spaced by hand to match the columns of the list below, so they
        // need the same fixed font, and plain text keeps the runs of spaces.
        column_titles->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        column_titles->setTextFormat(Qt::PlainText);
        column_titles->setIndent(4);
        pl->addWidget(column_titles);
        QListWidget* list = fixed_list(panel, list_name);
        column_titles->setBuddy(list);
        lists_.insert(list_name, list);
        pl->addWidget(list, 1);
        pstack->addWidget(missing_label);
        pstack->addWidget(panel);
        pages_->addTab(page, title);
        // The layout is returned so that the caller can add its yearly totals under the list.
        return pl;
    };
    // The order in which pages are added fixes their indexes, which other code uses as bare
    // numbers: 0 basic data, 1 DAZ, 2 neDAZ, 3 tax, 4 the card's lines. A page inserted in between
    // would shift the tests in correctCurrent() and in the currentChanged handler.
    QVBoxLayout* daz = month_page(QStringLiteral("  podrobné účetní hodnoty  -  DAZ  "), QStringLiteral("DAZ"),
                                  QStringLiteral("Kategorie  se  v  HIMu  nesleduje."),
                                  QStringLiteral("      Období         Vstupní cena      Odpis Kč     Oprávky Kč  Zůstatková hodnota"),
                                  daz_panel_, daz_missing_);
    auto* daz_sum = new QHBoxLayout;
    auto* daz_sum_caption = new QLabel(QStringLiteral("Roční suma účetních odpisů"), daz_panel_);
    QLabel* daz_sum_value = value_label(daz_panel_, QStringLiteral("lbRocniSumaOdpisu"));
    daz_sum_caption->setBuddy(daz_sum_value);
    daz_sum->addWidget(daz_sum_caption);
    daz_sum->addWidget(daz_sum_value);
    daz_sum->addStretch();
    daz->addLayout(daz_sum);
    QVBoxLayout* nedaz = month_page(QStringLiteral("  účetní hodnoty - ne  DAZ  "), QStringLiteral("neDAZ"),
                                    QStringLiteral("Kategorie  se  sleduje  pouze  v  HIMu."),
                                    QStringLiteral("    období        doklad   kg v měsíci    Kč v měsíci      kg - stav      Kč - stav"),
                                    nedaz_panel_, nedaz_missing_);
    auto* nedaz_sum = new QHBoxLayout;
    auto* nedaz_sum_caption = new QLabel(QStringLiteral("Roční součet:"), nedaz_panel_);
    QLabel* kg_sum = value_label(nedaz_panel_, QStringLiteral("lbRocniSumaKg"));
    nedaz_sum_caption->setBuddy(kg_sum);
    nedaz_sum->addWidget(nedaz_sum_caption);
    nedaz_sum->addWidget(kg_sum);
    nedaz_sum->addWidget(value_label(nedaz_panel_, QStringLiteral("lbRocniSumaKc")));
    nedaz_sum->addStretch();
    nedaz->addLayout(nedaz_sum);

    // Tax data.
    auto* tax_page = new QWidget(pages_);
    auto* tstack = new QStackedLayout(tax_page);
    tax_missing_ = new QLabel(QStringLiteral("Kategorie  se  v  HIMu  nesleduje."), tax_page);
    tax_missing_->setAlignment(Qt::AlignCenter);
    tax_panel_ = new QWidget(tax_page);
    auto* tg = new QGridLayout(tax_panel_);
    add_row(tg, tax_panel_, 0, 0, QStringLiteral("Kategorie"), QStringLiteral("lbDanKategorie"));
    tg->addWidget(value_label(tax_panel_, QStringLiteral("lbDanIC")), 0, 2);
    add_row(tg, tax_panel_, 1, 0, QStringLiteral("vstupní cena daňová:"), QStringLiteral("lbVstupniCenaDanova"));
    add_row(tg, tax_panel_, 2, 0, QStringLiteral("povýšení:"), QStringLiteral("lbPovyseni"));
    add_row(tg, tax_panel_, 3, 0, QStringLiteral("oprávky daňové ( k 1.1. nebo ke dni zařazení )"),
            QStringLiteral("lbOpravkyDanove"));
    add_row(tg, tax_panel_, 4, 0, QStringLiteral("roční daňový odpis:"), QStringLiteral("lbRocniDanovyOdpis"));
    add_row(tg, tax_panel_, 5, 0, QStringLiteral("daňová skupina:"), QStringLiteral("lbDanovaSkupina"));
    add_row(tg, tax_panel_, 6, 0, QStringLiteral("daňové procento:"), QStringLiteral("lbDanoveProcento"));
    add_row(tg, tax_panel_, 7, 0, QStringLiteral("který rok:"), QStringLiteral("lbKteryRok"));
    tg->addWidget(value_label(tax_panel_, QStringLiteral("lbRokZvyseni")), 8, 0, 1, 2);
    // The button sits on the tax panel and not on the page, so it disappears with the panel when
    // the card has no tax data.
    auto* correct_tax = new QPushButton(QStringLiteral("opravit"), tax_panel_);
    correct_tax->setObjectName(QStringLiteral("Button2"));
    tg->addWidget(correct_tax, 9, 0);
    tg->setRowStretch(10, 1);
    connect(correct_tax, &QPushButton::clicked, this, &CardBrowseWindow::correctTaxData);
    tstack->addWidget(tax_missing_);
    tstack->addWidget(tax_panel_);
    pages_->addTab(tax_page, QStringLiteral("  daňové hodnoty  "));

    // The card's lines.
    auto* card_page = new QWidget(pages_);
    auto* cl = new QVBoxLayout(card_page);
    auto* card_head = new QHBoxLayout;
    auto* card_cat_caption = new QLabel(QStringLiteral("Kategorie"), card_page);
    QLabel* card_cat = value_label(card_page, QStringLiteral("lbKartaKategorie"));
    card_cat_caption->setBuddy(card_cat);
    card_head->addWidget(card_cat_caption);
    card_head->addWidget(card_cat);
    card_head->addStretch();
    card_head->addWidget(value_label(card_page, QStringLiteral("lbKartaIC")));
    cl->addLayout(card_head);
    QListWidget* card_lines = fixed_list(card_page, QStringLiteral("karta"));
    card_cat_caption->setBuddy(card_lines);
    lists_.insert(QStringLiteral("karta"), card_lines);
    cl->addWidget(card_lines, 1);
    pages_->addTab(card_page, QStringLiteral("  inventární karta  "));
    top->addWidget(pages_, 1);

    auto* side = new QVBoxLayout;
    warning_ = new QGroupBox(QStringLiteral("POZOR !!!"), this);
    warning_->setObjectName(QStringLiteral("GroupBox8"));
    auto* wg = new QGridLayout(warning_);
    auto* warning_text = new QLabel(QStringLiteral("Vstupní cena účetní nesouhlasí se vstupní cenou daňovou"), warning_);
    warning_text->setWordWrap(true);
    wg->addWidget(warning_text, 0, 0, 1, 2);
    add_row(wg, warning_, 1, 0, QStringLiteral("Účetní"), QStringLiteral("lbUcetni"));
    add_row(wg, warning_, 2, 0, QStringLiteral("Daňová"), QStringLiteral("lbDanova"));
    add_row(wg, warning_, 3, 0, QStringLiteral("Rozdíl"), QStringLiteral("lbRozdil"));
    side->addWidget(warning_);
    increments_ = new QGroupBox(QStringLiteral("Přírůstky u položkové evidence"), this);
    increments_->setObjectName(QStringLiteral("GroupBox9"));
    auto* ig = new QVBoxLayout(increments_);
    summed_ = new QRadioButton(QStringLiteral("sčítat s korekcí"), increments_);
    summed_->setObjectName(QStringLiteral("RadioButton31"));
    // Checked before the toggled signals are connected further down. A signal at this point would
    // reach show_card() while grid_ does not exist yet.
    summed_->setChecked(true);
    separately_ = new QRadioButton(QStringLiteral("uvádět odděleně"), increments_);
    separately_->setObjectName(QStringLiteral("RadioButton32"));
    ig->addWidget(summed_);
    ig->addWidget(separately_);
    increments_->hide();
    side->addWidget(increments_);
    side->addStretch();
    top->addLayout(side);
    layout->addLayout(top, 3);

    auto* order_row = new QHBoxLayout;
    auto* order_label = new QLabel(QStringLiteral("Třídit podle"), this);
    order_box_ = new QComboBox(this);
    order_box_->setObjectName(QStringLiteral("ComboBox1"));
    for (const char* name : order_names) order_box_->addItem(QString::fromUtf8(name));
    order_label->setBuddy(order_box_);
    order_row->addWidget(order_label);
    order_row->addWidget(order_box_);
    order_row->addStretch();
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    back->setAutoDefault(false);
    order_row->addWidget(back);
    layout->addLayout(order_row);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    // The thirteen titles have to stay in the order of the cells built in fill_grid(), which
    // places them by position.
    const QStringList titles{"Kategorie",  "Stáj",       "Inv. číslo",  "Datum zař.",      "Pohyb zař.",
                             "Doklad zař.", "Měs. zúčt. zař.", "Datum vyř.", "Pohyb vyř.", "Doklad vyř.",
                             "Měs. zúčt. vyř.", "Kg",     "Kč"};
    grid_->setColumnCount(int(titles.size()));
    grid_->setHorizontalHeaderLabels(titles);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    // The table does not take ownership of a delegate, so the grid is given as its parent to have
    // it deleted.
    grid_->setItemDelegate(new StripedRowDelegate(grid_));
    layout->addWidget(grid_, 2);

    // activated is emitted for a choice made by the user, not for setCurrentIndex(), so
    // openBrowse() can reset the box without triggering a sort and has to call setOrder() itself.
    connect(order_box_, &QComboBox::activated, this, [this](int entry) { setOrder(entry); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { show_card(); });
    // The choice about increments affects only the lines of the neDAZ page, index 2, and is hidden
    // on the others.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) { increments_->setVisible(page == 2); });
    // Changing the choice makes both radio buttons emit toggled, one with false and one with true.
    // Skipping the false one redraws the card once instead of twice.
    for (QRadioButton* b : {summed_, separately_})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (!on) return;
            show_card();
            grid_->setFocus();
        });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &CardBrowseWindow::correctCurrent);
    grid_->installEventFilter(this);
    resize(1200, 860);
}

// Enter in the grid acts like a double click on a row. Returning true ends the handling of the
// key, so neither the grid nor a default button of the dialog reacts to it as well.
bool CardBrowseWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            correctCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Decides by the open page: basic data leads to the accounting correction and page 3 to the tax
// correction, provided the tax panel is showing. On the remaining pages Enter and double click do
// nothing.
void CardBrowseWindow::correctCurrent() {
    if (pages_->currentIndex() == 0) correctAccountingData();
    else if (pages_->currentIndex() == 3 && tax_panel_->isVisible()) correctTaxData();
}

// Goes from the grid row through order_ to the record: with order_ holding 2, 0, 1, grid row 0 is
// rows_[2]. Returns null when no row is current. The pointer leads into rows_, so it must not be
// kept after rows_ is replaced.
store::Record* CardBrowseWindow::current_row() {
    const int r = grid_->currentRow();
    return r >= 0 && r < order_.size() ? &rows_[order_[r]] : nullptr;
}

// Takes the texts back from the labels instead of the code lists, so it is right only after
// show_card() has run for the current card.
CardHeading CardBrowseWindow::heading() const {
    return {values_[QStringLiteral("lbKategorie")]->text(), values_[QStringLiteral("lbStaj")]->text()};
}

// Serves both the button and correctCurrent(). The window is made on first use and kept as a child
// of this one. It gets the record in rows_ itself, and the grid and pages are redrawn only if it
// returns true.
void CardBrowseWindow::correctAccountingData() {
    store::Record* row = current_row();
    if (!row) return;
    if (!accounting_window_) accounting_window_ = new CardAccountingWindow(session_, this);
    const bool assets = session_.lists.record_kind(int(row->number(QStringLiteral("Kategorie")))) == ItemRecordsWithAssets;
    if (accounting_window_->correct(*row, heading(), assets)) refresh_current();
    grid_->setFocus();
}

// Does not test the record kind itself. The button and correctCurrent() both depend on the tax
// panel being shown, which show_card() allows only for ItemRecordsWithAssets.
void CardBrowseWindow::correctTaxData() {
    store::Record* row = current_row();
    if (!row) return;
    if (!tax_window_) tax_window_ = new CardTaxWindow(session_, this);
    if (tax_window_->correct(*row, heading())) refresh_current();
    grid_->setFocus();
}

// Redraws without sorting again, so the corrected card keeps its grid row even if a field used for
// sorting has changed. show_card() is called directly because setting the same current cell again
// emits no signal.
void CardBrowseWindow::refresh_current() {
    const int r = grid_->currentRow();
    fill_grid();
    grid_->setCurrentCell(r, 0);
    show_card();
}

// Takes the rows over, sorts them by the first order and places the cursor on the last card.
// Returns when the dialog is closed.
int CardBrowseWindow::openBrowse(QList<store::Record> rows, const QString& description) {
    setWindowTitle(session_.caption(QStringLiteral("Prohlížení inventárních karet")));
    rows_ = std::move(rows);
    description_->setText(description);
    order_box_->setCurrentIndex(0);
    setOrder(0);
    if (!order_.isEmpty()) grid_->setCurrentCell(int(order_.size()) - 1, 0);
    // Needed for an empty list, or when the cursor already stood on that cell: no change of cell
    // is signalled then, and the pages would keep the previous card.
    show_card();
    grid_->setFocus();
    return exec();
}

// Sorts the indexes and moves the cursor along with the card it was on: if that card goes from
// grid row 0 to row 9, row 9 becomes current.
void CardBrowseWindow::setOrder(int entry) {
    const int r = grid_->currentRow();
    // Remembers the position in rows_, which sorting does not alter. With no current row it is -1,
    // which indexOf() does not find later, so the cursor is then left alone.
    const int current = r >= 0 && r < order_.size() ? order_[r] : -1;
    QList<CardKey> keys;
    // keys runs parallel to rows_, so an index taken from order_ fits both. Reading the fields up
    // front spares a lookup by name in each comparison.
    for (const store::Record& r : rows_) keys << key_of(r);
    order_.clear();
    // Starts again from load order each time, so with the stable sort cards with equal keys keep
    // that order and the previous choice leaves no trace.
    for (int i = 0; i < rows_.size(); ++i) order_ << i;
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return before(entry, keys[a], keys[b]); });
    // order_ has to be complete by now. A smaller row count can move the current cell, and that
    // signal runs show_card(), which reads order_.
    fill_grid();
    const int at = int(order_.indexOf(current));
    if (at >= 0) grid_->setCurrentCell(at, 0);
    grid_->setFocus();
}

// Rebuilds the cells from rows_ in the sequence of order_ and changes neither of them. Clearing
// deletes the old items, and the grid owns the new ones.
void CardBrowseWindow::fill_grid() {
    grid_->clearContents();
    grid_->setRowCount(int(order_.size()));
    for (int r = 0; r < order_.size(); ++r) {
        const store::Record& a = rows_[order_[r]];
        const QStringList cells{a.text(QStringLiteral("Kategorie")),
                                a.text(QStringLiteral("Staj")),
                                whole_or_empty(a.number(QStringLiteral("Inv_cislo"))),
                                date_to_text_or(a.date(QStringLiteral("Datum_zarazeni")), QString()),
                                a.text(QStringLiteral("Pohyb_zar")),
                                a.text(QStringLiteral("Doklad_zar")),
                                a.text(QStringLiteral("mesic_zuctovani_zar")),
                                date_to_text_or(a.date(QStringLiteral("Datum_vyrazeni")), QString()),
                                a.text(QStringLiteral("Pohyb_vyr")),
                                a.text(QStringLiteral("Doklad_vyr")),
                                a.text(QStringLiteral("mesic_zuctovani_vyr")),
                                grouped_or_dots(a.number(QStringLiteral("kg_0"))),
                                grouped_or_dots(a.number(QStringLiteral("kcs_0")))};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
        }
    }
    grid_->resizeColumnsToContents();
}

// Writes the current card into all pages at once, whichever is open, so switching pages needs no
// reload. Without a current row it works on an empty record, and the three readers below turn that
// into 0, an empty text or an empty date.
void CardBrowseWindow::show_card() {
    const int r = grid_->currentRow();
    const store::Record a = r >= 0 && r < order_.size() ? rows_[order_[r]] : store::Record();
    const auto num = [&a](const char* f) { return a.isEmpty() ? 0.0 : a.number(QString::fromLatin1(f)); };
    const auto txt = [&a](const char* f) { return a.isEmpty() ? QString() : a.text(QString::fromLatin1(f)); };
    const auto day = [&a](const char* f) { return a.isEmpty() ? DateValue() : a.date(QString::fromLatin1(f)); };
    const LivestockCodeLists& lists = session_.lists;
    const int category = int(num("Kategorie")), stable = int(num("Staj"));
    const int kind = lists.record_kind(category);
    // Format 'f' with no decimals prints all the digits. The default format would turn a long
    // inventory number into an exponent.
    const QString number = QString::number(num("Inv_cislo"), 'f', 0);
    const QString category_text = number_and_name(category, lists.category_name(category));
    const auto set = [this](const QString& name, const QString& text) { values_[name]->setText(text); };

    set(QStringLiteral("lbInvCislo"), number);
    set(QStringLiteral("lbKategorie"), category_text);
    set(QStringLiteral("lbStaj"), number_and_name(stable, lists.stable_name(stable)));
    set(QStringLiteral("lbSkp"), txt("Skp"));
    set(QStringLiteral("lbTextZar"), or_dots(txt("Text_zar")));
    set(QStringLiteral("lbTextVyr"), or_dots(txt("Text_vyr")));
    // Six values in the order of the constructor's move_rows, as the loop below pairs them by
    // index. The removal list differs in its fifth value, which is "kam" instead of "odkud".
    const QStringList in{date_to_text_or(day("Datum_zarazeni"), QStringLiteral("...")), int_or_dots(qint64(num("Pohyb_zar"))),
                         int_or_dots(qint64(num("Doklad_zar"))), int_or_dots(qint64(num("mesic_zuctovani_zar"))),
                         whole_or_empty(num("odkud")), or_dots(txt("Datum_hlaseni_UE_zar"))};
    const QStringList out{date_to_text_or(day("Datum_vyrazeni"), QStringLiteral("...")), int_or_dots(qint64(num("Pohyb_vyr"))),
                          int_or_dots(qint64(num("Doklad_vyr"))), int_or_dots(qint64(num("mesic_zuctovani_vyr"))),
                          whole_or_empty(num("kam")), or_dots(txt("Datum_hlaseni_UE_vyr"))};
    for (int i = 0; i < in.size(); ++i) {
        set(QStringLiteral("lbZar%1").arg(i), in[i]);
        set(QStringLiteral("lbVyr%1").arg(i), out[i]);
    }
    // The record kind chooses the pages: ItemRecordsWithAssets fills DAZ and tax, ItemRecords
    // fills neDAZ. The two exclude each other, and for any other kind all three show their
    // standing-in text.
    const bool herd = kind == ItemRecordsWithAssets;
    groups_box_->setVisible(herd);
    set(QStringLiteral("lbUcetniSkupina"), int_or_dots(qint64(num("Ucetni_skupina"))));
    set(QStringLiteral("lbOdpisovaSkupina"), int_or_dots(qint64(num("Odpisova_skupina"))));
    set(QStringLiteral("lbUcetniProcento"), grouped_or_dots(num("Ucetni_procento")));

    const QString ic = QStringLiteral("IČ:   ") + number;
    for (const QString& list : {QStringLiteral("DAZ"), QStringLiteral("neDAZ")}) {
        set(list + QStringLiteral("Kategorie"), lists.category_name(category).trimmed());
        set(list + QStringLiteral("IC"), ic);
        // Both lists are emptied before either is filled, so the one that does not apply to this
        // card keeps no lines of the previous card.
        lists_[list]->clear();
    }
    show_on_page(daz_panel_, daz_missing_, herd);
    if (herd) {
        lists_[QStringLiteral("DAZ")]->addItems(asset_value_lines(a, session_.year));
        double sum = 0;
        // Adds up odpis_1 to odpis_12. The pointer from constData() belongs to a temporary that
        // lives until the end of the whole expression, so it is valid during the call to num() but
        // could not be stored for later.
        for (int m = 1; m <= 12; ++m) sum += num(QStringLiteral("odpis_%1").arg(m).toLatin1().constData());
        set(QStringLiteral("lbRocniSumaOdpisu"), format_grouped(sum));
    }
    const bool crowns = kind == ItemRecords;
    show_on_page(nedaz_panel_, nedaz_missing_, crowns);
    if (crowns) {
        // The radio buttons decide only how these lines are made. The totals below do not look at
        // them.
        lists_[QStringLiteral("neDAZ")]->addItems(crown_value_lines(a, session_.year, separately_->isChecked()));
        double kg = 0, kc = 0;
        // Corrections are added to the yearly totals in either mode: 100 kg with a correction of
        // -5 counts as 95 for that month.
        for (int m = 1; m <= 12; ++m) {
            kg += a.number(QStringLiteral("kg_%1").arg(m)) + a.number(QStringLiteral("kg_kor_%1").arg(m));
            kc += a.number(QStringLiteral("Koruny_%1").arg(m)) + a.number(QStringLiteral("Koruny_kor_%1").arg(m));
        }
        set(QStringLiteral("lbRocniSumaKg"), format_grouped(kg));
        set(QStringLiteral("lbRocniSumaKc"), format_grouped(kc));
    }
    show_on_page(tax_panel_, tax_missing_, herd);
    set(QStringLiteral("lbDanKategorie"), lists.category_name(category).trimmed());
    set(QStringLiteral("lbDanIC"), ic);
    const double tax_price = num("Vstupni_cena_danova_11"), tax_accumulated = num("Opravky_danove_11");
    set(QStringLiteral("lbVstupniCenaDanova"), grouped_or_dots(tax_price));
    set(QStringLiteral("lbPovyseni"), grouped_or_dots(num("Povyseni")));
    set(QStringLiteral("lbOpravkyDanove"), grouped_or_dots(tax_accumulated));
    set(QStringLiteral("lbRocniDanovyOdpis"), grouped_or_dots(num("Rocni_danovy_odpis")));
    set(QStringLiteral("lbDanovaSkupina"), int_or_dots(qint64(num("Danova_skupina"))));
    // Nothing left to depreciate for tax: no rate to show.
    const bool left = std::abs(tax_price - tax_accumulated) > 0.001;
    set(QStringLiteral("lbDanoveProcento"), left ? grouped_or_dots(num("Danove_procento")) : QString());
    set(QStringLiteral("lbKteryRok"), left ? int_or_dots(qint64(num("Ktery_rok"))) : QString());
    // Zero means no year is recorded, and the label is then blanked so that the previous card's
    // year does not stay on it.
    const int raised = int(num("Rok_zvyseni_vstupni_ceny"));
    set(QStringLiteral("lbRokZvyseni"), raised != 0 ? QStringLiteral("rok zvýšení vstupní ceny:  ") + QString::number(raised)
                                                    : QString());

    set(QStringLiteral("lbKartaKategorie"), lists.category_name(category).trimmed());
    set(QStringLiteral("lbKartaIC"), ic);
    lists_[QStringLiteral("karta")]->clear();
    // Always adds twelve lines, Radek1 to Radek12. Empty ones remain as blank rows, so each line
    // keeps its place on the card.
    for (int i = 1; i <= 12; ++i) lists_[QStringLiteral("karta")]->addItem(txt(QStringLiteral("Radek%1").arg(i).toLatin1().constData()));

    const double value = num("kcs_0");
    // Compared with a tolerance because both prices are doubles. An accounting price of 25000
    // against a tax price of 24000 shows the warning with a difference of 1000, given without a
    // sign. Cards of other kinds get no warning, whatever the two numbers are.
    const bool differs = herd && std::abs(value - tax_price) > 0.001;
    warning_->setVisible(differs);
    set(QStringLiteral("lbUcetni"), format_grouped(value));
    set(QStringLiteral("lbDanova"), format_grouped(tax_price));
    set(QStringLiteral("lbRozdil"), format_grouped(std::abs(value - tax_price)));
}

// Gives the lines of a list by its key, "DAZ", "neDAZ" or "karta", as show_card() last filled it.
// value() returns null for an unknown name without adding an entry, and the result is then an
// empty list.
QStringList CardBrowseWindow::pageLines(const QString& name) const {
    QStringList lines;
    if (QListWidget* list = lists_.value(name))
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// The counterpart of pageLines() for single values: the text now on the label, or an empty string
// for an unknown name. A blank label gives the same result, so the two cases cannot be told apart.
QString CardBrowseWindow::valueText(const QString& name) const {
    QLabel* label = values_.value(name);
    return label ? label->text() : QString();
}

} // namespace morvel::livestock
