#pragma once

class QWidget;

namespace morvel::invoicing {

struct InvoicingSession;

// The task windows of the invoicing menu. Each is made on first use, kept while the program
// runs (the main window `owner` is its parent) and shown modally.
void open_invoicing_address_book(QWidget* owner, InvoicingSession& session);  // acAdresar: TFAdresy
void open_own_bank_accounts(QWidget* owner, InvoicingSession& session);  // acBankovniUcty: TForm2 without "Vybrat"
// The invoice posting dialog TForm7, filled from the control record's accounts and document
// number. A save keeps the accounts of lines 1-6 and advances the document number.
void open_posting_dialog(QWidget* owner, InvoicingSession& session);
// acFakturace: the issued invoice window TForm5, the control record copied in and back.
void open_issued_invoice(QWidget* owner, InvoicingSession& session);
// acArchivFaktur: TFTestQRPreview over the folder Archiv; "Archiv není vytvořen." without it.
void open_invoice_archive(QWidget* owner, InvoicingSession& session);
// acNeskladovePolozky: the catalogue TForm159 without "Vybrat".
void open_non_stock_items(QWidget* owner, InvoicingSession& session);

// The received-invoice books: "Aktualizace" (TForm20 on book `book`), "Tisk" (TForm27),
// "Servisní chody" (TForm32), "Kontrola na účetnictví" (TForm33) and "Roční převod" (TForm19).
void open_book_window(QWidget* owner, InvoicingSession& session, int book);
void open_book_listing(QWidget* owner, InvoicingSession& session);
void open_book_service(QWidget* owner, InvoicingSession& session, int book);
void open_book_check(QWidget* owner, InvoicingSession& session);
void open_carry_over(QWidget* owner, InvoicingSession& session);
// acFakturaceSkladova: the stock billing TForm15 over the stock-invoicing record; refused with
// the list of missing files when the stock program's control record or movements are not there.
void open_stock_billing(QWidget* owner, InvoicingSession& session);
// acZruseniSkladoveFakturace: TForm17 after the same check of the stock files.
void open_stock_cancellation(QWidget* owner, InvoicingSession& session);
// acUrokyZProdleni: the late-payment interest run TForm35 over the main computer's journal;
// refused when that journal is missing.
void open_interest_run(QWidget* owner, InvoicingSession& session);
// acAktivaceOdbernihoMista: the customers' delivery points TForm18.
void open_delivery_points(QWidget* owner, InvoicingSession& session);

// "Bankovní příkazy" (TForm23) over the record rid_kni.idx, which is read before and written after.
void open_payment_orders(QWidget* owner, InvoicingSession& session);

} // namespace morvel::invoicing
