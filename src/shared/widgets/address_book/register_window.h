#pragma once
#include "shared/core/address_book/register_transfer.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace morvel {

// The window "ARES" (TFAres): what the register holds for the IČO, one box a value, ticked as
// default_register_choice() says; "Přenést" (F2) takes the ticked values over, Esc goes back.
// When nothing was found the window says why and "Přenést" changes nothing.
class RegisterWindow : public QDialog {
    Q_OBJECT
public:
    explicit RegisterWindow(QWidget* parent = nullptr);

    // Forgets the previous answer at once, so nothing stale is shown or taken over.
    void set_ico(const QString& ico);
    // Asks the register (blocking) and fills the window; runs each time the window is shown.
    void lookup();
    bool looked_up() const { return looked_up_; }
    // Whether the register knew the subject; otherwise "Přenést" takes nothing over.
    bool subject_found() const { return subject_found_; }
    RegisterFound found() const { return found_; }
    RegisterChoice choice() const;
    QLabel* message() const { return message_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void forget_answer();

    QString ico_;
    RegisterFound found_;
    bool looked_up_ = false;
    bool subject_found_ = false;
    QList<QCheckBox*> boxes_;
    QLabel* message_;
    QPushButton* transfer_;
};

} // namespace morvel
