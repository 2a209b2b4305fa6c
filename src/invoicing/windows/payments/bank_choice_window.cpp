/*
 * Turns a list of payment order lines into a printed bank order, a file for one bank or a printed
 * breakdown. prepare() has to come first: it takes the lines, remembers the caller's record and
 * fills the entries. The order and file buttons gather the screen into a BankChoice and let
 * refused() stop them on a faulty entry, while the breakdown prints without that check. Closing
 * through reject() stores the entries into the record and the secrets into the SecretStore. The
 * tab position doubles as the output's number, so tabs, file_pages and OrderOutput must keep one
 * order.
 */
#include "invoicing/windows/payments/bank_choice_window.h"

#include "shared/widgets/account_edit_check.h"
#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/payments/payment_breakdown.h"
#include "invoicing/core/tables/own_bank_accounts.h"
#include "invoicing/windows/payments/own_account_picker.h"
#include "invoicing/windows/received/received_fields.h"
#include "ledger/core/firm/firm_setup.h"
#include "shared/core/bank_files/bank_file_fields.h"
#include "shared/core/bank_files/bank_file_names.h"
#include "shared/core/bank_files/bank_order_print.h"
#include "shared/core/keyring_secrets.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/missing_folder_offer.h"
#include "shared/widgets/print_preview_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::invoicing {

namespace {

// Describes the tab of one bank's file. The constructor builds the tab from it, and the output
// value is also the key to the tab's entries and to its account and folder in the record.
struct FilePage {
    OrderOutput output;
    const char* title;
    // It must begin with "ed": the constructor cuts those two letters off to name the other
    // widgets, so "edKb" leads to tsKb, lbKbKod and btKbVytvor.
    const char* prefix;     // of the entries' object names
    const char* bank_code;  // shown only; each file knows its own
    // The bank code as a number, written without its leading zero, since 0100 in C++ would be an
    // octal literal worth 64.
    int picker_code;
    const char* picker_text;
};

// The row order makes the tab order, right after the print tab. current_output() casts the tab
// index plus 1, so the first row, at tab 1, must carry the output with value 2, and so on. A new
// bank has to fit both this order and the enum, and prepare() needs its upper limit of 8 raised.
const FilePage file_pages[] = {
    {OrderOutput::Kb, "KB", "edKb", "0100", 100, "Komerční banky"},
    {OrderOutput::Csob, "ČSOB", "edCsob", "0300", 300, "Obchodní banky"},
    {OrderOutput::CeskaSporitelna, "Česká spořitelna", "edCs", "0800", 800, "Čs. spořitelny"},
    {OrderOutput::Bank0600, "Moneta", "edMoneta", "0600", 600, "GE Capital Bank"},
    {OrderOutput::Bank6800, "Sberbank", "edSberbank", "6800", 6800, "banky VOLKSBANK"},
    {OrderOutput::Bank5500, "Reifeisen", "edReifeisen", "5500", 5500, "banky REIFEISENBANK"},
    {OrderOutput::Waldviertler, "WaldViertler", "edWv", "7940", 7940, "banky WaldViertler"},
};

// Returns null for the printed order, which has no row in the table. pick_own_account() relies on
// that to ask for an account without naming a bank.
const FilePage* file_page(OrderOutput output) {
    for (const FilePage& p : file_pages)
        if (p.output == output) return &p;
    return nullptr;
}

// Auto-default is switched off because Enter in an entry of a QDialog could otherwise press a
// button and start a print or a file.
QPushButton* page_button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The temporary byte array lives until the end of the full expression, so the pointer holds for
// the length of the call. Names have to fit Latin-1.
QLineEdit* named_text(QWidget* parent, const QString& name, int max_length) {
    return text_edit(parent, name.toLatin1().constData(), max_length);
}

QLineEdit* named_digits(QWidget* parent, const QString& name, int max_digits) {
    return digits_edit(parent, name.toLatin1().constData(), max_digits);
}

// A folder of any length: the firm keeps it beside the record.
constexpr int folder_room = 1000;

// Makes one row of the list. Here only the amount is padded, to 15 characters, so an amount of 7
// characters gets 8 spaces before it. The other parts are joined as they come, and the columns
// line up only as far as those parts have fixed widths.
QString line_text(const OrderLine& line) {
    const bank_files::PaymentOrderLine& p = line.payment;
    return p.bank_code + p.account + p.variable_symbol + p.constant_symbol + p.specific_symbol +
           bank_files::hellers_text(p.hellers).rightJustified(15) + line.book_order + p.payee_text;
}

} // namespace

