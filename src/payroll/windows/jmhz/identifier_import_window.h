#pragma once
#include "payroll/core/jmhz/identifier_import.h"
#include "payroll/core/payroll_session.h"

#include <QDialog>

class QTableWidget;

namespace morvel::payroll {

// "Načtení identifikačních údajů" (TIdZamImport): the administration's list of the employer's
// employees read into the cards' OIČ and employment identifiers, stored on "Uložit".
class IdentifierImportWindow : public QDialog {
    Q_OBJECT
public:
    explicit IdentifierImportWindow(QWidget* parent = nullptr);
    void open(const PayrollSession& session);
    void loadFile(const QString& path);  // what "Načíst..." does with the chosen file
    void save();                         // "Uložit"
    QTableWidget* list() const { return list_; }

private:
    void show_rows();
    PayrollSession session_;
    QList<IdentifierRow> rows_;
    QTableWidget* list_;
};

} // namespace morvel::payroll
