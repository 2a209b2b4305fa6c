#pragma once
#include "livestock/core/code_lists/category_check.h"
#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/windows/livestock_list_window.h"
#include "shared/widgets/unsaved_guard.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

class QComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace morvel::livestock {

// TForm36 "Povolené výkony a účty": the ledger's outputs and chart to look at while typing.
class LedgerCodesWindow : public QDialog {
    Q_OBJECT
public:
    LedgerCodesWindow(const QString& ledger_folder, QWidget* parent = nullptr);
};

// TForm5: one category, checked field by field; "Uložit" is offered only while the check finds nothing.
class CategoryDialog : public DetailDialog {
    Q_OBJECT
public:
    CategoryDialog(LivestockSession& session, QWidget* parent = nullptr);
    // Shows the row; true when the user saved it. `former` is -1 for a new row.
    bool edit(Category& row, int former);
    CategoryForm typed() const;
    QStringList findings() const;
    QListWidget* findingList() const { return findings_; }

protected:
    bool confirm_save() override;

public:
    void reject() override;

private:
    void build_category_panel(QWidget* panel);
    void build_asset_panel(QWidget* panel);
    void number_left();
    void record_kind_chosen();
    void check();
    void fill(const Category& row);
    void take(Category& row) const;

    LivestockSession& session_;
    int former_ = -1;
    QLineEdit *number_, *name_, *su_, *au_, *output_, *rearing_, *gain_;
    QComboBox *price_unit_, *record_kind_;
    QCheckBox* in_register_;
    QLineEdit *movements_, *transfers_, *stables_, *centres_;
    QLineEdit *accounting_group_, *depreciation_group_, *accounting_percent_, *classification_;
    QLineEdit *tax_group_, *tax_percent_, *which_year_;
    QWidget* category_panel_;
    QWidget* asset_panel_;
    QListWidget* findings_;
    UnsavedGuard guard_{this};
};

// TForm4 "Povolené druhy kategorií": the categories in number order with the details of the
// current one and its four rules decoded beside the list.
class CategoriesWindow : public LivestockListWindow {
    Q_OBJECT
public:
    CategoriesWindow(LivestockSession& session, QWidget* parent = nullptr);
    void add() override;
    void edit() override;
    void remove() override;
    void print() override;
    QWidget* details() const { return details_; }

protected:
    QList<store::TableModel::Column> columns() const override;
    void reload_lists() override;
    void before_open() override;

private:
    void show_details();
    CategoryDialog* dialog();
    QWidget* details_;
    QLabel* facts_;
    QListWidget* rules_[4];
};

} // namespace morvel::livestock
