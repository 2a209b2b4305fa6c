#include "ledger/windows/recap/recapitulation_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/firm/month_figures.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/core/recap/batch_statistics.h"
#include "ledger/core/recap/recapitulation_table.h"
#include "ledger/core/recap/statistics_report.h"
#include "ledger/core/tables/journal_table.h"
#include "shared/core/file_times.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/print_preview_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

constexpr int kRowHeight = 28;
constexpr int kColumnWidths[] = {104, 81, 78, 77, 148, 143, 171};

const char* const kMonthItems[] = {"leden",    "únor",  "březen", "duben", "květen",   "červen",
                                   "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};

} // namespace

RecapitulationWindow::RecapitulationWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm16"));
    setWindowTitle(window_caption(QStringLiteral("Rekapitulace dosud zúčtovaných položek")));
    set_help_topic(this, QStringLiteral("uc_rekapitulace"));
    auto* layout = new QVBoxLayout(this);

    // The grid and its markers stand at fixed places so that each marker is beside its row.
    auto* table = new QWidget(this);
    int width = 0;
    for (int w : kColumnWidths)
        width += w;
    grid_ = new QTableWidget(recapitulation_rows + 1, recapitulation_columns + 1, table);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setFocusPolicy(Qt::NoFocus); // entering the grid leaves the focus on "Pokračovat..."
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    for (int c = 0; c <= recapitulation_columns; ++c)
        grid_->setColumnWidth(c, kColumnWidths[c]);
    for (int r = 0; r <= recapitulation_rows; ++r)
        grid_->setRowHeight(r, kRowHeight);
    const int height = kRowHeight * (recapitulation_rows + 1);
    grid_->setGeometry(0, 0, width + 2 * grid_->frameWidth(), height + 2 * grid_->frameWidth());
    for (int c = 1; c <= recapitulation_columns; ++c)
        grid_->setItem(0, c, read_only_cell(recapitulation_headings()[c - 1], Qt::AlignHCenter));
    for (int r = 1; r <= recapitulation_rows; ++r)
        grid_->setItem(r, 0, read_only_cell(recapitulation_row_names()[r - 1], Qt::AlignLeft));
    for (int m = 0; m < recapitulation_rows; ++m) {
        markers_[m] = new QLabel(QStringLiteral("<<<"), table);
        markers_[m]->setObjectName(QStringLiteral("lbKontrola%1").arg(m));
        markers_[m]->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        markers_[m]->setGeometry(grid_->width() + 6, grid_->frameWidth() + kRowHeight * (m + 1), 40,
                                 kRowHeight);
    }
    table->setFixedSize(grid_->width() + 50, grid_->height());
    layout->addWidget(table);

    auto* legend1 = new QLabel(QStringLiteral("- <<< označují nepodvojné účtování v daném měsíci"), this);
    auto* legend2 = new QLabel(QStringLiteral("- červený řádek označuje účetně uzavřený měsíc"), this);
    layout->addWidget(legend1);
    layout->addWidget(legend2);
    auto* times = new QHBoxLayout;
    created_ = new QLabel(this);
    created_->setObjectName(QStringLiteral("lbVytvoreno"));
    written_ = new QLabel(this);
    written_->setObjectName(QStringLiteral("lbPosledniZapis"));
    times->addWidget(new QLabel(QStringLiteral("vytvořeno"), this));
    times->addWidget(created_);
    times->addSpacing(20);
    times->addWidget(new QLabel(QStringLiteral("poslední zápis"), this));
    times->addWidget(written_);
    times->addStretch();
    layout->addLayout(times);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("pnTlacitka"));
    auto* bar = new QHBoxLayout(buttons);
    bar->addWidget(new QLabel(QStringLiteral("Období"), buttons));
    months_ = new QComboBox(buttons);
    months_->setObjectName(QStringLiteral("cbObdobi"));
    for (const char* m : kMonthItems)
        months_->addItem(QString::fromUtf8(m));
    bar->addWidget(months_);
    rozepis_ = make_button(buttons, QStringLiteral("btRozepis"), QStringLiteral("Rozepiš"));
    bar->addWidget(rozepis_);
    bar->addStretch();
    pokracovat_ = new QPushButton(QStringLiteral("Pokračovat..."), buttons);
    pokracovat_->setObjectName(QStringLiteral("btPokracovat"));
    pokracovat_->setDefault(true);
    connect(pokracovat_, &QPushButton::clicked, this, &QDialog::accept);
    bar->addWidget(pokracovat_);
    auto* zpet = make_button(buttons, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(zpet, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(zpet);
    layout->addWidget(buttons);

    QMetaObject::connectSlotsByName(this);
    style_form(this);
}

void RecapitulationWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!session_.firmLabel.isEmpty())
        setWindowTitle(window_caption(QStringLiteral("Rekapitulace dosud zúčtovaných položek"), session_.firmLabel));
    months_->setCurrentIndex(-1);
    rozepis_->setEnabled(false);
    fillGrid();
    fillFileTimes();
    pokracovat_->setFocus();
}

void RecapitulationWindow::fillGrid() {
    grid_->setItem(0, 0, read_only_cell(QString::number(session_.year), Qt::AlignLeft));
    for (int m = 0; m < recapitulation_rows; ++m) {
        const MonthFigures& figures = session_.months[m];
        const QStringList texts = recapitulation_cells(figures);
        const bool closed = session_.control.is_month_closed(m);
        for (int c = 1; c <= recapitulation_columns; ++c) {
            QTableWidgetItem* item =
                read_only_cell(texts[c - 1], c == recapitulation_columns ? Qt::AlignLeft : Qt::AlignRight);
            item->setBackground(closed ? QColor(Qt::red) : QColor(Qt::white));
            item->setForeground(closed ? QColor(Qt::white) : QColor(Qt::black));
            grid_->setItem(m + 1, c, item);
        }
        markers_[m]->setVisible(is_unbalanced(figures));
    }
}

void RecapitulationWindow::fillFileTimes() {
    const QString journal = session_.database().tableFile(journal_table_name);
    FileDateParts created, written;
    file_date_parts(1, journal, created);
    file_date_parts(2, journal, written);
    created_->setText(file_time_text(created));
    written_->setText(file_time_text(written));
}

void RecapitulationWindow::on_cbObdobi_activated(int item) {
    rozepis_->setEnabled(item >= 0);
}

void RecapitulationWindow::on_btRozepis_clicked() {
    if (months_->currentIndex() >= 0) preview_month_statistics(this, session_, months_->currentIndex() + 1);
}

void preview_month_statistics(QWidget* parent, LedgerSession& session, int month) {
    const MonthStatistics statistics = month_statistics(session.database(), session.year, month);
    const FirmSetup firm = read_firm_setup(session.database());
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), parent);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    preview->preview(statistics_report(), statistics_sources(statistics, firm, QDateTime::currentDateTime()),
                     QStringLiteral("TForm31"));
}

bool show_recapitulation(QWidget* owner, LedgerSession& session) {
    return kept_window<RecapitulationWindow>(owner, session).exec() == QDialog::Accepted;
}

void open_recapitulation(QWidget* owner, LedgerSession& session) {
    session.interrupted = false;
    Nacti_ucetni_pripady(session);
    if (!session.interrupted) show_recapitulation(owner, session);
}

} // namespace morvel::ledger
