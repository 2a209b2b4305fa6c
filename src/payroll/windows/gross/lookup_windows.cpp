/*
 * Read-only windows that show payroll and ledger records in grids and are left by one back button.
 * The constructors only build the grids and headers; every call of open() reads the database
 * afresh, turns the records into text cells and then runs the window modally. The two plain lists
 * share ReadOnlyListWindow and its showRows, while the summary keeps four grids of its own, one on
 * each tab. Cells are matched to headers by position alone, so headers, cells and the column
 * numbers passed beside the rows must change together.
 */
#include "payroll/windows/gross/lookup_windows.h"

#include "payroll/core/compensation/compensation.h"
#include "payroll/core/gross/entry_columns.h"
#include "payroll/windows/window_parts.h"
#include "shared/core/text_format.h"
#include "shared/core/window_caption.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

// A null date gives an empty cell and never reaches toText.
QString date_text(DateValue d) {
    return d.isNull() ? QString() : d.toText();
}

// The button ends the dialog through reject, so exec() in open() returns the same result as after
// Esc. The returned layout has no parent yet; the caller must add it to the window's layout, which
// then owns it.
QHBoxLayout* back_bar(QDialog* window) {
    auto* bar = new QHBoxLayout;
    auto* back = push(window, "btZpet", QStringLiteral("Zpět"));
    bar->addStretch();
    bar->addWidget(back);
    QObject::connect(back, &QPushButton::clicked, window, &QDialog::reject);
    return bar;
}

// Both ends are included: range(8, 17) gives the ten numbers 8 to 17. When from is greater than to
// the list is empty.
QList<int> range(int from, int to) {
    QList<int> list;
    for (int i = from; i <= to; ++i)
        list << i;
    return list;
}

} // namespace

// The number of headers settles the number of columns, so each row later given to showRows needs
// as many cells.
ReadOnlyListWindow::ReadOnlyListWindow(const QString& form, const QString& title, const QStringList& headers,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(form);
    setWindowTitle(window_caption(title));
    auto* layout = new QVBoxLayout(this);
    grid_ = list_grid(this, "DBGrid1", headers);
    layout->addWidget(grid_, 1);
    layout->addLayout(back_bar(this));
    resize(1100, 600);
}

void ReadOnlyListWindow::showRows(const QList<QStringList>& rows, const QList<int>& right) {
    set_grid_rows(grid_, rows, right);
    // An empty list has no cell 0,0 to make current, but the grid still takes the focus.
    if (!rows.isEmpty()) grid_->setCurrentCell(0, 0);
    grid_->setFocus();
}

// These eighteen headers stand in the same order as the cells put together in open(); a column
// added to one must be added to the other at the same place.
CompensationOverviewWindow::CompensationOverviewWindow(QWidget* parent)
    : ReadOnlyListWindow(
          QStringLiteral("TFNahrady"), QStringLiteral("Přehled náhrad za pracovní neschopnost"),
          {QStringLiteral("# prac."), QStringLiteral("Měsíc"), QStringLiteral("Doklad"), QStringLiteral("Od"),
           QStringLiteral("Do"), QStringLiteral("Dnů kal."), QStringLiteral("Dnů prac."),
           QStringLiteral("Dny vylouč."), QStringLiteral("Prům. hod. výdělek"),
           QStringLiteral("Red. hod. výdělek"), QStringLiteral("Fond A"), QStringLiteral("Fond B"),
           QStringLiteral("Fond C"), QStringLiteral("Hod. náhr. A"), QStringLiteral("Hod. náhr. B"),
           QStringLiteral("Náhrada A"), QStringLiteral("Náhrada B"), QStringLiteral("Celk. náhrada")},
          parent) {
    // Runs after the base constructor and so replaces its width of 1100.
    resize(1125, 600);  // the columns in sight whole
}

// The register is read whole, with no choice of month or employee.
int CompensationOverviewWindow::open(store::Database& payroll) {
    QList<QStringList> rows;
    for (const CompensationRecord& r : read_compensation_records(payroll))
        rows << QStringList{QString::number(r.employee),
                            QString::number(r.month),
                            r.document,
                            date_text(r.from),
                            date_text(r.to),
                            QString::number(r.calendar_days),
                            QString::number(r.working_days),
                            QString::number(r.excluded_days),
                            format_grouped(r.average),
                            format_grouped(r.reduced),
                            r.fund_a,
                            r.fund_b,
                            r.fund_c,
                            format_grouped(r.hourly_a),
                            format_grouped(r.hourly_b),
                            format_grouped(r.amount_a),
                            format_grouped(r.amount_b),
                            format_grouped(r.total)};
    // Only columns 2, 3 and 4, the document and the two dates, are left out. Columns 8 to 17 run
    // from the average to the total and take in the funds, which arrive as text.
    showRows(rows, QList<int>{0, 1, 5, 6, 7} + range(8, 17));
    return exec();
}

// Headers and rows both come from the core functions, so their columns have to agree there.
AllowedOutputsWindow::AllowedOutputsWindow(QWidget* parent)
    : ReadOnlyListWindow(QStringLiteral("TForm43"), QStringLiteral("Povolené výkony v účetnictví"),
                         allowed_output_headers(), parent) {}

int AllowedOutputsWindow::open(store::Database& ledger) {
    showRows(allowed_outputs(ledger), QList<int>{0} + range(2, 13));
    return exec();
}

GrossSummaryWindow::GrossSummaryWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm20"));
    setWindowTitle(window_caption(QStringLiteral("Sumarizace hrubých mezd")));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    const QStringList sums{QStringLiteral("Kč"),           QStringLiteral("Dny odpr."),
                           QStringLiteral("Dny neodpr."),  QStringLiteral("Hod. odpr."),
                           QStringLiteral("Hod. neodpr."), QStringLiteral("Hod. vedl.")};
    // The position in this array is the page number, which open() casts to GrossSummary, so the
    // order must follow that enumeration and the names from gross_summary_pages.
    const QStringList keys[4] = {{QStringLiteral("Pracovník"), QStringLiteral("Sloupec")},
                                 {QStringLiteral("Pracovník")},
                                 {QStringLiteral("Sloupec"), QStringLiteral("Pracovník")},
                                 {QStringLiteral("Sloupec")}};
    const QStringList names = gross_summary_pages();
    for (int p = 0; p < 4; ++p) {
        grids_[p] = list_grid(this, "DBGrid", keys[p] + sums);
        grids_[p]->setObjectName(QStringLiteral("DBGrid%1").arg(p + 1));
        pages_->addTab(grids_[p], names[p]);
    }
    layout->addWidget(pages_, 1);
    layout->addLayout(back_bar(this));
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int p) { grids_[p]->setFocus(); });
    resize(900, 600);
}

// All four pages are filled before the window shows, so changing tabs reads nothing.
int GrossSummaryWindow::open(store::Database& payroll, int month) {
    for (int p = 0; p < 4; ++p) {
        QList<QStringList> rows;
        for (const GrossSummaryRow& r : gross_summary(payroll, month, static_cast<GrossSummary>(p))) {
            QStringList cells;
            // Keys go before sums, as in the headers made of keys[p] + sums.
            for (int k : r.keys)
                cells << QString::number(k);
            for (double s : r.sums)
                cells << format_grouped(s);
            rows << cells;
        }
        // Two keys and six sums take columns 0 to 7; pages with a single key end at column 6.
        set_grid_rows(grids_[p], rows, range(0, 7));
    }
    grids_[pages_->currentIndex()]->setFocus();
    return exec();
}

} // namespace morvel::payroll
