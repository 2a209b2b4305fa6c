#pragma once
#include "payroll/core/item_statistics/pay_list_browse.h"

#include <QDialog>

#include <array>

class QLabel;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace morvel::payroll {

struct PayrollSession;

// "Prohlížení výplatní listiny" (TForm47): the pay lists of the selection's months in a read-only
// grid, a row per employee and month or per employee summed, with the current row's main figures
// and its items module by module beside it.
class PayListBrowseWindow : public QDialog {
    Q_OBJECT
public:
    explicit PayListBrowseWindow(QWidget* parent = nullptr);

    // Reads the rows afresh and shows the window modally.
    void open(const PayrollSession& session, const StatisticsSelection& selection, BrowseMode mode);
    // The same without showing it.
    void prepare(const PayrollSession& session, const StatisticsSelection& selection, BrowseMode mode);

    QTableWidget* grid() const { return grid_; }
    const std::vector<BrowseRow>& rows() const { return rows_; }

private:
    void sortBy(BrowseOrder order);
    void showCurrent();

    const PayrollSession* session_ = nullptr;
    BrowseMode mode_ = BrowseMode::ByMonths;
    BrowseOrder order_ = BrowseOrder::NumberMonth;
    std::vector<BrowseRow> rows_;
    int lastColumn_ = 0;
    QTableWidget* grid_;
    std::array<QRadioButton*, 6> sorts_{};
    std::array<QLabel*, 10> figures_{};
    std::array<QListWidget*, 6> items_{};
    QTabWidget* tabs_;
};

} // namespace morvel::payroll
