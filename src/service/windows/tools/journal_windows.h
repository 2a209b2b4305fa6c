#pragma once
#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace morvel::service {

class TableGrid;

// "Hromadná oprava účetních záznamů" (TForm5).
class BulkCorrectionWindow : public QDialog {
    Q_OBJECT
public:
    explicit BulkCorrectionWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Kontrola_zadani();
    void Proved_opravu();
    QLineEdit* field(const QString& name) const;

    QPushButton* Button2_;
    QProgressBar* bar_;
};

// "Změnit měsíc zúčtování" (TForm53).
class MonthChangeWindow : public QDialog {
    Q_OBJECT
public:
    explicit MonthChangeWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void testuj_zadani();
    void start();

    QLineEdit *Edit1_, *Edit2_, *Edit3_;
    QPushButton *Button2_, *Button3_;
    QProgressBar* bar_;
    TableGrid* grid_;
    bool interrupted_ = false;
};

// "Oprava adres saldokonta" (TForm12).
class AddressRepairWindow : public QDialog {
    Q_OBJECT
public:
    explicit AddressRepairWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void start();

    QLineEdit* Edit1_;
    QPushButton* Button3_;
    QProgressBar* bar_;
};

} // namespace morvel::service
