#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace morvel::service {

// "Vytvoření textového souboru se zůstatky účtu" (TForm14).
class TurnoverFileWindow : public QDialog {
    Q_OBJECT
public:
    explicit TurnoverFileWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void zpracuj_data();
    QPushButton* Button3_;
    QProgressBar* bar_;
};

// "Export účetních případů" (TForm16).
class JournalRowsFileWindow : public QDialog {
    Q_OBJECT
public:
    explicit JournalRowsFileWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void zpracuj_data();
    void clear_limits();
    QLineEdit* edit(int number) const;

    QComboBox* scZahrnout_;
    QPushButton *Button2_, *Button5_;
    QProgressBar* bar_;
};

// "Rezortní výkaz nákladů a výnosů" (TForm54).
class DepartmentalStatementWindow : public QDialog {
    Q_OBJECT
public:
    explicit DepartmentalStatementWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void vytvor();
    QLineEdit *Edit1_, *Edit2_, *Edit3_, *Edit4_;
    QComboBox* scZaokrouhlovani_;
    QListWidget* ListBox1_;
    QPushButton* Button2_;
};

} // namespace morvel::service
