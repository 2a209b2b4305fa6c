#pragma once
#include "payroll/core/submissions/insurer_notice.h"

#include <QDialog>

class QTableWidget;

namespace morvel::payroll {

struct PayrollSession;

// "Hromadné oznámení zdravotní pojišťovně" (TForm59): the employees of one health insurer who
// started or ended their employment in a month, corrected in the grid and printed as the
// employer's bulk notice.
class InsurerNoticeWindow : public QDialog {
    Q_OBJECT
public:
    explicit InsurerNoticeWindow(QWidget* parent = nullptr);

    void open(const PayrollSession& session);
    // "Filtrovat" and "Náhled", as their buttons do.
    void filter();
    void preview();
    QTableWidget* grid() const { return grid_; }

private:
    std::vector<NoticeRow> gridRows() const;
    QString text(const char* edit) const;

    QTableWidget* grid_;
    QString payroll_folder_;
    QString ledger_folder_;
    int year_ = 2000;
};

} // namespace morvel::payroll
