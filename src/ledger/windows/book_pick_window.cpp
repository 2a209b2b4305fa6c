#include "ledger/windows/book_pick_window.h"

#include "ledger/core/entry/open_items.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/list_grid.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"

#include "shared/widgets/keyboard_rules.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

namespace morvel::ledger {

namespace {

// Grid columns: caption and the book column shown under it.
const std::pair<const char*, const char*> book_columns[] = {
    {"poř.č.", "Por_cislo"},        {"rok", "Rok"},
    {"číslo faktury", "Cfa"},       {"doručena", "Datum_doruceni"},
    {"splatná", "Datum_splatnosti"}, {"fakturováno Kč", "Fakturovano"},
    {"zbývá uhradit", "Zbyva"},     {"za co", "Za_co"},
    {"dodav.", "Dodavatel"},        {"1. řádek adresy", "Adr1"},
    {"2. řádek adresy", "Adr2"},    {"3. řádek adresy", "Adr3"},
    {"4. řádek adresy", "Adr4"},    {"bankovní účet", "Ucet"},
    {"kód banky", "Kod_banky"},     {"variabilní s.", "Variabilni"},
    {"konst.", "Konstantni"},       {"specifický", "specificky"},
    {"PL 1: datum", "Zapl1_datum"}, {"PL 1: Kč", "Zapl1_Kcs"},
    {"PL 2: datum", "Zapl2_datum"}, {"PL 2: Kč", "Zapl2_Kcs"},
    {"PL 3: datum", "Zapl3_datum"}, {"PL 3: Kč", "Zapl3_Kcs"},
    {"PL 4: datum", "Zapl4_datum"}, {"PL 4: Kč", "Zapl4_Kcs"},
    {"PL 5: datum", "Zapl5_datum"}, {"PL 5: Kč", "Zapl5_Kcs"},
    {"měs.zúčt.", "Mesic_zuctovani"}, {"úč. doklad", "Ucetni_doklad"},
    {"SU", "SU"},                   {"AU", "AU"},
    {"stř.", "st"}};

QString cell(const store::Record& r, const QString& column) {
    const QVariant v = r.value(column);
    if (v.isNull()) return {};
    if (column.startsWith(QLatin1String("Datum"))) return r.date(column).toText();
    if (column == QLatin1String("Fakturovano") || column == QLatin1String("Zbyva") || column.endsWith(QLatin1String("_Kcs")))
        return format_grouped(v.toDouble());
    if (column == QLatin1String("Cfa")) return fixed_decimal_text(v.toDouble(), 0);
    return v.toString();
}

QLineEdit* filter_edit(QWidget* owner, const char* name) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    return e;
}

} // namespace