// Builds the widgets and registers the entries in entries_ under an output and a field name. Those
// names tie the class together: prepare(), store_into(), choice() and refused() find the entries
// by them, so renaming one means changing it in all these places.
BankChoiceWindow::BankChoiceWindow(InvoicingSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm25"));
    setWindowTitle(window_caption(QStringLiteral("Bankovní příkazy - výběr finančního ústavu")));
    set_help_topic(this, QStringLiteral("fa_bankovni_prikazy"));
    auto* layout = new QVBoxLayout(this);

    // These two entries stand above the tabs because they apply to every output. They are
    // registered for the pages further down, once the pages exist.
    auto* common = new QGridLayout;
    QLineEdit* date = named_digits(this, QStringLiteral("edDatumZaplaceni"), 6);
    add_labelled(common, 0, 0, QStringLiteral("Datum zaplacení (DDMMRR)"), date);
    QLineEdit* organisation = named_text(this, QStringLiteral("edOrganizace"), 20);
    add_labelled(common, 0, 2, QStringLiteral("Jméno organizace"), organisation);
    common->setColumnStretch(4, 1);
    layout->addLayout(common);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // The printed order.
    {
        auto* page = new QWidget(pages_);
        page->setObjectName(QStringLiteral("tsTisk"));
        auto* grid = new QGridLayout(page);
        // The subscript creates the map for this output. The reference is used within this block
        // only, since adding the next page's map could invalidate it.
        QHash<QString, QLineEdit*>& e = entries_[int(OrderOutput::Print)];
        e[QStringLiteral("bank")] = named_text(page, QStringLiteral("edBanka"), 30);
        e[QStringLiteral("branch")] = named_text(page, QStringLiteral("edPobocka"), 30);
        e[QStringLiteral("place_and_date")] = named_text(page, QStringLiteral("edVDne"), 30);
        e[QStringLiteral("due_date")] = named_text(page, QStringLiteral("edSplatnost"), 30);
        e[QStringLiteral("account")] = named_text(page, QStringLiteral("edUcet"), 20);
        check_account_when_left(e[QStringLiteral("account")], QStringLiteral("Účet plátce"));
        e[QStringLiteral("bank_code")] = named_digits(page, QStringLiteral("edKodBanky"), 4);
        add_labelled(grid, 0, 0, QStringLiteral("Banka"), e[QStringLiteral("bank")]);
        add_labelled(grid, 1, 0, QStringLiteral("Pobočka"), e[QStringLiteral("branch")]);
        add_labelled(grid, 2, 0, QStringLiteral("V... dne..."), e[QStringLiteral("place_and_date")]);
        add_labelled(grid, 3, 0, QStringLiteral("Splatnost (d.m.rrrr)"), e[QStringLiteral("due_date")]);
        add_labelled(grid, 4, 0, QStringLiteral("Účet"), e[QStringLiteral("account")]);
        add_labelled(grid, 4, 2, QStringLiteral("Kód banky"), e[QStringLiteral("bank_code")]);
        QPushButton* pick = page_button(page, QStringLiteral("btTiskHledej"), QStringLiteral("..."));
        pick->setToolTip(QStringLiteral("Vlastní účet"));
        grid->addWidget(pick, 4, 4);
        QPushButton* print = page_button(page, QStringLiteral("btTisk"), QStringLiteral("Tisk"));
        grid->addWidget(print, 5, 0);
        grid->setColumnStretch(5, 1);
        grid->setRowStretch(6, 1);
        connect(pick, &QPushButton::clicked, this, &BankChoiceWindow::pick_own_account);
        connect(print, &QPushButton::clicked, this, &BankChoiceWindow::print_order);
        // buttons_ holds the buttons that set_busy() switches off while an output is being made.
        buttons_ << pick << print;
        // A typed comma becomes a dot, so 5,3,2024 turns into 5.3.2024. textEdited reports edits
        // by the user and not setText(), so the replacement does not call itself.
        for (const char* name : {"place_and_date", "due_date"})
            connect(e[QLatin1String(name)], &QLineEdit::textEdited, e[QLatin1String(name)], [edit = e[QLatin1String(name)]](const QString& text) {
                if (!text.contains(QLatin1Char(','))) return;
                // setText() moves the cursor to the end. The replacement keeps the length, so the
                // old position still fits and typing can go on in the middle of the text.
                const int at = edit->cursorPosition();
                edit->setText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
                edit->setCursorPosition(at);
            });
        pages_->addTab(page, QStringLiteral("Tisk"));
    }
    for (const FilePage& fp : file_pages) {
        auto* page = new QWidget(pages_);
        const QString prefix = QLatin1String(fp.prefix);
        page->setObjectName(QStringLiteral("ts") + prefix.mid(2));
        auto* grid = new QGridLayout(page);
        QHash<QString, QLineEdit*>& e = entries_[int(fp.output)];
        int row = 0;
        // Registers an entry and places it on the next free grid row. Afterwards row is already
        // one further, so row - 1 means the entry just added. On the KB page four entries fill
        // rows 0 to 3, the account takes row 4, and its bank code and pick button go to row 4 as
        // well.
        const auto add = [&](const char* field, QLineEdit* edit, const QString& label) {
            e[QLatin1String(field)] = edit;
            add_labelled(grid, row++, 0, label, edit);
        };
        if (fp.output == OrderOutput::Kb) {
            add("kb_first_item", named_digits(page, prefix + "Poradi", 5),
                QStringLiteral("Pořadové číslo položky (v rámci jednoho dne vždy od 1)"));
            add("kb_branch", named_digits(page, prefix + "Pobocka", 3), QStringLiteral("Pobočka"));
            add("kb_station", named_digits(page, prefix + "Stanice", 6), QStringLiteral("Stanice"));
            add("kb_client", named_digits(page, prefix + "Klient", 10), QStringLiteral("Klient"));
        }
        if (fp.output == OrderOutput::Csob) {
            QLineEdit* created = named_digits(page, prefix + "Vytvoreno", 4);
            add("csob_created", created, QStringLiteral("Vytvořeno dne (ddmm)"));
            // Leaving the entry blank fills in today, for example 0503 on 5 March. The text is
            // selected so that typing replaces it.
            connect(created, &QLineEdit::editingFinished, created, [created] {
                if (!created->text().trimmed().isEmpty()) return;
                created->setText(QDate::currentDate().toString(QStringLiteral("ddMM")));
                created->selectAll();
            });
            add("csob_principal", named_digits(page, prefix + "Komitent", 10), QStringLiteral("Číslo komitenta"));
            add("csob_branch", named_digits(page, prefix + "Pobocka", 3), QStringLiteral("Číslo pobočky ČSOB"));
            add("csob_first_number", named_digits(page, prefix + "Od", 3), QStringLiteral("Vlastní soubory od"));
            add("csob_last_number", named_digits(page, prefix + "Do", 3), QStringLiteral("Vlastní soubory do"));
            add("csob_code_fixed", named_text(page, prefix + "Pevna", 6), QStringLiteral("Pevná část klíče"));
            QLineEdit* daily = named_text(page, prefix + "Denni", 6);
            // The daily part of the key is masked on the screen, as is the secret part on the
            // WaldViertler page.
            daily->setEchoMode(QLineEdit::Password);
            add("csob_daily_key", daily, QStringLiteral("Denní část klíče"));
        }
        if (fp.output == OrderOutput::Waldviertler) {
            add("file_pattern", named_text(page, prefix + "Jmeno", 20), QStringLiteral("Jméno souboru"));
            add("first_number", named_digits(page, prefix + "Zacatek", 3), QStringLiteral("Interval vlastních souborů: začátek"));
            add("last_number", named_digits(page, prefix + "Konec", 3), QStringLiteral("konec"));
            add("code_fixed", named_text(page, prefix + "Pevna", 6), QStringLiteral("Kód - pevná část"));
            QLineEdit* secret = named_text(page, prefix + "Tajna", 6);
            secret->setEchoMode(QLineEdit::Password);
            add("secret", secret, QStringLiteral("tajná část"));
        }
        // Added after the bank's own entries, and the bank code label and pick button below rely
        // on it being the latest row.
        add("account", named_text(page, prefix + "Ucet", 20), QStringLiteral("Účet"));
        check_account_when_left(e[QStringLiteral("account")], QStringLiteral("Účet, odkud se platí (%1)").arg(QString::fromUtf8(fp.title)));
        auto* code = new QLabel(QLatin1String(fp.bank_code), page);
        code->setObjectName(QStringLiteral("lb") + prefix.mid(2) + QStringLiteral("Kod"));
        grid->addWidget(code, row - 1, 2);
        QPushButton* pick = page_button(page, QStringLiteral("bt%1Hledej").arg(QLatin1String(fp.prefix).mid(2)), QStringLiteral("..."));
        pick->setToolTip(QStringLiteral("Vlastní účet u ") + QString::fromUtf8(fp.picker_text));
        grid->addWidget(pick, row - 1, 3);
        QLineEdit* folder = named_text(page, QLatin1String(fp.prefix) + QStringLiteral("Soubor"), folder_room);
        // A whole path is read at a glance: room for 70 characters, wider with the window.
        folder->setMinimumWidth(folder->fontMetrics().averageCharWidth() * 70);
        add("folder", folder,
            fp.output == OrderOutput::Csob ? QStringLiteral("Generovat do složky") : QStringLiteral("Výsledný soubor (složka)"));
        // The check box exists on the ČSOB page alone. choice() reads it without a null check, so
        // file_pages must keep its ČSOB row.
        if (fp.output == OrderOutput::Csob) {
            cbCsobNazev_ = new QCheckBox(QStringLiteral("Do Názvu příjemce vložit údaj Komu a Za co"), page);
            cbCsobNazev_->setObjectName(QStringLiteral("cbCsobNazev"));
            grid->addWidget(cbCsobNazev_, row++, 0, 1, 3);
        }
        QPushButton* make = page_button(page, QStringLiteral("bt%1Vytvor").arg(QLatin1String(fp.prefix).mid(2)), QStringLiteral("Vytvoř"));
        grid->addWidget(make, row++, 0);
        grid->setColumnStretch(4, 1);
        // The empty row after the last widget takes the spare height, which keeps the entries
        // together at the top.
        grid->setRowStretch(row, 1);
        connect(pick, &QPushButton::clicked, this, &BankChoiceWindow::pick_own_account);
        connect(make, &QPushButton::clicked, this, &BankChoiceWindow::write_file);
        buttons_ << pick << make;
        pages_->addTab(page, QString::fromUtf8(fp.title));
    }
    // Puts the same two widgets into each page's map, so a fault in the payment date reported for
    // any output leads refused() to the right entry. It has to run after the pages are built,
    // because it visits only maps that already exist.
    for (auto& page : entries_) {
        page[QStringLiteral("payment_date")] = date;
        page[QStringLiteral("organisation")] = organisation;
    }
    layout->addWidget(pages_);

    auto* listRow = new QGridLayout;
    cbTrideni_ = new QComboBox(this);
    cbTrideni_->setObjectName(QStringLiteral("cbTrideni"));
    // sort_lines() casts the index of the chosen item to OrderLineSort, so the items must stay in
    // the order of that enum.
    cbTrideni_->addItems({QStringLiteral("Banka; Bankovní účet"), QStringLiteral("Částka k platbě"),
                          QStringLiteral("Poř. číslem v knize faktur")});
    add_labelled(listRow, 0, 0, QStringLiteral("Třídění položek příkazu"), cbTrideni_);
    lbZpetnyZapis_ = new QLabel(this);
    lbZpetnyZapis_->setObjectName(QStringLiteral("lbZpetnyZapis"));
    listRow->addWidget(lbZpetnyZapis_, 0, 2);
    QPushButton* breakdown = page_button(this, QStringLiteral("btRozepis"), QStringLiteral("Rozepiš položky"));
    QPushButton* back = page_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    listRow->addWidget(breakdown, 0, 3);
    listRow->addWidget(back, 0, 4);
    listRow->setColumnStretch(2, 1);
    // The back button is left out, so set_busy() does not disable it.
    buttons_ << breakdown;
    layout->addLayout(listRow);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lbPrikazy"));
    // line_text() aligns its parts with spaces, which takes a fixed-width font to show.
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(list_, 1);

    // Connected after the items are added: the first item moves the index from -1 to 0, which
    // would already start a sort.
    connect(cbTrideni_, &QComboBox::currentIndexChanged, this, &BankChoiceWindow::sort_lines);
    connect(breakdown, &QPushButton::clicked, this, &BankChoiceWindow::print_breakdown);
    // The same reject() also serves Escape and the window's close button, so each of these ways
    // out stores the entries.
    connect(back, &QPushButton::clicked, this, &BankChoiceWindow::reject);
    style_form(this);
    resize(1000, 720);
}

