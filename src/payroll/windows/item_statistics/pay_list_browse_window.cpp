/*
 * Shows pay list rows in a sortable grid and, beside it, the sums and item lists of the current
 * row. prepare reads the rows from the database once; after that sortBy reorders them in memory
 * and refills the grid, and showCurrent uses the grid's row number as an index into the same rows.
 * The grid and rows_ must therefore always be changed together. The session is kept by address and
 * has to outlive its use here.
 */
#include "payroll/windows/item_statistics/pay_list_browse_window.h"

#include "payroll/core/payroll_session.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString browse_caption = QStringLiteral("Prohlížení výplatní listiny");

struct SortButton {
    const char* name;
    const char* caption;
    BrowseOrder order;
};
// Position matters: prepare shows the first four entries in the by-months mode and the last two
// otherwise. The constructor also reads one entry for each element of sorts_.
const SortButton sort_buttons[] = {{"RadioButton1", "číslo pracovníka-měsíc", BrowseOrder::NumberMonth},
                                   {"RadioButton2", "jméno pracovníka-měsíc", BrowseOrder::NameMonth},
                                   {"RadioButton3", "měsíc-číslo pracovníka", BrowseOrder::MonthNumber},
                                   {"RadioButton4", "měsíc-jméno pracovníka", BrowseOrder::MonthName},
                                   {"RadioButton5", "číslo pracovníka", BrowseOrder::Number},
                                   {"RadioButton6", "jméno pracovníka", BrowseOrder::Name}};

// The order must match the texts array in showCurrent, from the gross pay at index 0 to the payout
// at index 9.
const char* const figure_captions[] = {"hrubá celkem:",   "naturální mzda:",  "nemocenské dávky:", "jiné dávky:",
                                       "příjem celkem:",  "zákonné srážky:",  "ostatní srážky:",   "srážky celkem:",
                                       "záloha:",         "k výplatě:"};

} // namespace

// Builds the widgets without loading any data; the headers and rows arrive with the first sortBy,
// called from prepare.
PayListBrowseWindow::PayListBrowseWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm47"));
    setWindowTitle(window_caption(browse_caption));
    set_help_topic(this, QStringLiteral("mz_prohlizeni_vyplatni_listiny"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    grid_ = list_grid(this, "DBGrid1", {});
    left->addWidget(grid_, 1);
    auto* sortBox = new QGroupBox(QStringLiteral("Třídění"), this);
    sortBox->setObjectName(QStringLiteral("pnTrideni"));
    auto* sortRow = new QHBoxLayout(sortBox);
    for (size_t i = 0; i < sorts_.size(); ++i) {
        sorts_[i] = new QRadioButton(QString::fromUtf8(sort_buttons[i].caption), sortBox);
        sorts_[i]->setObjectName(QLatin1String(sort_buttons[i].name));
        sortRow->addWidget(sorts_[i]);
        // clicked is not emitted by setChecked, so prepare can preselect a button without starting
        // a sort of its own. The focus returns to the grid so that the arrow keys move through the
        // rows again.
        connect(sorts_[i], &QRadioButton::clicked, this, [this, i] {
            sortBy(sort_buttons[i].order);
            grid_->setFocus();
        });
    }
    sortRow->addStretch();
    left->addWidget(sortBox);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* basics = new QGroupBox(QStringLiteral("Základní údaje"), this);
    auto* basicsForm = new QFormLayout(basics);
    for (size_t i = 0; i < figures_.size(); ++i) {
        figures_[i] = new QLabel(basics);
        figures_[i]->setObjectName(QStringLiteral("lbUdaj%1").arg(i + 1));
        figures_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        basicsForm->addRow(QString::fromUtf8(figure_captions[i]), figures_[i]);
    }
    right->addWidget(basics);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (size_t i = 0; i < items_.size(); ++i) {
        items_[i] = new QListWidget(this);
        items_[i]->setObjectName(QStringLiteral("ListBox%1").arg(i + 1));
        items_[i]->setFont(fixed);
        // The width of 40 zeros in the fixed font is room for 40 characters a line.
        items_[i]->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(40, QLatin1Char('0'))));
    }
    // The lists were created as children of the window; adding them to the page's layout makes the
    // page their parent.
    auto page = [this](const QString& caption, std::initializer_list<QListWidget*> lists) {
        auto* p = new QWidget(tabs_);
        auto* l = new QVBoxLayout(p);
        for (QListWidget* list : lists) l->addWidget(list);
        tabs_->addTab(p, caption);
    };
    page(QStringLiteral("Hrubé mzdy"), {items_[0]});
    page(QStringLiteral("Naturální mzda"), {items_[1]});
    // This list shares its tab with items_[3], so it is held to two lines plus 8 pixels, and the
    // other list gets the rest. With a line height of 16 the limit is 40 pixels.
    items_[2]->setMaximumHeight(items_[2]->fontMetrics().height() * 2 + 8);
    page(QStringLiteral("Jiné dávky"), {items_[2], items_[3]});
    page(QStringLiteral("Zákonné srážky"), {items_[4]});
    page(QStringLiteral("Fixní srážky"), {items_[5]});
    tabs_->setUsesScrollButtons(false);
    // Without scroll buttons the tabs need their full width. The size hint depends on the
    // captions, so it is read only after all the pages have been added.
    tabs_->setMinimumWidth(tabs_->tabBar()->sizeHint().width() + 12);
    right->addWidget(tabs_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(back);
    right->addLayout(buttons);
    layout->addLayout(right);
    // Also fires when only the column changes and while the grid is being filled, so showCurrent
    // has to cope with any state of the grid.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { showCurrent(); });
    style_form(this);
    resize(1275, 720);
}

