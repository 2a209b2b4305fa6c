#pragma once
#include "shared/core/typed_entry.h"

#include <QDialog>

class QAction;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace morvel {

class TkvEdit;

// The detail window of a code list: fields in a grid layout, a button bar with the red check
// memo scChyby, "Uložit" and "Storno" (Esc). "Uložit" is enabled only while the memo is empty.
class DetailDialog : public QDialog {
    Q_OBJECT
public:
    DetailDialog(const QString& form_name, const QString& caption, QWidget* parent = nullptr);

    QAction* save_action() const { return save_; }
    QPushButton* save_button() const { return save_button_; }
    QPlainTextEdit* messages() const { return messages_; }

    // Shows the messages (one a line) and enables "Uložit" when there are none.
    void set_messages(const QStringList& lines);
    // The shown messages.
    QStringList message_lines() const;

protected:
    QGridLayout* form() const { return form_; }
    // A typed edit in the form: its label in column `column`, the edit after it.
    TkvEdit* add_edit(const QString& name, const QString& label, EditType kind, int max_length, int row,
                      int column = 0);
    // Runs before closing with "saved"; false keeps the window open.
    virtual bool confirm_save() { return true; }
    void showEvent(QShowEvent* event) override;

private:
    QGridLayout* form_;
    QPlainTextEdit* messages_;
    QAction* save_;
    QPushButton* save_button_;
};

} // namespace morvel
