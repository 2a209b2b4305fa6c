#pragma once
#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/windows/livestock_list_window.h"
#include "shared/widgets/unsaved_guard.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

class QLineEdit;

namespace morvel::livestock {

// TForm7 "Stáj": one stable with its central-register number and the tattoo mark of its pigs.
class StableDialog : public DetailDialog {
    Q_OBJECT
public:
    StableDialog(const LivestockCodeLists& lists, QWidget* parent = nullptr);
    bool edit(Stable& row, int former);

protected:
    bool confirm_save() override;

public:
    void reject() override;

private:
    const LivestockCodeLists& lists_;
    int former_ = -1;
    QLineEdit* number_;
    QLineEdit* name_;
    QLineEdit* register_number_;
    QLineEdit* pig_mark_;
    UnsavedGuard guard_{this};
};

// TForm6 "Stáje": the stables in number order.
class StablesWindow : public LivestockListWindow {
    Q_OBJECT
public:
    StablesWindow(LivestockSession& session, QWidget* parent = nullptr);
    void add() override;
    void edit() override;
    void remove() override;

protected:
    QList<store::TableModel::Column> columns() const override;
    QString print_template() const override { return QStringLiteral("zv_staje.fr3"); }
    QString print_dataset() const override { return QStringLiteral("Staje"); }
    QStringList print_fields() const override { return {"Staj", "Nazev", "CisloUE", "Tetovani"}; }
    void reload_lists() override;

private:
    StableDialog* dialog();
};

} // namespace morvel::livestock
