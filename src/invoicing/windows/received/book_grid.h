#pragma once
#include "platform/store/record.h"

#include <QTableWidget>

namespace morvel::invoicing {

// The rows of a received-invoice book in the columns both book windows show; a row's remainder
// is red while something is left to pay (the whole row with `whole_row_red`).
class BookGrid : public QTableWidget {
    Q_OBJECT
public:
    BookGrid(const QString& name, bool whole_row_red, QWidget* parent);

    void show_rows(const QList<store::Record>& rows);
    // The counter of the current row; 0 when there is none.
    qint64 current_id() const;
    // Moves to the row with that counter, or to the first row when it is not shown.
    void go_to(qint64 id);
    void go_to_last();
    const QList<store::Record>& rows() const { return rows_; }

private:
    QList<store::Record> rows_;
    bool whole_row_red_;
};

} // namespace morvel::invoicing
