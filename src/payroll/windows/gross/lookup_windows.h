#pragma once
#include "payroll/core/gross/gross_wage_browse.h"

#include <QDialog>
#include <array>

class QTabWidget;
class QTableWidget;

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// A read-only list window: the grid and "Zpět" (Esc).
class ReadOnlyListWindow : public QDialog {
    Q_OBJECT
public:
    ReadOnlyListWindow(const QString& form, const QString& title, const QStringList& headers,
                       QWidget* parent);
    QTableWidget* grid() const { return grid_; }

protected:
    void showRows(const QList<QStringList>& rows, const QList<int>& right);

private:
    QTableWidget* grid_;
};

// TFNahrady "Přehled náhrad za pracovní neschopnost": every record of the register Nahrady.
class CompensationOverviewWindow : public ReadOnlyListWindow {
    Q_OBJECT
public:
    explicit CompensationOverviewWindow(QWidget* parent = nullptr);
    int open(store::Database& payroll);
};

// TForm43 "Povolené výkony v účetnictví": the ledger's outputs with their allowed cost centres,
// to look at only (the ledger keeps its code list with its own checks).
class AllowedOutputsWindow : public ReadOnlyListWindow {
    Q_OBJECT
public:
    explicit AllowedOutputsWindow(QWidget* parent = nullptr);
    int open(store::Database& ledger);
};

// TForm20 "Sumarizace hrubých mezd": the month summed on four pages.
class GrossSummaryWindow : public QDialog {
    Q_OBJECT
public:
    explicit GrossSummaryWindow(QWidget* parent = nullptr);
    int open(store::Database& payroll, int month);
    QTabWidget* pages() const { return pages_; }
    QTableWidget* grid(GrossSummary page) const { return grids_[static_cast<int>(page)]; }

private:
    QTabWidget* pages_;
    std::array<QTableWidget*, 4> grids_{};
};

} // namespace morvel::payroll
