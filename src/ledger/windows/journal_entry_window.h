#pragma once
#include "ledger/core/entry/account_classes.h"
#include "ledger/core/entry/entry_checks.h"
#include "ledger/core/entry/book_pick.h"
#include "ledger/core/entry/entry_document.h"
#include "ledger/core/payments/invoice_payment.h"
#include "ledger/windows/entry_panels.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace morvel {
class EntryGrid;
}
namespace morvel::ledger {

class BookEntryWindow;
struct LedgerSession;

// "Měsíční účtování" (TForm10): the documents of one month entered by hand, checked after every
// change and written into the journal.
class JournalEntryWindow : public QDialog {
    Q_OBJECT
public:
    JournalEntryWindow(LedgerSession& session, QWidget* parent = nullptr);
    ~JournalEntryWindow() override;

    // Showing: title, rates, period list, book panel by the link mode; the caret at line 1, column 1.
    void prepare();

    // The document on screen (controls copied in) and the last check's result.
    const EntryDocument& document();
    const CheckResult& lastCheck() const { return check_; }
    int mesic_zuctovani() const;
    int volna_davka() const { return volna_davka_; }

    // Runs the checks of the current kind and shows their outcome.
    void runChecks();
    // "Zapsat" (mode 1) and "Zapsat a doklad" (mode 2); true when the document was written.
    bool writeDocument(int mode);

    // Esc and the frame: a document with amounts not yet written closes only when the user says so.
    void reject() override;
    // Closing (Esc, "Zpět" or the frame): the prefill mode kept, the entry cleared.
    void done(int result) override;

private slots:
    void on_scDruhDokladu_activated(int kind);
    void on_scUcetniObdobi_activated(int index);

private:
    void smazat();
    void build();
    void build_buttons();
    void build_invoice_page(QWidget* page);
    void read_controls();
    void show_document();
    void show_totals();
    void show_invoice_warning();
    void earlier_totals();
    void switch_kind(DocumentKind kind);
    void clear_after(int mode);
    void hide_panels();
    void document_number_left();
    void partner_number_left();
    void fill_partner(int number);
    void pick_partner();
    void search_book();
    void grid_left();
    void grid_moved(int line, int column);
    void invoice_tax_edited(int index);
    void remember_counter_account();
    void calculation_units();
    void copy_account_pair_template();  // "Souvztaž.": a template's lines into the grid
    void delivery_notes();
    void cash_voucher();     // "Pokladní doklad"
    void document_numbers(); // "Čísla dokladů"
    void invoices_to_pay();  // "Úhrady"
    void mark_picked_book_row();
    void pick_from_book(int book);
    void choose_delivery_note();
    // Shows a window of the entry's services with the button panel hidden meanwhile.
    template <typename Show> void with_panel_hidden(Show show);
    void after_service(const EntryDocument& filled); // shown, rechecked, cursor on line 1, column 1
    EntryRules rules() const;
    bool write_into_book(qint64& row_id, int& book);

    LedgerSession& session_;
    EntryDocument doc_;
    CheckResult check_;
    VatDocumentPrefill prefill_ = VatDocumentPrefill::DocumentNumber;
    double earlier_md_ = 0, earlier_dal_ = 0;
    int volna_davka_ = 0;
    int own_batch_ = 0, own_batch_month_ = no_period; // the batch this window wrote into
    CounterAccount counter_; // of the last payment ("proti_uhrada", "proti_typ")
    PickedBookRow picked_book_; // marked posted when its document is written

    QComboBox *scDruhDokladu_ = nullptr, *scUcetniObdobi_ = nullptr;
    QListWidget* scVolby_ = nullptr;
    QLineEdit* Edit1_ = nullptr;
    DateField* DateTimePicker1_ = nullptr;
    QGroupBox* gbDavka_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    EntryGrid *StringGrid1_ = nullptr, *StringGrid2_ = nullptr, *StringGrid3_ = nullptr;
    QLineEdit *Edit8_ = nullptr, *Edit25_ = nullptr, *Edit26_ = nullptr, *Edit27_ = nullptr,
              *Edit35_ = nullptr;
    std::array<QLineEdit*, 3> scFaDan_{};
    std::array<QLabel*, 3> fa_rate_labels_{};
    QLabel *lbZauctovani_ = nullptr, *lbRozepsani_ = nullptr;
    QLabel *lbMaByt_ = nullptr, *lbRozepsano_ = nullptr, *lbZbyva_ = nullptr;
    QTableWidget* grRek_ = nullptr;
    QPlainTextEdit* scChyby_ = nullptr;
    QLabel *lbNazevUctu_ = nullptr, *lbStrediska_ = nullptr, *lbFaktura_ = nullptr;
    QWidget* pnKniha_ = nullptr;
    QLabel* lbKnihaNelze_ = nullptr;
    QLineEdit* edKniha_ = nullptr;
    QPushButton *btZapsat_ = nullptr, *btZapisADoklad_ = nullptr, *btUhrady_ = nullptr,
                *btZustatky_ = nullptr, *btCislaDokladu_ = nullptr, *btPokladniDoklad_ = nullptr,
                *btDodListy_ = nullptr, *btSouvztaz_ = nullptr, *btProhlizet_ = nullptr;
    QWidget* pnTlacitka_ = nullptr;
    BookEntryWindow* book_window_ = nullptr;
    VatPanelWidgets vat_;
    OpenItemWidgets open_;
    bool showing_ = false; // controls are being filled from the document
    QSize general_size_;  // the window's size before an invoice widened it
};

// Opens the window (made on first use) for the main window's action "Měsíční účtování".
void show_journal_entry(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
