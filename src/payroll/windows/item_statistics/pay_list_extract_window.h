#pragma once
#include "payroll/core/item_statistics/pay_list_extract.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace morvel::payroll {

struct PayrollSession;

// "Tisk výplatní listiny" (TForm48): chosen items of chosen months, a line per employee, in one
// of three layouts. The employee range, aspects and sort come from the item statistics; the
// months are ticked here and stay ticked for the next opening.
class PayListExtractWindow : public QDialog {
    Q_OBJECT
public:
    explicit PayListExtractWindow(QWidget* parent = nullptr);

    // Rebuilds the item list with nothing chosen and shows the window modally.
    void open(const PayrollSession& session, const StatisticsSelection& selection);
    void prepare(const PayrollSession& session, const StatisticsSelection& selection);

    QListWidget* items() const { return list_; }
    void toggle(int row);
    void preview(ExtractLayout layout);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<int> tickedMonths() const;
    std::vector<ExtractItem> chosenItems() const;
    void updateButtons();

    const PayrollSession* session_ = nullptr;
    StatisticsSelection selection_;
    std::vector<ExtractItem> all_;
    std::vector<bool> chosen_;
    std::array<QCheckBox*, 12> months_{};
    QListWidget* list_;
    QLabel* count_;
    QCheckBox* nonzero_;
    std::array<QPushButton*, 3> previews_{};
};

} // namespace morvel::payroll
