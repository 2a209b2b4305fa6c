#pragma once
#include <QTableView>
#include <QVariantList>

namespace morvel::store {
class Query;
}

namespace morvel::payroll {

// A read-only grid of a statement's rows with striped lines and captions of its own; amounts show
// as "1 234,50".
class RowsGrid : public QTableView {
    Q_OBJECT
public:
    RowsGrid(const QString& name, QWidget* parent = nullptr);

    // Shows the statement's columns under the captions (a column without a caption keeps its
    // field name); the rows are read at once.
    void showRows(store::Query& query, const QStringList& captions);
    void clearRows();
    int rowCount() const;
    QVariant cell(int row, int column) const;

private:
    class Model;
    Model* model_;
};

} // namespace morvel::payroll
