#pragma once
#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace morvel::service {

// The read-only checks of code-list entries without journal rows: one "Start", the lists and a
// count.
class TurnoverCheckWindow : public QDialog {
    Q_OBJECT
public:
    TurnoverCheckWindow(QWidget* parent, const QString& form, const QString& caption, const QStringList& headings);

protected:
    void showEvent(QShowEvent* event) override;
    // Fills the lists; gives the count text.
    virtual QString run(QList<QListWidget*>& lists) = 0;

private:
    void start();

    QList<QListWidget*> lists_;
    QLabel* lbPocet_;
    QPushButton* Button3_;
    QProgressBar* bar_;

protected:
    QProgressBar* bar() const { return bar_; }
};

// "Účty bez obratu" (TForm17).
class AccountsCheckWindow : public TurnoverCheckWindow {
    Q_OBJECT
public:
    explicit AccountsCheckWindow(QWidget* parent = nullptr);

protected:
    QString run(QList<QListWidget*>& lists) override;
};

// "Výkony bez obratu" (TForm18).
class OutputsCheckWindow : public TurnoverCheckWindow {
    Q_OBJECT
public:
    explicit OutputsCheckWindow(QWidget* parent = nullptr);

protected:
    QString run(QList<QListWidget*>& lists) override;
};

// "Adresy bez pohybu" (TForm48).
class AddressesCheckWindow : public TurnoverCheckWindow {
    Q_OBJECT
public:
    explicit AddressesCheckWindow(QWidget* parent = nullptr);

protected:
    QString run(QList<QListWidget*>& lists) override;
};

} // namespace morvel::service
