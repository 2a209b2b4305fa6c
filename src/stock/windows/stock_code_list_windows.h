#pragma once
#include "platform/store/table_model.h"
#include "shared/widgets/grid_helpers/code_list_window.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"
#include "stock/core/code_lists/stock_code_lists.h"
#include "stock/core/stock_session.h"

#include <memory>

class QComboBox;
class QLineEdit;

namespace morvel::stock {

// TForm4 "Pohyb": the code and name of a movement type.
class MovementTypeDialog : public DetailDialog {
    Q_OBJECT
public:
    explicit MovementTypeDialog(QWidget* parent = nullptr);
    // Shows the type; true when the user saved it (`type` then holds the typed values).
    bool edit(MovementType& type);
    QLineEdit* codeField() const { return code_; }
    QLineEdit* nameField() const { return name_; }

protected:
    bool confirm_save() override;

private:
    QLineEdit* code_;
    QLineEdit* name_;
};

// TForm3 "Materiálová skupina": number, name, VAT and the three mark-ups a new card takes over.
class MaterialGroupDialog : public DetailDialog {
    Q_OBJECT
public:
    MaterialGroupDialog(const StockVatRates& vat, QWidget* parent = nullptr);
    bool edit(MaterialGroup& group);
    QLineEdit* numberField() const { return number_; }
    QLineEdit* nameField() const { return name_; }
    QComboBox* vatField() const { return vat_; }

protected:
    bool confirm_save() override;

private:
    MaterialGroup typed() const;
    const StockVatRates& rates_;  // the session's, so that a firm change shows its rates
    QLineEdit* number_;
    QLineEdit* name_;
    QComboBox* vat_;
    QLineEdit* markups_[3];
};

// The list windows of the two code lists over the stock folder's tables.
class StockCodeListWindow : public CodeListWindow {
    Q_OBJECT
public:
    StockCodeListWindow(const QString& form, const QString& title, const QString& table, const QString& index,
                        StockSession& session, QWidget* parent);
    ~StockCodeListWindow() override;
    void remove() override;
    // Opens the table afresh (the firm may have changed) and shows the window.
    int openList();

protected:
    virtual QList<store::TableModel::Column> columns() const = 0;
    StockSession& session_;

private:
    QString title_, table_, index_;
    std::unique_ptr<store::TableCursor> cursor_;
};

// TForm2 "Druhy pohybů".
class MovementTypesWindow : public StockCodeListWindow {
    Q_OBJECT
public:
    MovementTypesWindow(StockSession& session, QWidget* parent = nullptr);
    void add() override;
    void edit() override;

protected:
    QList<store::TableModel::Column> columns() const override;
};

// TForm43 "Materiálové skupiny".
class MaterialGroupsWindow : public StockCodeListWindow {
    Q_OBJECT
public:
    MaterialGroupsWindow(StockSession& session, QWidget* parent = nullptr);
    void add() override;
    void edit() override;

protected:
    QList<store::TableModel::Column> columns() const override;
};

} // namespace morvel::stock
