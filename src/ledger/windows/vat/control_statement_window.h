#pragma once
#include "ledger/core/filings/control_statement_filing.h"

#include <QDialog>

class QComboBox;

namespace morvel {
class DateField;
}

namespace morvel::ledger {

class ListGrid;
struct LedgerSession;

// "Kontrolní hlášení" (TForm149): the journal rows of a month or quarter that carry a section of
// the control statement, coloured by section, their preview, and the statement written as the
// tax portal's file.
class ControlStatementWindow : public QDialog {
    Q_OBJECT
public:
    ControlStatementWindow(LedgerSession& session, QWidget* parent = nullptr);

    // The previous month chosen and its rows shown, the focus in the grid.
    void prepare();
    void reload();    // "Zobrazit"
    void writeXml();  // "Vytvořit XML": the file in the outputs folder, announced
    void preview();   // "Náhled"
    const QList<ControlStatementRow>& rows() const { return rows_; }

private:
    void applyKind();

    LedgerSession& session_;
    QComboBox *scObdobi_, *scForma_;
    DateField* scDatumZjisteni_;
    ListGrid* grid_;
    QList<ControlStatementRow> rows_;
};

// The menu's "Kontrolní hlášení": the window made on first use and kept.
void open_control_statement(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
