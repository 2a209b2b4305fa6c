// The page "Textová část": the item grid, its buttons, the recapitulation and the advances.
#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/issued/invoice_arithmetic.h"
#include "invoicing/core/issued/invoice_editing.h"
#include "invoicing/windows/issued/issued_invoice_widgets.h"
#include "invoicing/windows/issued/issued_invoice_window.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "shared/core/text_format.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::invoicing {

QWidget* IssuedInvoiceWindow::buildTextPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(buildItemGrid(), 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(buildLowerTabs(), 1);
    auto* options = new QFormLayout;
    lineTexts_ = named_combo(page, "ComboBox7", line_text_options());
    priceMode_ = named_combo(page, "ComboBox12", {QStringLiteral("bez DPH"), QStringLiteral("včetně DPH")});
    revenue_ = named_combo(page, "ComboBox10", revenue_options());
    rounding_ = named_combo(page, "ComboBox17", rounding_texts());
    options->addRow(QStringLiteral("Po tisku texty v tabulce"), lineTexts_);
    options->addRow(QStringLiteral("Částky se zadávají"), priceMode_);
    options->addRow(QStringLiteral("Výnosy účtovat"), revenue_);
    options->addRow(QStringLiteral("Celkem zaokrouhlit"), rounding_);
    lower->addLayout(options);
    layout->addLayout(lower);
    connect(priceMode_, &QComboBox::currentIndexChanged, this, [this](int mode) {
        if (loading_) return;
        set_item_grid_headers(items_, PriceMode(mode));
        IssuedInvoice inv = invoice();
        for (int row = 0; row < invoice_lines; ++row) {
            if (is_blank(inv.lines[row][ColAmount])) continue;
            recompute_line(inv.lines[row], inv.priceMode, false);
            setLineCells(row, inv.lines[row]);
        }
        check();
    });
    connect(rounding_, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) check();
    });
    return page;
}

QWidget* IssuedInvoiceWindow::buildItemGrid() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    items_ = make_item_grid(box);
    layout->addWidget(items_, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, box);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* clear = button("btSmazatVse", QStringLiteral("Smazat všechny údaje v tabulce"));
    QPushButton* insert = button("btVlozitRadek", QStringLiteral("Řádek vložit"));
    QPushButton* remove = button("btSmazatRadek", QStringLiteral("Řádek smazat"));
    fromStock_ = button("btSklad", QStringLiteral("Výběr položky ze skladu"));
    QPushButton* nonStock = button("btNeskladove", QStringLiteral("Neskladové položky"));
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(clear, &QPushButton::clicked, this, &IssuedInvoiceWindow::clearGrid);
    connect(insert, &QPushButton::clicked, this, &IssuedInvoiceWindow::insertLine);
    connect(remove, &QPushButton::clicked, this, &IssuedInvoiceWindow::deleteLine);
    connect(fromStock_, &QPushButton::clicked, this, &IssuedInvoiceWindow::pickFromStock);
    connect(nonStock, &QPushButton::clicked, this, &IssuedInvoiceWindow::pickNonStock);
    connect(items_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row >= 0) currentLine_ = row;
        if (previous >= 0 && previous != row) recomputeLine(previous);
    });
    connect(items_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (loading_ || column >= ColVat) return;
        recomputeLine(row);
        check();
    });
    return box;
}

QWidget* IssuedInvoiceWindow::buildLowerTabs() {
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl2"));
    auto* recapPage = new QWidget(tabs);
    auto* rl = new QVBoxLayout(recapPage);
    recap_ = make_recapitulation_grid(recapPage);
    rl->addWidget(recap_, 1);
    auto* discountRow = new QHBoxLayout;
    discountRow->addWidget(new QLabel(QStringLiteral("Sleva celkem"), recapPage));
    discount_ = new QLabel(recapPage);
    discount_->setObjectName(QStringLiteral("lbSlevaCelkem"));
    discountRow->addWidget(discount_);
    discountRow->addStretch();
    rl->addLayout(discountRow);
    tabs->addTab(recapPage, QStringLiteral("Rekapitulace"));

    auto* advancePage = new QWidget(tabs);
    auto* al = new QVBoxLayout(advancePage);
    al->addWidget(new QLabel(QStringLiteral("Na faktuře odečteme dříve zaplacenou zálohovou platbu"), advancePage));
    advances_ = make_advance_grid(advancePage);
    al->addWidget(advances_, 1);
    tabs->addTab(advancePage, QStringLiteral("Zadání zálohových plateb"));
    tabs->setMinimumHeight(200);
    connect(advances_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (loading_) return;
        if (column == AdvBase || column == AdvVat) {
            const QSignalBlocker block(advances_);
            advances_->item(row, AdvTotal)->setText(advance_total_text(advance_cells(advances_, row)));
        }
        check();
    });
    return tabs;
}

void IssuedInvoiceWindow::showRecapitulation() {
    const InvoiceRates rates = session_rates(session_);
    const Recapitulation r = recapitulate(invoice(), rates);
    QStringList rows{QStringLiteral("Bez")};
    for (double rate : rates) rows << ledger::rate_text(rate) + QStringLiteral("%");
    rows << QStringLiteral("Celkem");
    recap_->setVerticalHeaderLabels(rows);
    for (int slot = 0; slot < 5; ++slot)
        for (int row = 0; row < 3; ++row) {
            const double v = r.table[row][slot];
            recap_->item(slot, row)->setText(std::fabs(v) <= 0.0001 ? QStringLiteral("...   ") : format_grouped(v));
        }
    discount_->setText(format_grouped(r.discount));
}

InvoiceLine IssuedInvoiceWindow::lineCells(int row) const {
    InvoiceLine line;
    for (int c = 0; c < line_columns; ++c) line[c] = items_->item(row, c)->text();
    return line;
}

void IssuedInvoiceWindow::setLineCells(int row, const InvoiceLine& line) {
    const bool was = loading_;
    loading_ = true;
    for (int c = 0; c < line_columns; ++c) items_->item(row, c)->setText(line[c]);
    loading_ = was;
}

void IssuedInvoiceWindow::recomputeLine(int row) {
    InvoiceLine line = lineCells(row);
    recompute_line(line, PriceMode(priceMode_->currentIndex()));
    setLineCells(row, line);
}

void IssuedInvoiceWindow::recomputeAll() {
    for (int row = 0; row < invoice_lines; ++row)
        if (is_not_blank(items_->item(row, ColAmount)->text()) || is_not_blank(items_->item(row, ColQuantity)->text()))
            recomputeLine(row);
    check();
}

void IssuedInvoiceWindow::clearGrid() {
    IssuedInvoice inv = invoice();
    inv.lines = {};
    inv.advances = {};
    showInvoice(inv);
    items_->setCurrentCell(0, 0);
}

void IssuedInvoiceWindow::insertLine() {
    IssuedInvoice inv = invoice();
    insert_line(inv, items_->currentRow());
    showInvoice(inv);
}

void IssuedInvoiceWindow::deleteLine() {
    IssuedInvoice inv = invoice();
    delete_line(inv, items_->currentRow());
    showInvoice(inv);
}

} // namespace morvel::invoicing