// Gives null for an output or a name that was not registered. prepare() and refused() test for it,
// while store_into() and choice() count on their names being present.
QLineEdit* BankChoiceWindow::entry(OrderOutput output, const QString& name) const {
    return entries_.value(int(output)).value(name);
}

// Loads the window for one order. The record is kept by pointer until reject() writes into it, so
// it must outlive the window's use; the lines become the window's own copy.
void BankChoiceWindow::prepare(QList<OrderLine> lines, BookOrderRecord& record) {
    record_ = &record;
    lines_ = std::move(lines);
    // Trims the stored text and passes over a name that has no entry.
    const auto set = [this](OrderOutput output, const char* name, const QString& text) {
        if (QLineEdit* e = entry(output, QLatin1String(name))) e->setText(text.trimmed());
    };
    set(OrderOutput::Print, "account", record.payer_account);
    set(OrderOutput::Print, "bank_code", record.payer_bank_code);
    set(OrderOutput::Print, "bank", record.payer_bank_name);
    set(OrderOutput::Print, "branch", record.payer_bank_branch);
    set(OrderOutput::Print, "organisation", record.organisation);
    for (const FilePage& fp : file_pages) {
        set(fp.output, "account", bank_file_settings(record, fp.output).account);
        set(fp.output, "folder", bank_file_settings(record, fp.output).folder);
    }
    set(OrderOutput::Kb, "kb_branch", record.kb_branch);
    set(OrderOutput::Kb, "kb_station", record.kb_station);
    set(OrderOutput::Kb, "kb_client", record.kb_client);
    // The first item number is not part of the record. A number left from an earlier use of the
    // window stays, and an empty entry starts at 1.
    if (entry(OrderOutput::Kb, QStringLiteral("kb_first_item"))->text().isEmpty()) set(OrderOutput::Kb, "kb_first_item", QStringLiteral("1"));
    set(OrderOutput::Waldviertler, "file_pattern",
        bank_files::waldviertler_pattern_for_today(record.waldviertler_file_pattern, QDate::currentDate()));
    set(OrderOutput::Waldviertler, "first_number", record.waldviertler_first_number);
    set(OrderOutput::Waldviertler, "last_number", record.waldviertler_last_number);
    set(OrderOutput::Waldviertler, "code_fixed", record.waldviertler_code_fixed);
    set(OrderOutput::Csob, "csob_principal", record.csob_principal);
    set(OrderOutput::Csob, "csob_branch", record.csob_branch);
    set(OrderOutput::Csob, "csob_first_number", record.csob_first_number);
    set(OrderOutput::Csob, "csob_last_number", record.csob_last_number);
    set(OrderOutput::Csob, "csob_code_fixed", record.csob_code_fixed);
    // The secrets come from the SecretStore, and a missing one leaves its entry empty. For
    // WaldViertler, a secret found in the file goes before the stored one.
    SecretStore& secrets = run_secrets();
    set(OrderOutput::Csob, "csob_daily_key", secrets.read(csob_daily_key_secret_key(session_.firm())).value_or(QString()));
    set(OrderOutput::Waldviertler, "secret",
        record.secret_found_in_file.isEmpty() ? secrets.read(book_order_secret_key(session_.firm())).value_or(QString())
                                              : record.secret_found_in_file);
    {
        // Going back to the first choice would otherwise start sort_lines(). The lines are first
        // shown in the order in which they were handed in.
        const QSignalBlocker quiet(cbTrideni_);
        cbTrideni_->setCurrentIndex(0);
    }
    // Reopens the tab used last: 1 is the print tab and 2 to 8 are the bank files. Any other
    // number leaves the current tab alone.
    if (record.last_output >= 1 && record.last_output <= 8) pages_->setCurrentIndex(record.last_output - 1);
    // A date from an earlier order must not stay in place for the new one.
    set_write_back(QString());
    show_lines();
}