// mode_, rows_ and lastColumn_ must all be set before sortBy, which builds the headers and cells
// from them.
void PayListBrowseWindow::prepare(const PayrollSession& session, const StatisticsSelection& selection, BrowseMode mode) {
    session_ = &session;
    mode_ = mode;
    setWindowTitle(window_caption(browse_caption, session.firm_label));
    store::Database payroll(session.payroll_folder);
    rows_ = pay_list_browse_rows(payroll, selection, mode);
    lastColumn_ = browse_last_column(rows_, session.settings);
    const bool byMonths = mode == BrowseMode::ByMonths;
    // In the by-months mode buttons 0 to 3 give true == true and are shown, while 4 and 5 give
    // true == false and are hidden. In the other mode the comparison turns round and only 4 and 5
    // remain.
    for (size_t i = 0; i < sorts_.size(); ++i) sorts_[i]->setVisible(byMonths == (i < 4));
    // The button checked here and the order passed to sortBy on the next line have to agree, as
    // checking it does not sort.
    sorts_[byMonths ? 0 : 4]->setChecked(true);
    sortBy(byMonths ? BrowseOrder::NumberMonth : BrowseOrder::Number);
    tabs_->setCurrentIndex(0);
    grid_->setFocus();
}

// exec returns only when the dialog is closed, so the caller waits here.
void PayListBrowseWindow::open(const PayrollSession& session, const StatisticsSelection& selection, BrowseMode mode) {
    prepare(session, selection, mode);
    exec();
}

// The rows are sorted before the cells are made from them, so that grid row n shows rows_[n].
void PayListBrowseWindow::sortBy(BrowseOrder order) {
    order_ = order;
    sort_browse_rows(rows_, order);
    const QStringList headers = browse_headers(mode_, order, lastColumn_);
    grid_->setColumnCount(int(headers.size()));
    grid_->setHorizontalHeaderLabels(headers);
    QList<int> right;
    // Collects the columns whose header starts with "sl. " for set_grid_rows. Headers "a", "b" and
    // "sl. 5" would give the list {2}, so a change of that prefix in browse_headers has to be
    // repeated here.
    for (int c = 0; c < headers.size(); ++c)
        if (headers[c].startsWith(QLatin1String("sl. "))) right << c;
    set_grid_rows(grid_, browse_cells(rows_, mode_, order, lastColumn_), right);
    if (!rows_.empty()) grid_->setCurrentCell(0, 0);
    // Needed besides the signal: after a new sort cell 0, 0 may already be current, so no change
    // is reported although another row now stands there. It also clears the details when there are
    // no rows.
    showCurrent();
}

void PayListBrowseWindow::showCurrent() {
    if (!session_) return;
    const int r = grid_->currentRow();
    // currentRow is -1 without a current cell, and the grid may briefly hold more rows than rows_
    // while it is refilled. Both cases give a null row, which browse_items must accept.
    const BrowseRow* row = r >= 0 && r < int(rows_.size()) ? &rows_[size_t(r)] : nullptr;
    const PayrollSettingsRecord& settings = session_->settings;
    const PayrollLookups& names = session_->lookups;
    // Entry i names the modules listed in items_[i]. The fifth list, on the statutory deductions
    // tab, combines 7, 8 and 9; the others take one module each.
    const std::initializer_list<int> modules[] = {{1}, {3}, {4}, {5}, {7, 8, 9}, {10}};
    for (size_t i = 0; i < items_.size(); ++i) {
        items_[i]->clear();
        items_[i]->addItems(browse_items(row, modules[i], settings, names));
    }
    // Without a row the default summary replaces the figures, so none of the previous row's values
    // stay on display.
    const BrowseSummary s = row ? browse_summary(*row, settings) : BrowseSummary{};
    const QString texts[] = {s.gross, s.in_kind, s.sickness, s.other_benefits, s.income,
                             s.statutory, s.other_deductions, s.deductions, s.advance, s.payout};
    for (size_t i = 0; i < figures_.size(); ++i) figures_[i]->setText(texts[i]);
}

} // namespace morvel::payroll
