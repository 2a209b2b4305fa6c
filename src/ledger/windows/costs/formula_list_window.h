#pragma once
#include "ledger/core/costs/calculation_formulas.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace morvel::ledger {

struct LedgerSession;

// TForm65 "Položka do kalkulačního vzorce": one formula line.
class FormulaEntryWindow : public QDialog {
    Q_OBJECT

public:
    FormulaEntryWindow(LedgerSession& session, QWidget* parent);
    void setLine(const FormulaLine& line);
    FormulaLine line() const;

private:
    LedgerSession& session_;
    QLineEdit* formula_;
    QLineEdit* label_;
    QLineEdit* text_;
    std::array<QLineEdit*, 3> outputs_{};
    std::array<QLineEdit*, 5> values_{};
    std::array<QLineEdit*, 2> units_{};
    QLineEdit* which_;
};

// TForm64 "Aktualizace kalkulačních vzorců": the formula lines with add, edit, delete and print.
class FormulaListWindow : public QDialog {
    Q_OBJECT

public:
    FormulaListWindow(LedgerSession& session, QWidget* parent);
    void reload();
    // Writes a new or changed line; `id` 0 appends.
    void saveLine(qint64 id, const FormulaLine& line);

private:
    void showDetail();
    void editLine(bool add);

    LedgerSession& session_;
    QList<FormulaLine> lines_;
    QList<qint64> ids_;
    QTableWidget* grid_;
    QLabel* detail_;
    QPushButton* edit_;
    QPushButton* remove_;
};

void open_formula_list(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
