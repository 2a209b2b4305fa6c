#pragma once
#include "payroll/core/summary_statistics/summary_statistics.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace morvel::payroll {

struct PayrollSession;

// "Sumární statistika" (TForm52): the pay lists of ticked months summed into the wage summary, the
// statistics by month or optional aspect, or by employee intervals typed line by line.
class SummaryStatisticsWindow : public QDialog {
    Q_OBJECT
public:
    explicit SummaryStatisticsWindow(QWidget* parent = nullptr);

    // Fills the column list with nothing chosen and empties the intervals; the months and the
    // filter stay as they were.
    void prepare(const PayrollSession& session);

    std::function<void()> openPicker;
    QListWidget* items() const { return list_; }
    void toggle(int row);
    void printSummary();
    void printStatistics();
    void printIntervals();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<SummarySelection> selection();
    std::vector<ExtractItem> chosenItems() const;
    bool missingAccepted(const QList<int>& months);
    void showChoice();
    void preview(const report::Report& report, const report::DataSources& sources, const QString& form);

    const PayrollSession* session_ = nullptr;
    std::vector<ExtractItem> all_;
    std::vector<bool> chosen_;
    QTabWidget* pages_;
    std::array<QCheckBox*, 12> months_{};
    std::array<QLabel*, 10> aspectNames_{};
    QWidget* choicePanel_;
    QListWidget* list_;
    QLabel* count_;
    QRadioButton* byMonths_;
    QRadioButton* byAspect_;
    QSpinBox* aspect_;
    QPlainTextEdit* memo_;
};

} // namespace morvel::payroll
