#pragma once
#include "shared/widgets/grid_helpers/code_list_window.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"
#include "stock/core/stock_session.h"

#include <QHash>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;

namespace morvel {
class DateField;
}

namespace morvel::stock {

// TForm33 "Pohyb": the descriptive data of one movement; its quantities and values stay.
class MovementEditDialog : public DetailDialog {
    Q_OBJECT
public:
    MovementEditDialog(StockSession& session, QWidget* parent = nullptr);
    // Shows the movement; true when the correction was saved.
    bool edit(qint64 movement_id);
    void load(qint64 movement_id);
    QLineEdit* field(const QString& name) const { return fields_.value(name); }

protected:
    bool confirm_save() override;

private:
    QLineEdit* add(const QString& name, const QString& caption, int row, int column, int digits);

    StockSession& session_;
    qint64 id_ = 0;
    int shownCode_ = 0;
    DateField* date_ = nullptr;
    QHash<QString, QLineEdit*> fields_;
    QLabel* basics_ = nullptr;
};

// TForm10 "Prohlížení pohybů": every movement, in the order of entry or of an index; "Upravit"
// corrects the current one.
class MovementsBrowserWindow : public CodeListWindow {
    Q_OBJECT
public:
    MovementsBrowserWindow(StockSession& session, QWidget* parent = nullptr);
    ~MovementsBrowserWindow() override;

    void add() override {}
    void edit() override;
    void remove() override {}
    // Opens the table afresh in the order of entry, on the last movement.
    void openTable();

protected:
    void showEvent(QShowEvent* event) override;

private:
    StockSession& session_;
    std::unique_ptr<store::TableCursor> cursor_;
    store::Database* cursorDb_ = nullptr;
    QComboBox* order_ = nullptr;
};

} // namespace morvel::stock
