#pragma once
#include "payroll/core/payroll_session.h"

#include <QDialog>

class QTableWidget;

namespace morvel::payroll {

// "Dotazník zaměstnance pro potřeby doplnění údajů JMHZ" (TDotaznikJmhz): a form for the marked
// employees to fill in the personnel data the payroll does not hold.
class QuestionnaireWindow : public QDialog {
    Q_OBJECT
public:
    explicit QuestionnaireWindow(QWidget* parent = nullptr);
    void open(const PayrollSession& session);
    void setAll(bool mark);  // "Vše", "Nic"
    void preview();          // "Náhled"
    QTableWidget* list() const { return list_; }

private:
    void reload();
    PayrollSession session_;
    QTableWidget* list_;
};

} // namespace morvel::payroll
