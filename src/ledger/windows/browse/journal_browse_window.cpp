#include "ledger/windows/browse/journal_browse_window.h"

#include "ledger/core/browse/correction_rule.h"
#include "ledger/windows/browse/journal_browse_columns.h"
#include "ledger/windows/browse/journal_correction_window.h"
#include "ledger/windows/browse/journal_filter_window.h"
#include "ledger/windows/browse/journal_search_window.h"
#include "ledger/core/browse/journal_sort_orders.h"
#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/table_model.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/striped_rows.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvel::ledger {

JournalBrowseWindow::JournalBrowseWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm13"));
    setWindowTitle(window_caption(QStringLiteral("Prohlížení účetních záznamů")));
    set_help_topic(this, QStringLiteral("uc_prohlizeni"));
    resize(1020, 600);  // the amount columns whole on opening

    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnTlacitka"));
    auto* bar = new QHBoxLayout(top);
    layout->addWidget(top);

    acUpravit_ = new QAction(QStringLiteral("Upravit"), this);
    acUpravit_->setObjectName(QStringLiteral("acUpravit"));
    connect(acUpravit_, &QAction::triggered, this, [this] { runAndRefocus(openCorrection, true); });
    upravit_ = new QToolButton(top);
    upravit_->setObjectName(QStringLiteral("btUpravit"));
    upravit_->setDefaultAction(acUpravit_);
    bar->addWidget(upravit_);

    auto* hledat = make_button(top, QStringLiteral("btHledat"), QStringLiteral("Hledat"));
    connect(hledat, &QPushButton::clicked, this, [this] { runAndRefocus(openSearch, false); });
    bar->addWidget(hledat);
    auto* filtr = make_button(top, QStringLiteral("btFiltr"), QStringLiteral("Filtr"));
    connect(filtr, &QPushButton::clicked, this, [this] { runAndRefocus(openFilter, false); });
    bar->addWidget(filtr);

    sortList_ = new QComboBox(top);
    sortList_->setObjectName(QStringLiteral("cbTrideni"));
    for (const JournalSortOrder& order : journal_sort_orders())
        sortList_->addItem(order.text);
    bar->addWidget(sortList_);
    countLabel_ = new QLabel(top);
    countLabel_->setObjectName(QStringLiteral("lbPocetZaznamu"));
    bar->addWidget(countLabel_);
    bar->addStretch();

    auto* acZpet =
        add_window_action(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {Qt::Key_Escape});
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setItemDelegate(new StripedRowDelegate(grid_));
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    grid_->verticalHeader()->hide();
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (acUpravit_->isVisible() && acUpravit_->isEnabled()) acUpravit_->trigger();
    });
    layout->addWidget(grid_);

    openSearch = [this] { open_journal_search(*this, session_); };
    openFilter = [this] { open_journal_filter(*this, session_); };
    openCorrection = [this] { open_journal_correction(*this, session_); };

    QMetaObject::connectSlotsByName(this);
    style_form(this);
}

JournalBrowseWindow::~JournalBrowseWindow() = default;

store::TableCursor& JournalBrowseWindow::journal() {
    if (cursor_ && openedOn_ != session_.db.get()) closeJournal();
    if (!cursor_) {
        cursor_ = std::make_unique<store::TableCursor>(session_.database(), journal_table_name);
        openedOn_ = session_.db.get();
        fresh_ = true;
        model_ = std::make_unique<store::TableModel>(*cursor_);
        model_->setColumns(journal_browse_columns(cursor_->def()));
        grid_->setModel(model_.get());
        fit_columns_to_fields(grid_);
        connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) { currentRowChanged(current.row()); });
    }
    return *cursor_;
}

void JournalBrowseWindow::closeJournal() {
    grid_->setModel(nullptr);
    model_.reset();
    cursor_.reset();
    openedOn_ = nullptr;
}

void JournalBrowseWindow::useRowOrder() {
    journal();
    if (!cursor_->indexName().isEmpty()) model_->setIndex(QString());
    sortList_->setCurrentIndex(0);
}

void JournalBrowseWindow::setCorrectionOffered(bool offered) {
    acUpravit_->setVisible(offered);
    upravit_->setVisible(offered); // a lone tool button does not follow its action's visibility
}

void JournalBrowseWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    prepareShow();
}

void JournalBrowseWindow::prepareShow() {
    if (!session_.firmLabel.isEmpty())
        setWindowTitle(window_caption(QStringLiteral("Prohlížení účetních záznamů"), session_.firmLabel));
    sortList_->setCurrentIndex(0);
    journal();
    if (!fresh_) model_->reload(); // rows written since, by this program's entry or by others
    fresh_ = false;
    cursor_->last();
    if (!cursor_->indexName().isEmpty()) model_->setIndex(QString());
    selectCursorRow();
    grid_->setFocus();
    const qint64 rows =
        session_.database().scalar(QStringLiteral("SELECT COUNT(*) POCET FROM UCTOVANO")).toLongLong();
    countLabel_->setText(journal_count_text(rows));
}

void JournalBrowseWindow::selectCursorRow() {
    const int row = cursor_->position();
    if (row < 0) {
        updateCorrection();
        return;
    }
    const QModelIndex index = model_->index(row, std::max(0, grid_->currentIndex().column()));
    grid_->setCurrentIndex(index);
    grid_->scrollTo(index);
    updateCorrection();
}

void JournalBrowseWindow::currentRowChanged(int row) {
    if (cursor_ && row >= 0) cursor_->moveTo(row);
    updateCorrection();
}

void JournalBrowseWindow::updateCorrection() {
    bool allowed = false;
    if (cursor_ && cursor_->position() >= 0) {
        const store::Record r = cursor_->record();
        allowed =
            oprava_povolena(session_.control, session_.year, r.integer(QStringLiteral("Mesic_zuctovani")),
                            r.integer(QStringLiteral("Rok_zuctovani")));
    }
    acUpravit_->setEnabled(allowed);
}

void JournalBrowseWindow::on_cbTrideni_activated(int item) {
    if (item >= 0 && item < journal_sort_orders().size() && cursor_) {
        model_->setIndex(journal_sort_orders()[item].index);
        selectCursorRow();
    }
    grid_->setFocus();
}

void JournalBrowseWindow::runAndRefocus(const std::function<void()>& open, bool rowsChanged) {
    if (!open) {
        show_not_available(this);
    } else {
        open();
        // The search moves the cursor and a correction may move its row within the order.
        if (cursor_) {
            if (rowsChanged) model_->reload();
            selectCursorRow();
        }
    }
    grid_->setFocus();
}

void open_journal_browse(QWidget* owner, LedgerSession& session) {
    JournalBrowseWindow& w = kept_window<JournalBrowseWindow>(owner, session);
    w.setCorrectionOffered(false);
    w.useRowOrder();
    w.exec();
    w.setCorrectionOffered(true);
}

void open_journal_browse_from_entry(QWidget* owner, LedgerSession& session) {
    kept_window<JournalBrowseWindow>(owner, session).exec();
}

store::TableCursor& ledger_journal(QWidget* owner, LedgerSession& session) {
    return kept_window<JournalBrowseWindow>(owner, session).journal();
}

} // namespace morvel::ledger
