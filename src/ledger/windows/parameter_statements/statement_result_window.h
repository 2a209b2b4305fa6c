#pragma once
#include "ledger/core/parameter_statements/statement_lines.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace morvel::ledger {

class ListGrid;
class StatementCorrectionDialog;
struct LedgerSession;

// "ROZVAHA  -  VÝKAZ  ZISKU  A  ZTRÁTY" (TForm61): the compiled statements as the lines of their
// forms, with the totals and a warning when assets and liabilities differ.
class StatementResultWindow : public QDialog {
    Q_OBJECT
public:
    explicit StatementResultWindow(LedgerSession& session, QWidget* parent = nullptr);

    void setStatements(StatementLayout layout, const QList<ParameterRow>& rows, const StatementValues& values,
                       const StatementLinesContext& context);
    const std::vector<StatementTextLine>& lines() const { return lines_; }
    const StatementValues& values() const { return values_; }
    ListGrid* grid() const { return grid_; }
    StatementCorrectionDialog* correctionDialog() const { return correction_; }

    void correctCurrent();  // "Opravit"
    void print();           // "Tisk"
    // "MÚZO - JASU", "PVT - ARIS": the contributory statements onto the diskette drive A:.
    void writeDiskette(int system);
    // "ROZVAHA", "VÝKAZ  ZISKU": the business statement filled into its workbook and opened.
    void writeWorkbook(int statement);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    LedgerSession& session_;
    QList<ParameterRow> rows_;
    StatementValues values_;
    StatementLinesContext context_;
    std::vector<StatementTextLine> lines_;
    QLabel *lbVykaz_, *lbAktiva_, *lbPasiva_, *lbVysledek_, *lbNesouhlasi1_, *lbNesouhlasi2_;
    ListGrid* grid_;
    QPushButton* btOpravit_;
    QWidget *pnDisketa_, *pnExcel_;
    QList<QPushButton*> excelButtons_;
    QLabel* lbNadpis_;
    StatementCorrectionDialog* correction_ = nullptr;
};

} // namespace morvel::ledger
