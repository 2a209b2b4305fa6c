#pragma once
#include "payroll/core/submissions/pvpoj2013.h"

#include <QDialog>

class QComboBox;
class QTabWidget;

namespace morvel::payroll {

struct PayrollSession;
class StatementSettingsPanel;

// The monthly insurance statements of 2010 to 2015: the employer's page and the figures' page,
// whose fields the user may overwrite before the file takes them.
class OlderInsuranceStatementWindow : public QDialog {
    Q_OBJECT
public:
    void open(const PayrollSession& session);
    // "Vytvořit" and, for 2010 to 2014, "Náhled"
    void create();
    void preview();
    Pvpoj2013Fields fields() const;

protected:
    // 2010 to 2014 (TFPrehPoj): the rate code, the wage compensation and a print; 2015
    // (TFPrehPoj2015): the e-mail instead.
    OlderInsuranceStatementWindow(QWidget* parent, bool year_2015);
    void done(int result) override;

private:
    void compute();
    void showFields(const Pvpoj2013Fields& fields);
    QString text(const QString& edit) const;
    QString caption() const;

    bool year_2015_;
    StatementSettingsPanel* panel_;
    QTabWidget* pages_;
    QComboBox* rateCode_ = nullptr;
    const PayrollSession* session_ = nullptr;
};

class InsuranceStatement2010Window : public OlderInsuranceStatementWindow {
    Q_OBJECT
public:
    explicit InsuranceStatement2010Window(QWidget* parent = nullptr) : OlderInsuranceStatementWindow(parent, false) {}
};

class InsuranceStatement2015Window : public OlderInsuranceStatementWindow {
    Q_OBJECT
public:
    explicit InsuranceStatement2015Window(QWidget* parent = nullptr) : OlderInsuranceStatementWindow(parent, true) {}
};

} // namespace morvel::payroll
