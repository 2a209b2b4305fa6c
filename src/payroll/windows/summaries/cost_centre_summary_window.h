#pragma once
#include "payroll/core/outputs/cost_centre_summary.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace morvel::payroll {

struct PayrollSession;

// "Sumář podle středisek a výkonů" (TForm103): gross wages and hours of the ticked months by cost
// centre and activity, previewed with a column per month. The choices stay between openings.
class CostCentreSummaryWindow : public QDialog {
    Q_OBJECT
public:
    explicit CostCentreSummaryWindow(QWidget* parent = nullptr);

    void prepare(const PayrollSession& session);
    void open(const PayrollSession& session);
    std::function<void()> openPicker;

    // The choice as it stands; a filter edit that holds no whole number is refused with its
    // message and the focus there.
    std::optional<CostCentreOptions> options();
    void preview();

private:
    QLineEdit* edit(const QString& name) const;
    QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, bool checked);

    const PayrollSession* session_ = nullptr;
    std::array<QCheckBox*, 12> months_{};
    std::array<QCheckBox*, 4> sums_{};
    std::array<QLabel*, 10> aspectNames_{};
    QRadioButton* activityFirst_ = nullptr;
    QRadioButton* centresTogether_ = nullptr;
    QRadioButton* activitiesTogether_ = nullptr;
    QLabel* reading_ = nullptr;
};

} // namespace morvel::payroll