// Rebuilds the list from lines_, row for row, and selects the first row if there is one.
void BankChoiceWindow::show_lines() {
    list_->clear();
    for (const OrderLine& line : lines_) list_->addItem(line_text(line));
    if (list_->count() > 0) list_->setCurrentRow(0);
}

// Sorts lines_ itself and not just the view, so the printed order, the file and the breakdown are
// handed the lines in the chosen order.
void BankChoiceWindow::sort_lines() {
    set_busy(true);
    sort_order_lines(lines_, OrderLineSort(cbTrideni_->currentIndex()));
    show_lines();
    set_busy(false);
}

// Tab 0 gives value 1, which must be the printed order; the file tabs follow from 2 in the order
// of file_pages.
OrderOutput BankChoiceWindow::current_output() const { return OrderOutput(pages_->currentIndex() + 1); }

// Copies the entries into the fields of the record that have one and leaves its other fields
// alone. Texts go in as typed, and prepare() trims them when they are loaded again. The dates, the
// first KB item and the secrets are not stored here.
void BankChoiceWindow::store_into(BookOrderRecord& r) const {
    const auto text = [this](OrderOutput output, const char* name) { return entry(output, QLatin1String(name))->text(); };
    r.payer_account = text(OrderOutput::Print, "account");
    r.payer_bank_code = text(OrderOutput::Print, "bank_code");
    r.payer_bank_name = text(OrderOutput::Print, "bank");
    r.payer_bank_branch = text(OrderOutput::Print, "branch");
    r.organisation = text(OrderOutput::Print, "organisation");
    for (const FilePage& fp : file_pages) {
        bank_file_settings(r, fp.output).account = text(fp.output, "account");
        bank_file_settings(r, fp.output).folder = text(fp.output, "folder");
    }
    r.kb_branch = text(OrderOutput::Kb, "kb_branch");
    r.kb_station = text(OrderOutput::Kb, "kb_station");
    r.kb_client = text(OrderOutput::Kb, "kb_client");
    r.waldviertler_file_pattern = text(OrderOutput::Waldviertler, "file_pattern");
    r.waldviertler_first_number = text(OrderOutput::Waldviertler, "first_number");
    r.waldviertler_last_number = text(OrderOutput::Waldviertler, "last_number");
    r.waldviertler_code_fixed = text(OrderOutput::Waldviertler, "code_fixed");
    r.csob_principal = text(OrderOutput::Csob, "csob_principal");
    r.csob_branch = text(OrderOutput::Csob, "csob_branch");
    r.csob_first_number = text(OrderOutput::Csob, "csob_first_number");
    r.csob_last_number = text(OrderOutput::Csob, "csob_last_number");
    r.csob_code_fixed = text(OrderOutput::Csob, "csob_code_fixed");
    // The tab is stored counted from 1, the form in which prepare() expects it.
    r.last_output = std::uint8_t(pages_->currentIndex() + 1);
}

