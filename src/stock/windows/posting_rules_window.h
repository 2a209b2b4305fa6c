#pragma once
#include "stock/core/posting/posting_rules.h"
#include "stock/core/stock_session.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QTableWidget;

namespace morvel::stock {

// TForm11 "Účetní předpis": the asset account of each material group and the counter account of
// each pair of group and movement type, checked as they are typed.
class PostingRulesWindow : public QDialog {
    Q_OBJECT
public:
    PostingRulesWindow(StockSession& session, QWidget* parent = nullptr);

    // Loads the rules and shows the window; true when they were saved.
    bool editRules();
    QTableWidget* grid() const { return grid_; }
    QListWidget* messages() const { return messages_; }
    PostingRuleGrid typed() const;
    // Saves the grid; false (after the message) when it could not be written.
    bool save();
    // "Uložit a tisk": saves, closes and previews "zúčtovací předpis".
    void saveAndPrint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void check();

    StockSession& session_;
    PostingRuleGrid loaded_;
    QTableWidget* grid_ = nullptr;
    QListWidget* messages_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* saveAndPrint_ = nullptr;
};

} // namespace morvel::stock
