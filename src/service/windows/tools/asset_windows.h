#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace morvel::service {

// "Vytvoření textového souboru DM" (TForm29).
class DmFileWindow : public QDialog {
    Q_OBJECT
public:
    explicit DmFileWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void changed();
    void vytvorit();
    QLineEdit *Edit1_, *Edit2_;
    QPushButton* Button3_;
    QProgressBar* bar_;
};

// "Zrušit údaje o daňových hodnotách" (TForm42).
class TaxValuesWindow : public QDialog {
    Q_OBJECT
public:
    explicit TaxValuesWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void start();
    QPushButton* Button2_;
    QProgressBar* bar_;
};

// "Spojení dílčích souborů" (TForm61): a partial register appended to Daz.db or Dhim.db.
class PartialRegisterWindow : public QDialog {
    Q_OBJECT
public:
    explicit PartialRegisterWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void merge(int tab);
    QTabWidget* pages_;
    QLineEdit* edits_[2];
    QPushButton* buttons_[2];
    QLabel* folders_[2];
    QLabel* counts_[2];
    QLabel* times_[2];
};

// The native path of a path the user typed: a mapped drive letter resolved, existing folders in
// their real letter case.
QString typed_path(const QString& typed);

} // namespace morvel::service
