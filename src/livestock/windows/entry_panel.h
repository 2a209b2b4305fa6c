#pragma once
#include "livestock/core/entry/item_panels.h"

#include <QWidget>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace morvel {
class DateField;
}

namespace morvel::livestock {

class AnimalListBox;

// One page of the entry window other than the group movement, move and transfer: the value
// change of group records (12) and the item-record panels 21 to 30. It holds the panel's fields
// under their form names and reads them into a form; every change asks the window to check.
class EntryPanel : public QWidget {
    Q_OBJECT
public:
    EntryPanel(int number, QWidget* parent);

    int number() const { return number_; }
    ItemPanelForm form() const;
    // Shows what the check computed: the total, the grid summary, the weight table.
    void show_check(const ItemPanelCheck& check);
    // The field the next movement starts in.
    QWidget* first_field() const;
    // Empties what belongs to one movement once it is written.
    void clear_after_write();
    // Something typed or marked that is not written.
    bool unwritten_input() const;

    DateField* date = nullptr;
    QLineEdit* document = nullptr;
    QLineEdit* text = nullptr;
    QLineEdit* partner = nullptr;
    QPushButton* partner_pick = nullptr;
    QLineEdit* kg = nullptr;
    QLineEdit* amount = nullptr;       // 12 crowns, 23 price, 26 and 30 the increase
    QLineEdit* quantity = nullptr;     // 12
    QLineEdit* daily = nullptr;        // 12
    QLineEdit* country_from = nullptr; // 21
    QLineEdit* country_to = nullptr;   // 21
    QComboBox* target_category = nullptr;
    QComboBox* target_stable = nullptr;
    QTableWidget* grid = nullptr;      // 21
    QTableWidget* weights = nullptr;   // 27-29
    AnimalListBox* animals = nullptr;
    QLabel* total = nullptr;           // 23
    QLabel* summary_pieces = nullptr, *summary_crowns = nullptr, *summary_kg = nullptr;  // 21
    int category = 0, stable = 0, movement = 0;
    QString offered_price;  // what an empty price cell of the grid is filled from
    bool kg_summary = false;  // the grid's kilograms are summed for a category priced by weight

signals:
    void changed();

private:
    QLineEdit* field(const QString& name, const QString& label, QFormLayout* form, int width = 140);
    void build_grid();
    void build_weights();
    void grid_cell_changed(int row, int column);

    int number_;
};

} // namespace morvel::livestock
