#include "invoicing/windows/issued/non_stock_items_window.h"

#include "invoicing/core/catalogue/non_stock_items_report.h"
#include "invoicing/core/invoicing_session.h"
#include "invoicing/windows/issued/non_stock_item_dialog.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/print_preview_window.h"

#include "shared/widgets/keyboard_rules.h"
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::invoicing {

NonStockItemsWindow::NonStockItemsWindow(InvoicingSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm159"));
    setWindowTitle(window_caption(QStringLiteral("Neskladové položky")));
    set_help_topic(this, QStringLiteral("fa_neskladove_polozky"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text, const QString& hint = {}) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setToolTip(hint);
        bar->addWidget(b);
        return b;
    };
    choose_ = button("btVybrat", QStringLiteral("Vybrat"));
    choose_->setToolTip(pick_keys_hint);
    QPushButton* add = button("btPridat", QStringLiteral("Přidat"), QStringLiteral("Přidá nový záznam"));
    edit_ = button("btUpravit", QStringLiteral("Upravit"));
    delete_ = button("btSmazat", QStringLiteral("Smazat"), QStringLiteral("Smaže záznam"));
    preview_ = button("btNahled", QStringLiteral("Náhled"));
    bar->addStretch();
    QPushButton* back = button("btZpet", QStringLiteral("Zpět"));
    back->setShortcut(QKeySequence(Qt::Key_Escape));
    layout->addLayout(bar);

    grid_ = new QTableWidget(0, 7, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Text"), QStringLiteral("MJ"), QStringLiteral("Množství"),
                                      QStringLiteral("Cena bez DPH"), QStringLiteral("Celkem bez DPH"),
                                      QStringLiteral("Sleva"), QStringLiteral("Sazba DPH")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(grid_, 1);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("Text"), this));
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("edFiltr"));
    filterRow->addWidget(filter_, 1);
    auto* run_filter = new QPushButton(QStringLiteral("Filtruj"), this);
    run_filter->setObjectName(QStringLiteral("btFiltruj"));
    auto* all = new QPushButton(QStringLiteral("Vše"), this);
    all->setObjectName(QStringLiteral("btVse"));
    for (QPushButton* b : {run_filter, all}) {
        b->setAutoDefault(false);
        filterRow->addWidget(b);
    }
    layout->addLayout(filterRow);

    connect(choose_, &QPushButton::clicked, this, &QDialog::accept);
    connect(add, &QPushButton::clicked, this, &NonStockItemsWindow::add);
    connect(edit_, &QPushButton::clicked, this, &NonStockItemsWindow::edit);
    connect(delete_, &QPushButton::clicked, this, &NonStockItemsWindow::remove);
    connect(preview_, &QPushButton::clicked, this, &NonStockItemsWindow::print);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(run_filter, &QPushButton::clicked, this, &NonStockItemsWindow::applyFilter);
    connect(all, &QPushButton::clicked, this, [this] {
        filter_->clear();
        applyFilter();
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &NonStockItemsWindow::edit);
    connect(grid_, &QTableWidget::currentCellChanged, this, &NonStockItemsWindow::updateButtons);
    // Enter edits the current item, or adds the first one to an empty list.
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), grid_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, [this] { edit_->isEnabled() ? edit() : this->add(); });
    resize(900, 560);
}

std::optional<NonStockItem> NonStockItemsWindow::run(bool choosing) {
    choose_->setVisible(choosing);
    applyFilter();
    grid_->setFocus();
    if (exec() != QDialog::Accepted || !choosing) return std::nullopt;
    if (const NonStockItem* item = current()) return *item;
    return std::nullopt;
}

void NonStockItemsWindow::applyFilter() {
    store::Database db(session_.invoicingFolder());
    items_ = non_stock_items(db, filter_->text());
    const QSignalBlocker block(grid_);
    grid_->setRowCount(int(items_.size()));
    for (int r = 0; r < items_.size(); ++r) {
        const NonStockItem& i = items_[r];
        const QStringList cells{i.text,
                                i.unit,
                                format_number_auto(i.quantity),
                                format_number_auto(i.price),
                                format_number_auto(i.total),
                                format_number_auto(i.discount),
                                format_number_auto(i.vatRate)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
        }
    }
    if (!items_.isEmpty()) grid_->setCurrentCell(0, 0);
    updateButtons();
}

const NonStockItem* NonStockItemsWindow::current() const {
    const int row = grid_->currentRow();
    return row >= 0 && row < items_.size() ? &items_[row] : nullptr;
}

void NonStockItemsWindow::updateButtons() {
    const bool any = current() != nullptr;
    for (QPushButton* b : {choose_, edit_, delete_, preview_}) b->setEnabled(any);
}

void NonStockItemsWindow::goTo(qint64 id) {
    for (int r = 0; r < items_.size(); ++r)
        if (items_[r].id == id) {
            grid_->setCurrentCell(r, 0);
            return;
        }
}

std::optional<NonStockItem> NonStockItemsWindow::editItem(const NonStockItem& item) {
    if (editor) return editor(item);
    NonStockItemDialog dialog(this);
    return dialog.run(item);
}

void NonStockItemsWindow::add() {
    std::optional<NonStockItem> item = editItem(NonStockItem{});
    if (!item) return;
    item->id = 0;
    store::Database db(session_.invoicingFolder());
    save_non_stock_item(db, *item);
    applyFilter();
    auto first_with_text = [&]() -> qint64 {
        for (const NonStockItem& i : items_)
            if (i.text.compare(item->text, Qt::CaseInsensitive) == 0) return i.id;
        return 0;
    };
    qint64 id = first_with_text();
    if (id == 0) {
        filter_->clear();
        applyFilter();
        id = first_with_text();
    }
    goTo(id);
}

void NonStockItemsWindow::edit() {
    const NonStockItem* now = current();
    if (!now) return;
    std::optional<NonStockItem> item = editItem(*now);
    if (!item) return;
    item->id = now->id;
    store::Database db(session_.invoicingFolder());
    save_non_stock_item(db, *item);
    applyFilter();
    goTo(item->id);
}

void NonStockItemsWindow::remove() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= items_.size() || !ask_yes_no(QStringLiteral("Smazat záznam?"), QString())) return;
    const qint64 previous = items_[std::max(0, row - 1)].id;
    store::Database db(session_.invoicingFolder());
    delete_non_stock_item(db, items_[row].id);
    applyFilter();
    if (row > 0) goTo(previous);
}

void NonStockItemsWindow::print() {
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    preview->show_report(non_stock_items_report(), non_stock_items_sources(items_, session_.year()), objectName());
}

} // namespace morvel::invoicing
