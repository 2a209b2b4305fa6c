#pragma once
#include "service/core/payroll_utilities/payroll_card_list.h"

class QTableWidget;

namespace morvel::service {

// The cards as read-only rows of `grid`: number, surname, first name, the title where asked, date
// of birth; an ended employment in red. The row of `keep_id` becomes current, the grid's signals
// held meanwhile.
void show_payroll_cards(QTableWidget* grid, const QList<PayrollCardRow>& cards, bool with_title, qint64 keep_id);

} // namespace morvel::service
