#include "invoicing/windows/issued/issued_invoice_widgets.h"

#include "invoicing/core/invoicing_session.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/striped_rows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>

namespace morvel::invoicing {

namespace {

// The editor of each item column, by the keys the column takes.
class ItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        switch (index.column()) {
        case ColText: attach_length_filter(editor, 50); break;
        case ColUnit: attach_length_filter(editor, 5); break;
        case ColQuantity: attach_decimal_filter(editor, minus_first_only, 12, 5); break;
        case ColPrice: attach_decimal_filter(editor, minus_never, 12, 5); break;
        case ColAmount: attach_decimal_filter(editor, minus_first_only, 12, 2); break;
        case ColDiscount: attach_decimal_filter(editor, minus_never, 12, 4); break;
        case ColRate: attach_decimal_filter(editor, minus_never, 5, 1); break;
        default: break;
        }
        return editor;
    }
};

class AdvanceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        switch (index.column()) {
        case AdvNumber: attach_integer_filter(editor, minus_never, 12); break;
        case AdvRate: attach_integer_filter(editor, minus_never, 2); break;
        default: attach_decimal_filter(editor, minus_first_only, 12, 2); break;
        }
        return editor;
    }
};

void fill_items(QTableWidget* grid, int rows, int columns) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment((c <= ColUnit || c == ColStockKey ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
}

void set_editable(QTableWidgetItem* item, bool editable) {
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    item->setData(Qt::BackgroundRole, editable ? QVariant() : QVariant(QBrush(QColor(0xe8, 0xe8, 0xe8))));
}

} // namespace

QLineEdit* named_edit(QWidget* parent, const QString& name, int max_length, EditKind kind) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (kind == Digits) attach_integer_filter(edit, minus_never, max_length);
    else attach_length_filter(edit, max_length);
    edit->setMinimumWidth(std::min(max_length, 40) * edit->fontMetrics().averageCharWidth() + 16);
    return edit;
}

QComboBox* named_combo(QWidget* parent, const QString& name, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    return combo;
}

QWidget* with_button(QWidget* field, QPushButton* button) {
    auto* box = new QWidget(field->parentWidget());
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(button);
    return box;
}

InvoiceRates session_rates(const InvoicingSession& session) {
    const ledger::VatRates& v = session.ledger.vat;
    return {v.basic, v.reduced1, v.reduced2};
}

QTableWidget* make_item_grid(QWidget* parent) {
    auto* grid = new QTableWidget(invoice_lines, line_columns, parent);
    grid->setObjectName(QStringLiteral("grPolozky"));
    grid->setItemDelegate(new ItemDelegate(grid));
    fill_items(grid, invoice_lines, line_columns);
    for (int c : {ColVat, ColOther, ColStockKey})
        for (int r = 0; r < invoice_lines; ++r) set_editable(grid->item(r, c), false);
    set_item_grid_headers(grid, PriceMode::WithoutVat);
    const int w = grid->fontMetrics().averageCharWidth();
    const int widths[] = {38, 6, 10, 12, 13, 7, 6, 10, 13, 12};
    for (int c = 0; c < line_columns; ++c) grid->setColumnWidth(c, widths[c] * w + 12);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
}

void set_item_grid_headers(QTableWidget* grid, PriceMode mode) {
    const bool gross = mode == PriceMode::WithVat;
    grid->setHorizontalHeaderLabels({QStringLiteral("Text"), QStringLiteral("MJ"), QStringLiteral("Množství"),
                                     gross ? QStringLiteral("cena včet.DPH") : QStringLiteral("cena bez DPH"),
                                     gross ? QStringLiteral("Kč včetně DPH") : QStringLiteral("Kč bez DPH"),
                                     QStringLiteral("Sleva"), QStringLiteral("% DPH"), QStringLiteral("DPH Kč"),
                                     gross ? QStringLiteral("Kč bez DPH") : QStringLiteral("Kč včetně DPH"),
                                     QStringLiteral("Skladová indikace")});
    // A title reads whole in the bold face of the selected row.
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)));
}

void set_item_grid_editing(QTableWidget* grid, int kind) {
    const bool tax = is_tax_document(kind);
    for (int r = 0; r < invoice_lines; ++r) {
        QTableWidgetItem* item = grid->item(r, ColRate);
        set_editable(item, tax);
        if (!tax) item->setData(Qt::BackgroundRole, QBrush(Qt::red));
    }
}

QTableWidget* make_advance_grid(QWidget* parent) {
    auto* grid = new QTableWidget(advance_rows, 5, parent);
    grid->setObjectName(QStringLiteral("StringGrid2"));
    grid->setItemDelegate(new AdvanceDelegate(grid));
    grid->setHorizontalHeaderLabels({QStringLiteral("Číslo FA"), QStringLiteral("Daň %"), QStringLiteral("Kč základ"),
                                     QStringLiteral("Kč daň"), QStringLiteral("Kč celkem")});
    grid->setVerticalHeaderLabels({QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3.")});
    fill_items(grid, advance_rows, 5);
    for (int r = 0; r < advance_rows; ++r) {
        for (int c = 0; c < 5; ++c) grid->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->item(r, AdvTotal)->setForeground(QBrush(Qt::darkBlue));
    }
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}

void show_advances(QTableWidget* grid, const IssuedInvoice& inv, int kind) {
    const QSignalBlocker block(grid);
    for (int r = 0; r < advance_rows; ++r)
        for (int c = 0; c < 5; ++c) {
            QTableWidgetItem* item = grid->item(r, c);
            item->setText(inv.advances[r][c]);
            bool editable = c != AdvTotal;
            if (kind == AdvanceInvoice) editable = false;
            if (kind == PlainInvoice || kind == CreditNote) editable = c == AdvNumber || c == AdvBase;
            set_editable(item, editable);
        }
}

AdvanceRow advance_cells(const QTableWidget* grid, int row) {
    AdvanceRow cells;
    for (int c = 0; c < 5; ++c) cells[c] = grid->item(row, c)->text();
    return cells;
}

QTableWidget* make_recapitulation_grid(QWidget* parent) {
    auto* grid = new QTableWidget(5, 3, parent);
    grid->setObjectName(QStringLiteral("sgRekapitulace"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Základ"), QStringLiteral("DPH"), QStringLiteral("Celkem")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fill_items(grid, 5, 3);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}

} // namespace morvel::invoicing
