#pragma once
#include <QDialog>

class QTableWidget;

namespace morvel::ledger {

struct LedgerSession;

// TForm55 "Náklady minulého roku": `Min_rok`, its rebuild from last year's journal and its print.
class LastYearCostsWindow : public QDialog {
    Q_OBJECT

public:
    LastYearCostsWindow(LedgerSession& session, QWidget* parent);
    void reload();   // makes the table when missing and shows it
    void rebuild();  // "Vytvořit nový soubor"
    void preview();  // "Náhled"

private:
    LedgerSession& session_;
    QTableWidget* grid_;
};

void open_last_year_costs(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
