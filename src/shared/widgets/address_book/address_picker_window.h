#pragma once
#include "platform/store/record.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QTableView;

namespace morvel {
namespace store {
class Database;
class TableCursor;
class TableModel;
} // namespace store

// The address picker TForm138 ("výběr adresy"): search as you type in the name, town, IČO and
// short name; "vyber" (Enter) closes with Accepted and the caller reads picked(); "zpět" (Esc)
// closes without a choice.
class AddressPickerWindow : public QDialog {
    Q_OBJECT
public:
    explicit AddressPickerWindow(QWidget* parent = nullptr);
    ~AddressPickerWindow() override;

    void open_on(store::Database& db);
    // Re-runs the list for the search text.
    void find_addresses();
    // The current row of the list; empty when there is none.
    store::Record picked() const;

    QLineEdit* search() const { return search_; }
    QTableView* grid() const { return grid_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    store::Database* db_ = nullptr;
    std::unique_ptr<store::TableCursor> cursor_;
    std::unique_ptr<store::TableModel> model_;
    QLineEdit* search_;
    QTableView* grid_;
};

} // namespace morvel