// Takes a snapshot of the whole screen, whichever tab is open. It fills a record of its own, so
// printing or writing a file leaves the caller's record unchanged until the window closes.
BankChoice BankChoiceWindow::choice() const {
    BankChoice c;
    store_into(c.record);
    c.secret = entry(OrderOutput::Waldviertler, QStringLiteral("secret"))->text();
    // The payment date is one widget shared by all pages, so reading it through the print page
    // serves every output.
    c.payment_date = entry(OrderOutput::Print, QStringLiteral("payment_date"))->text();
    c.due_date = entry(OrderOutput::Print, QStringLiteral("due_date"))->text();
    c.place_and_date = entry(OrderOutput::Print, QStringLiteral("place_and_date"))->text();
    c.kb_first_item = entry(OrderOutput::Kb, QStringLiteral("kb_first_item"))->text();
    c.csob_created = entry(OrderOutput::Csob, QStringLiteral("csob_created"))->text();
    c.csob_payee_text = cbCsobNazev_->isChecked();
    c.csob_daily_key = entry(OrderOutput::Csob, QStringLiteral("csob_daily_key"))->text();
    try {
        c.firm_name = ledger::read_firm_setup(session_.ledger.database()).adr1;
    } catch (const std::exception&) {
        // A firm without its name line still gets its file, with the name blank.
    }
    return c;
}

