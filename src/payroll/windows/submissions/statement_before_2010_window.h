#pragma once
#include "payroll/core/submissions/statement_before_2010.h"
#include "payroll/core/submissions/statement_settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QTabWidget;

namespace morvel::payroll {

struct PayrollSession;
class StatementSettingsPanel;

// "Přehled o výši pojistného a vyplacených dávkách" (TForm117): the printed monthly statement of
// premiums and benefits of the years before 2010, on the official form or as a whole blank one.
class StatementBefore2010Window : public QDialog {
    Q_OBJECT
public:
    explicit StatementBefore2010Window(QWidget* parent = nullptr);

    void open(const PayrollSession& session);
    void preview();
    StatementBefore2010 fields() const;

protected:
    void done(int result) override;

private:
    void compute();
    void showFields(const StatementBefore2010& fields);
    void recompute();
    QString text(const QString& edit) const;

    StatementSettingsPanel* panel_;
    QTabWidget* pages_;
    QComboBox* rateCode_;
    QCheckBox* officialForm_;
    const PayrollSession* session_ = nullptr;
    StatementSettings shown_;  // as the window showed them on opening
    bool filling_ = false;
};

} // namespace morvel::payroll
