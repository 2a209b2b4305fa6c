#pragma once
#include "invoicing/core/received/received_record.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace morvel {
class DateField;
}

namespace morvel::invoicing {

struct InvoicingSession;

// "Přijatá faktura" (TForm21): one row of a received-invoice book on the pages "Údaje",
// "Platby" and "Zaúčtování"; the whole row is checked after each field and "Uložit" stays off
// while a check fails.
class ReceivedRecordWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReceivedRecordWindow(QWidget* parent = nullptr);

    // Shows the row (`id` 0 for a new one) and returns its id once saved, nothing when cancelled.
    // Dates left empty keep the dates the window showed last.
    std::optional<qint64> edit(InvoicingSession& session, int book, qint64 id, const RecordTexts& texts,
                               std::optional<DateValue> delivered, std::optional<DateValue> due, bool blocked);

    RecordTexts texts() const;
    QStringList messages() const;

private slots:
    void on_btUlozit_clicked();
    void on_btDodavatel_clicked();

private:
    void build_data_page(QTabWidget* pages);
    void build_payments_page(QTabWidget* pages);
    void build_posting_page(QTabWidget* pages);
    void show_texts(const RecordTexts& texts);
    void check();
    void supplier_left();
    void invoice_left();

    InvoicingSession* session_ = nullptr;
    int book_ = 0;
    qint64 id_ = 0;
    std::optional<qint64> saved_;
    QTabWidget* pages_;
    QLineEdit *edPoradi_, *edRok_, *edFaktura_, *edCastka_, *edZaCo_, *edDodavatel_, *edUcet_, *edKodBanky_, *edVS_,
        *edKS_, *edSS_;
    std::array<QLineEdit*, 4> edAdresa_{};
    std::array<QLineEdit*, payment_slots> edDatum_{}, edKc_{};
    QLineEdit *edMesic_, *edDoklad_, *edSU_, *edAU_, *edSt_;
    DateField *deDoruceno_, *deSplatno_;
    QCheckBox* cbBlok_;
    QLabel* lbDuplicitni_;
    QListWidget* lbZpravy_;
    QPushButton* btUlozit_;
};

} // namespace morvel::invoicing