// Saves the screen before closing. If prepare() has not run, there is no record and the window
// merely closes.
void BankChoiceWindow::reject() {
    if (record_) {
        store_into(*record_);
        // An empty entry is not written, so a secret stored earlier stays in the store.
        const QString secret = entry(OrderOutput::Waldviertler, QStringLiteral("secret"))->text();
        SecretStore& secrets = run_secrets();
        // Without a keyring the secret is kept for the run only and typed again in the next one.
        if (!secret.isEmpty()) secrets.write(book_order_secret_key(session_.firm()), secret);
        // prepare() prefers this field to the SecretStore, so leaving it filled would hide the
        // secret just written there.
        record_->secret_found_in_file.clear();
        // The daily key part is the bank's for a day: without a keyring it is typed again.
        const QString daily = entry(OrderOutput::Csob, QStringLiteral("csob_daily_key"))->text();
        if (!daily.isEmpty()) secrets.write(csob_daily_key_secret_key(session_.firm()), daily);
    }
    // The base call ends the dialog and comes last, when everything is stored.
    QDialog::reject();
}

// Returns true when the output must not go on, after telling the user why. Callers ask before
// set_busy(true), so a refusal leaves no button disabled.
bool BankChoiceWindow::refused(OrderOutput output, const BankChoice& c) {
    const std::optional<EntryFault> fault = output_fault(output, c, QDate::currentDate().year());
    if (!fault) return false;
    inform_user(fault->message);
    QLineEdit* e = entry(output, fault->entry);
    // A fault without an entry on this page still refuses the output; there is just nowhere to put
    // the cursor.
    if (!e) return true;
    // A folder that is gone: the outputs folder is offered, for the user to confirm by "Vytvoř".
    if (fault->entry == QLatin1String("folder")) offer_outputs_folder(e);
    e->setFocus();
    return true;
}

