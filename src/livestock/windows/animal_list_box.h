#pragma once
#include "livestock/core/entry/animal_list.h"

#include <QGroupBox>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel::livestock {

// The animals of one category and stable for an item panel: Enter, Space or a double click marks
// an animal ("ANO") or unmarks it, "Vše" and "Nic" mark all or none, "Hledej" finds an inventory
// number. A list without marks (one animal is chosen) shows only the animals and the search.
class AnimalListBox : public QGroupBox {
    Q_OBJECT
public:
    // `number` names the list (ListBox4 …), `search_name` its search field.
    AnimalListBox(int number, const QString& search_name, bool with_kg, bool marks, bool value_sum, QWidget* parent);

    void fill(std::vector<AnimalLine> animals, int stable);
    const std::vector<AnimalLine>& animals() const { return animals_; }
    int current() const;
    QListWidget* list() const { return list_; }
    bool anything_marked() const;

signals:
    void changed();
    // Enter on the animal of a list without marks.
    void picked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggle();
    void mark_all(bool marked);
    void search();
    void redraw(int row);
    void show_counts();

    int number_;
    bool with_kg_, marks_;
    std::vector<AnimalLine> animals_;
    QListWidget* list_;
    QLineEdit* search_;
    QPushButton* find_;
    QLabel* count_ = nullptr;
    QLabel* value_ = nullptr;
};

} // namespace morvel::livestock
