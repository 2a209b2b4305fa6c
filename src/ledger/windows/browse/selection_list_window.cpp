#include "ledger/windows/browse/selection_list_window.h"

#include "ledger/windows/browse/journal_browse_columns.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/browse/filter_table.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/grid_helpers/grid_export.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/widgets/striped_rows.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace morvel::ledger {

SelectionListWindow::SelectionListWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm43"));
    setWindowTitle(window_caption(QStringLiteral("Výběr z účetních položek (běžný stav + stav k 1.1.)")));
    resize(1100, 650);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* sortCaption = new QLabel(QStringLiteral("Třídění"), this);
    sortList_ = new QComboBox(this);
    sortList_->setObjectName(QStringLiteral("cbTrideni"));
    for (const SelectionOrder& order : selection_orders())
        sortList_->addItem(order.text);
    sortCaption->setBuddy(sortList_);
    connect(sortList_, &QComboBox::activated, this, &SelectionListWindow::sortChosen);
    auto* narrow = make_button(this, QStringLiteral("btTiskUzky"), QStringLiteral("Tisk úzký"));
    auto* wide = make_button(this, QStringLiteral("btTiskSiroky"), QStringLiteral("Tisk široký"));
    exportButton_ = make_button(this, QStringLiteral("btExportExcel"), QStringLiteral("Export Excel"));
    counter_ = new QLabel(this);
    counter_->setObjectName(QStringLiteral("lbPocitadlo"));
    counter_->setMinimumWidth(counter_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    auto* back = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(narrow, &QPushButton::clicked, this, [this] { print(false); });
    connect(wide, &QPushButton::clicked, this, [this] { print(true); });
    connect(exportButton_, &QPushButton::clicked, this, &SelectionListWindow::exportWorkbook);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(sortCaption);
    bar->addWidget(sortList_);
    bar->addWidget(narrow);
    bar->addWidget(wide);
    bar->addWidget(exportButton_);
    bar->addWidget(counter_);
    bar->addStretch();
    bar->addWidget(back);
    layout->addLayout(bar);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setItemDelegate(new StripedRowDelegate(grid_));
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    grid_->verticalHeader()->hide();
    layout->addWidget(grid_, 1);

    description_ = new QLabel(this);
    description_->setObjectName(QStringLiteral("lbOmezeni"));
    description_->setWordWrap(true);
    layout->addWidget(description_);
    style_form(this);
}

SelectionListWindow::~SelectionListWindow() = default;

void SelectionListWindow::openRows(int item, qint64 current) {
    const QString index = selection_orders()[std::max(0, item)].index;
    ensure_order_index(session_.database(), workTable_, index);
    grid_->setModel(nullptr);
    model_.reset();
    cursor_ = std::make_unique<store::TableCursor>(session_.database(), workTable_);
    cursor_->setIndex(index);
    model_ = std::make_unique<store::TableModel>(*cursor_);
    model_->setColumns(selection_list_columns(cursor_->def()));
    grid_->setModel(model_.get());
    if (!current || !cursor_->gotoBookmark(current)) cursor_->first();
    if (cursor_->position() >= 0) grid_->setCurrentIndex(model_->index(cursor_->position(), 0));
}

void SelectionListWindow::showSelection(const QString& workTable, const SelectionHeading& heading) {
    heading_ = heading;
    workTable_ = workTable;
    openRows(sortList_->currentIndex(), 0);
    fit_columns_to_fields(grid_);
    description_->setText(heading.description);
    counter_->clear();
    exportButton_->setEnabled(true);
    style_form(this);
    grid_->setFocus();
    if (whileShown) QTimer::singleShot(0, this, [this] { whileShown(*this); });
    exec();
    // The work table goes after this; nothing may hold it.
    grid_->setModel(nullptr);
    model_.reset();
    cursor_.reset();
}

void SelectionListWindow::sortChosen(int item) {
    if (cursor_ && item >= 0 && item < selection_orders().size()) openRows(item, cursor_->bookmark());
    grid_->setFocus();
}

void SelectionListWindow::print(bool wide) {
    if (!cursor_) return;
    const qint64 remembered = cursor_->bookmark();
    const FirmSetup firm = read_firm_setup(session_.database());
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    report::DataSources sources = selection_sources(*cursor_, heading_, firm, QDateTime::currentDateTime(), wide);
    preview->preview(wide ? wide_selection_report() : narrow_selection_report(), std::move(sources),
                     objectName());
    if (remembered) cursor_->gotoBookmark(remembered);
    grid_->setFocus();
}

void SelectionListWindow::exportWorkbook() {
    if (!model_) return;
    exportButton_->setEnabled(false);
    export_grid_to_excel(grid_, counter_, openWorkbook, XlsxCells::Text);
    cursor_->first();
    grid_->setCurrentIndex(model_->index(0, 0));
    exportButton_->setEnabled(true);
}

} // namespace morvel::ledger