// Keeps the date and shows it under one rule: an empty date blanks the label as well, so the two
// cannot differ.
void BankChoiceWindow::set_write_back(const QString& date) {
    writeBack_ = date;
    lbZpetnyZapis_->setText(date.isEmpty() ? QString() : QStringLiteral("datum pro zpětný zápis do knihy: ") + date);
}

// Keeps a second output from being started while a message or a preview is processing events. Each
// call with true needs its call with false on all paths, which is why the callers catch exceptions
// in between.
void BankChoiceWindow::set_busy(bool busy) {
    for (QPushButton* b : buttons_) b->setEnabled(!busy);
}

// True says that the preview opened without an exception, not that anything was printed. An
// exception is shown to the user here and turned into false, so callers can go on to release the
// buttons.
bool BankChoiceWindow::show_preview(const report::Report& report, const report::DataSources& sources) {
    try {
        auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), this);
        // The preview is made anew each time and deletes itself on closing; otherwise the old ones
        // would pile up as children of this window.
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->setWindowFlag(Qt::Window, true);
        preview->preview(report, sources, objectName());
        return true;
    } catch (const std::exception& error) {
        warn_user(QString::fromUtf8(error.what()));
        return false;
    }
}

// Shows the order's total and then its preview. The date for writing back to the book is set only
// after the preview has opened, so a failure keeps the earlier one.
void BankChoiceWindow::print_order() {
    const BankChoice c = choice();
    if (refused(OrderOutput::Print, c)) return;
    set_busy(true);
    inform_user(order_total_text(lines_));
    // choice() holds the texts as typed, so stray spaces are cut off before they reach the printed
    // form.
    const bank_files::PrintedOrderHeader header{c.record.payer_bank_name.trimmed(), c.record.payer_bank_branch.trimmed(),
                                                c.record.payer_account.trimmed(), c.record.payer_bank_code.trimmed(),
                                                c.due_date.trimmed(), c.place_and_date.trimmed()};
    if (show_preview(bank_files::bank_order_report(), bank_files::bank_order_sources(bank_file_lines(lines_), header)))
        set_write_back(morvel::invoicing::write_back_date(OrderOutput::Print, c));
    set_busy(false);
}