BookPickWindow::BookPickWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm120"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    scTridit_ = new QComboBox(this);
    scTridit_->setObjectName(QStringLiteral("scTridit"));
    scTridit_->addItems(book_order_names());
    scZobrazit_ = new QComboBox(this);
    scZobrazit_->setObjectName(QStringLiteral("scZobrazit"));
    scZobrazit_->addItems({QStringLiteral("Všechny"), QStringLiteral("Nezaúčtované"), QStringLiteral("Zaúčtované")});
    top->addWidget(new QLabel(QStringLiteral("Třídit"), this), 0, 0);
    top->addWidget(scTridit_, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Zobrazit"), this), 1, 0);
    top->addWidget(scZobrazit_, 1, 1);

    edPoradi_ = filter_edit(this, "edPoradi");
    attach_integer_filter(edPoradi_, minus_never, 5);
    edCislo_ = filter_edit(this, "edCislo");
    attach_integer_filter(edCislo_, minus_never, 12);
    edCastka_ = filter_edit(this, "edCastka");
    attach_decimal_filter(edCastka_, minus_first_only, 15, 2);
    edDodavatel_ = filter_edit(this, "edDodavatel");
    attach_integer_filter(edDodavatel_, minus_never, 5);
    int column = 2;
    for (auto [caption, e] : {std::pair{"Pořadové číslo", edPoradi_}, {"Číslo faktury", edCislo_},
                              {"Částka", edCastka_}, {"Dodavatel", edDodavatel_}}) {
        fit_edit_to_length(e);
        top->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, column);
        top->addWidget(e, 1, column++);
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    auto* filter = new QPushButton(QStringLiteral("Filtruj"), this);
    filter->setObjectName(QStringLiteral("btFiltruj"));
    auto* all = new QPushButton(QStringLiteral("Vše"), this);
    all->setObjectName(QStringLiteral("btVse"));
    top->addWidget(filter, 1, column++);
    top->addWidget(all, 1, column++);
    auto* number = new QGroupBox(QStringLiteral("Dosadit číslo faktury:"), this);
    auto* n = new QHBoxLayout(number);
    rbPoradove_ = new QRadioButton(QStringLiteral("pořadové"), number);
    rbPoradove_->setObjectName(QStringLiteral("rbPoradove"));
    rbSkutecne_ = new QRadioButton(QStringLiteral("skutečné"), number);
    rbSkutecne_->setObjectName(QStringLiteral("rbSkutecne"));
    rbPoradove_->setChecked(true);
    n->addWidget(rbPoradove_);
    n->addWidget(rbSkutecne_);
    top->addWidget(number, 0, column, 2, 1);
    top->setColumnStretch(column + 1, 1);
    layout->addLayout(top);

    QStringList headers;
    for (const auto& [caption, field] : book_columns)
        headers << QString::fromUtf8(caption);
    grid_ = new ListGrid(QStringLiteral("DBGrid1"), headers, this);
    grid_->setMinimumSize(1000, 380);
    layout->addWidget(grid_, 1);
    lbZaplaceno_ = new QLabel(this);
    lbZaplaceno_->setObjectName(QStringLiteral("lbZaplaceno"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Dosud zaplaceno"), this));
    bottom->addWidget(lbZaplaceno_, 1);
    auto* choose = new QPushButton(QStringLiteral("Vybrat"), this);
    choose->setObjectName(QStringLiteral("btVybrat"));
    choose->setToolTip(pick_keys_hint);
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    for (QPushButton* b : {filter, all, choose, back})
        b->setAutoDefault(false);
    bottom->addWidget(choose);
    bottom->addWidget(back);
    layout->addLayout(bottom);

    const auto reload_to_grid = [this] {
        reload();
        grid_->setFocus();
    };
    connect(scTridit_, &QComboBox::activated, this, reload_to_grid);
    connect(scZobrazit_, &QComboBox::activated, this, reload_to_grid);
    connect(filter, &QPushButton::clicked, this, reload_to_grid);
    connect(all, &QPushButton::clicked, this, [this, reload_to_grid] {
        for (QLineEdit* e : {edPoradi_, edCislo_, edCastka_, edDodavatel_})
            e->clear();
        reload_to_grid();
    });
    connect(grid_, &ListGrid::rowChanged, this, &BookPickWindow::show_payments);
    connect(grid_, &ListGrid::rowActivated, this, &BookPickWindow::vybrat);
    connect(choose, &QPushButton::clicked, this, &BookPickWindow::vybrat);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
}

PickedBookRow BookPickWindow::pick(int book, EntryDocument& doc) {
    book_ = book;
    doc_ = &doc;
    picked_ = {};
    setWindowTitle(window_caption(QStringLiteral("Kniha přijatých faktur číslo %1").arg(book), session_.firmLabel));
    for (QLineEdit* e : {edPoradi_, edCislo_, edCastka_, edDodavatel_})
        e->clear();
    scTridit_->setCurrentIndex(0);
    scZobrazit_->setCurrentIndex(1);
    reload();
    grid_->goToRow(grid_->rowCount() - 1);
    grid_->setFocus();
    exec();
    doc_ = nullptr;
    return picked_;
}

void BookPickWindow::reload() {
    BookFilter f;
    f.shown = static_cast<BookFilter::Shown>(scZobrazit_->currentIndex());
    f.order = scTridit_->currentIndex();
    f.order_number = edPoradi_->text();
    f.invoice = edCislo_->text();
    f.amount = edCastka_->text();
    f.supplier = edDodavatel_->text();
    rows_ = book_rows(session_.invoicingFolder, book_, f, session_.year);
    QList<QStringList> cells;
    for (const store::Record& r : rows_) {
        QStringList line;
        for (const auto& [caption, field] : book_columns)
            line << cell(r, QLatin1String(field));
        cells << line;
    }
    QList<bool> right;
    for (const auto& [caption, field] : book_columns)
        right << QString::fromLatin1(field).contains(QRegularExpression(QStringLiteral("Kcs|Fakturovano|Zbyva|Cfa|Por_cislo")));
    grid_->setRows(cells, right);
    for (int i = 0; i < rows_.size(); ++i)
        if (std::fabs(rows_[i].number(QStringLiteral("Zbyva"))) >= 0.001) grid_->setRowColour(i, Qt::red);
}

void BookPickWindow::show_payments(int row) {
    QStringList paid;
    if (row >= 0 && row < rows_.size())
        for (int i = 1; i <= 5; ++i) {
            const double amount = rows_[row].number(QStringLiteral("Zapl%1_Kcs").arg(i));
            paid << rows_[row].text(QStringLiteral("Zapl%1_datum").arg(i)) + QLatin1Char(' ') +
                        (std::fabs(amount) < 0.001 ? QString() : format_grouped(amount));
        }
    lbZaplaceno_->setText(paid.join(QStringLiteral("   ")).trimmed());
}

void BookPickWindow::vybrat() {
    const int row = grid_->currentRowIndex();
    if (row < 0 || row >= rows_.size()) {
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("Ve výběru faktur není žádná položka - není co dosazovat."));
        return;
    }
    if (!doc_) return;
    store::Database& ledger = session_.database();
    pick_book_row(*doc_, rows_[row], rbSkutecne_->isChecked(), session_.control.suppliers_account,
                  [&ledger](int partner) {
                      const std::optional<Partner> p = find_partner(ledger, partner);
                      return p ? p->dic : QString();
                  });
    picked_ = {book_, rows_[row].value(QStringLiteral("Pocitadlo")).toLongLong()};
    accept();
}

} // namespace morvel::ledger
