#include "service/windows/payroll_utilities/payroll_card_grid.h"

#include <QSignalBlocker>
#include <QTableWidget>

namespace morvel::service {

void show_payroll_cards(QTableWidget* grid, const QList<PayrollCardRow>& cards, bool with_title, qint64 keep_id) {
    const QSignalBlocker quiet(grid);
    grid->setRowCount(static_cast<int>(cards.size()));
    for (int r = 0; r < cards.size(); ++r) {
        const PayrollCardRow& c = cards[r];
        QStringList texts{QString::number(c.number), c.surname, c.first_name};
        if (with_title) texts << c.title;
        texts << c.born.toText();
        for (int col = 0; col < texts.size(); ++col) {
            auto* cell = new QTableWidgetItem(texts[col]);
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c.ended) cell->setForeground(Qt::red);
            grid->setItem(r, col, cell);
        }
    }
    const int at = payroll_card_row(cards, keep_id);
    if (at >= 0) grid->setCurrentCell(at, 0);
}

} // namespace morvel::service