// Writes the file of the open tab. The date is set after write_order_file() has returned, so an
// exception leaves the previous date in place, and the buttons are released either way.
void BankChoiceWindow::write_file() {
    const OrderOutput output = current_output();
    const BankChoice c = choice();
    if (refused(output, c)) return;
    set_busy(true);
    try {
        const WrittenOrderFile written = write_order_file(output, c, lines_, QDateTime::currentDateTime());
        inform_user(written.message);
        set_write_back(morvel::invoicing::write_back_date(output, c));
    } catch (const std::exception& error) {
        warn_user(QString::fromUtf8(error.what()));
    }
    set_busy(false);
}

// Prints the breakdown for the open tab without calling refused(), so it has to cope with entries
// that are blank or half filled.
void BankChoiceWindow::print_breakdown() {
    const OrderOutput output = current_output();
    const BankChoice c = choice();
    BreakdownHeader header;
    try {
        header.firm = ledger::read_firm_setup(session_.ledger.database());
    } catch (const std::exception&) {
        // The breakdown still prints, only without the firm's address.
    }
    header.firm_year = session_.year();
    // The printed order uses its own due date as typed. A file uses the payment date, and only
    // when it has the six characters of DDMMRR: 050324 is converted, while 0503 leaves the due
    // date blank.
    header.due_date = output == OrderOutput::Print ? c.due_date.trimmed()
                      : c.payment_date.trimmed().size() == 6 ? morvel::invoicing::write_back_date(output, c)
                                                             : QString();
    header.bank_line = breakdown_bank_line(output, c);
    header.printed = QDateTime::currentDateTime();
    set_busy(true);
    // The result is not needed, because a breakdown does not change the write-back date.
    show_preview(payment_breakdown_report(), payment_breakdown_sources(lines_, header));
    set_busy(false);
}

// Offers the firm's own accounts and puts the chosen one into the open tab. On a bank's tab the
// picker gets that bank's code and text, on the print tab 0 and an empty text.
void BankChoiceWindow::pick_own_account() {
    const OrderOutput output = current_output();
    const FilePage* fp = file_page(output);
    std::optional<OwnBankAccount> account;
    try {
        account = pick_own_bank_account(this, session_, fp ? fp->picker_code : 0,
                                        fp ? QString::fromUtf8(fp->picker_text) : QString());
    } catch (const std::exception& error) {
        warn_user(QString::fromUtf8(error.what()));
    }
    // Empty when no account was picked and also after an exception, so in both cases the entry
    // keeps its text.
    if (!account) return;
    entry(output, QStringLiteral("account"))->setText(account->account.trimmed());
    // Only the print tab has an entry for the bank code; on the file tabs the code is a fixed
    // label.
    if (output == OrderOutput::Print) entry(output, QStringLiteral("bank_code"))->setText(account->bankCodeText());
}

} // namespace morvel::invoicing
