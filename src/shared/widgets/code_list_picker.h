#pragma once
#include "shared/core/code_lists.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace morvel {

// Picks a key of a code list in the picker window. OK gives the chosen key, "Prázdná hodnota"
// an empty key, cancel the current key. Throws ActionError when the list's file is missing.
QString pick_code(const QString& list, const QString& current_key);
// As pick_code; the description becomes the chosen one, empty for "Prázdná hodnota", and stays
// as the caller had it on cancel.
QString pick_code_with_description(const QString& list, const QString& current_key, QString& description);
// As pick_code_with_description over entries kept elsewhere than in a list file (a firm's table);
// `list` names them so the picker remembers their last key apart from the files'.
QString pick_entry(const QString& list, const std::vector<CodeEntry>& entries, const QString& current_key,
                   QString& description);

// The picker window (object name TFCiselnik), made on first use and kept.
class CodeListPicker : public QDialog {
    Q_OBJECT
public:
    enum Result { Cancelled = QDialog::Rejected, Chosen = QDialog::Accepted, EmptyValue = 2 };

    explicit CodeListPicker(QWidget* parent = nullptr);

    QString GKlic;   // the preset key on opening, the chosen key on closing
    QString GPopis;  // the chosen description

    // Loads a list file; remembers the current key of the list loaded before.
    void load(const QString& path);
    // Loads entries under a name that stands for their file.
    void load_entries(const QString& name, const std::vector<CodeEntry>& entries);

    QTableView* grid() const { return grid_; }
    QLineEdit* key_filter() const { return key_filter_; }
    QLineEdit* description_filter() const { return description_filter_; }
    // The entry of the current row; empty when there is none.
    CodeEntry current_entry() const;

    void choose();         // "Vybrat"
    void choose_empty();   // "Prázdná hodnota"
    void clear_filters();  // "X"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void make_current(int source_row);
    int row_of_key(const QString& key, Qt::CaseSensitivity sensitivity) const;

    QTableView* grid_;
    QLineEdit* key_filter_;
    QLineEdit* description_filter_;
    QStandardItemModel* model_;
    QSortFilterProxyModel* filter_;
    QString last_file_;
    QHash<QString, QString> remembered_keys_;  // per list file, the key current at its last reload
};

// The picker window, or null before its first use.
CodeListPicker* code_list_picker_instance();

} // namespace morvel
