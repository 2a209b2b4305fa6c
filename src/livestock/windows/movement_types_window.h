#pragma once
#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/windows/livestock_list_window.h"
#include "shared/widgets/unsaved_guard.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

class QComboBox;
class QLineEdit;

namespace morvel::livestock {

// TForm3 "Povolený druh pohybu": one movement type.
class MovementTypeDialog : public DetailDialog {
    Q_OBJECT
public:
    MovementTypeDialog(const LivestockCodeLists& lists, QWidget* parent = nullptr);
    // Shows the row; true when the user saved it (`row` then holds the typed values). `former`
    // is the number the row had, -1 for a new one.
    bool edit(MovementType& row, int former);

protected:
    bool confirm_save() override;

public:
    void reject() override;

private:
    const LivestockCodeLists& lists_;
    int former_ = -1;
    QLineEdit* number_;
    QLineEdit* register_code_;
    QLineEdit* name_;
    QComboBox* pieces_;
    QComboBox* kilograms_;
    QComboBox* price_;
    UnsavedGuard guard_{this};
};

// TForm2 "Druhy pohybů": the movement types in number order; the four compulsory movements can
// be neither changed nor deleted.
class MovementTypesWindow : public LivestockListWindow {
    Q_OBJECT
public:
    MovementTypesWindow(LivestockSession& session, QWidget* parent = nullptr);
    void add() override;
    void edit() override;
    void remove() override;

protected:
    QList<store::TableModel::Column> columns() const override;
    QString print_template() const override { return QStringLiteral("zv_povolene_druhy_pohybu.fr3"); }
    QString print_dataset() const override { return QStringLiteral("PovoleneDruhyPohybu"); }
    QStringList print_fields() const override { return {"Cislo", "Nazev", "CisloUE", "Kusy", "Kila", "Cena", "Typ"}; }
    void reload_lists() override;
    void update_actions() override;
    void activate_row() override;
    void before_open() override;

private:
    bool current_is_compulsory() const;
    MovementTypeDialog* dialog();
};

} // namespace morvel::livestock
