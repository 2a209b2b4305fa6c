#pragma once
#include "platform/store/table_model.h"
#include "shared/widgets/grid_helpers/code_list_window.h"
#include "stock/core/stock_session.h"

#include <memory>

namespace morvel::stock {

// A read-only list of one of the ledger's code lists, opened from the movement entry:
// TForm38 "Povolené výkony" (Vykony) and TForm39 "Povolené kalkulační jednotky" (Kalk_jed).
class LedgerCodeListView : public CodeListWindow {
    Q_OBJECT
public:
    enum class Kind { Activities, CalculationUnits };
    LedgerCodeListView(Kind kind, StockSession& session, QWidget* parent = nullptr);
    ~LedgerCodeListView() override;

    void add() override {}
    void edit() override {}
    void remove() override {}
    // Shows the list; the calculation units answer that their table is missing instead.
    void showList();

private:
    Kind kind_;
    StockSession& session_;
    std::unique_ptr<store::Database> ledger_;
    std::unique_ptr<store::TableCursor> cursor_;
};

} // namespace morvel::stock
