#pragma once
#include <QAbstractTableModel>
#include <QTableView>

namespace morvel::ledger {

// A read-only list of text rows with striped lines, as the ledger's pick and list windows show
// them; a model over the rows, so that long lists show at once.
class ListGrid : public QTableView {
    Q_OBJECT
public:
    ListGrid(const QString& name, const QStringList& headers, QWidget* parent = nullptr);

    void setHeaders(const QStringList& headers);
    // Replaces the rows; `right` marks the columns aligned to the right (amounts).
    void setRows(QList<QStringList> rows, const QList<bool>& right = {});
    // Text colour of single rows (red rows); cleared by setRows.
    void setRowColour(int row, const QColor& colour);
    int rowCount() const;
    int currentRowIndex() const; // -1 when none
    void goToRow(int row);

signals:
    void rowChanged(int row);
    void rowActivated(int row); // Enter or a double click

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Model;
    Model* model_;
};

} // namespace morvel::ledger
