#include "invoicing/windows/stock_billing/stock_billing_window.h"
#include "shared/core/dates.h"
#include "shared/widgets/issue_date_note.h"

#include "shared/widgets/account_edit_check.h"
#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/issued/invoice_archive.h"
#include "invoicing/core/issued/invoice_terms.h"
#include "invoicing/core/issued/partner_lookup.h"
#include "invoicing/core/posting/accounting_document.h"
#include "invoicing/core/posting/document_number_use.h"
#include "invoicing/core/stock_billing/stock_billing_checks.h"
#include "invoicing/core/stock_billing/stock_billing_lookups.h"
#include "invoicing/core/stock_billing/stock_billing_numbers.h"
#include "invoicing/core/stock_billing/stock_billing_write.h"
#include "invoicing/core/stock_billing/stock_invoice_posting.h"
#include "invoicing/core/stock_billing/stock_invoice_print.h"
#include "invoicing/windows/bank_accounts_window.h"
#include "ledger/core/documents/accounting_document_print.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/widgets/stoppable_progress.h"
#include "stock/core/control/stock_control_record.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::invoicing {

namespace {

QLineEdit* stock_edit(QWidget* parent, const char* name, int length) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    return edit;
}

QLineEdit* digits_edit(QWidget* parent, const char* name, int digits) {
    QLineEdit* edit = stock_edit(parent, name, digits);
    attach_integer_filter(edit, minus_never, digits);
    return edit;
}

void upper_case(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int at = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(at);
    });
}

void labelled(QGridLayout* grid, int row, int column, const QString& label, QWidget* field, int span = 1) {
    auto* caption = new QLabel(label, field->parentWidget());
    caption->setBuddy(field);
    grid->addWidget(caption, row, column);
    grid->addWidget(field, row, column + 1, 1, span);
}

QComboBox* stock_choice(QWidget* parent, const char* name, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    return combo;
}

int choice_of(std::uint8_t stored, int count) { return stored >= 1 && stored <= count ? stored - 1 : 0; }

} // namespace

StockBillingWindow::StockBillingWindow(InvoicingSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm15"));
    setWindowTitle(window_caption(QStringLiteral("Skladová fakturace")));
    set_help_topic(this, QStringLiteral("fa_skladova_fakturace"));
    auto* layout = new QGridLayout(this);
    const auto box = [this](const QString& title, const char* name) {
        auto* b = new QGroupBox(title, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    QGroupBox* a = box(QStringLiteral("A. Do fakturace zahrnout"), "gbZahrnout");
    QGroupBox* b = box(QStringLiteral("B. Záhlaví"), "gbZahlavi");
    QGroupBox* c = box(QStringLiteral("C. Kam zaplatit"), "gbKamZaplatit");
    QGroupBox* d = box(QStringLiteral("D. Text na faktuře"), "gbText");
    QGroupBox* e = box(QStringLiteral("E. Nastavení"), "gbNastaveni");
    postingBox_ = box(QStringLiteral("F. Zaúčtování tržeb za mat. skupinu"), "gbZauctovani");
    buildSectionA(a);
    buildSectionB(b);
    buildSectionC(c);
    buildSectionD(d);
    buildSectionE(e);
    buildSectionF(postingBox_);
    layout->addWidget(a, 0, 0);
    layout->addWidget(b, 1, 0);
    layout->addWidget(c, 2, 0);
    layout->addWidget(e, 3, 0);
    layout->addWidget(d, 4, 0, 1, 2);
    layout->addWidget(postingBox_, 0, 1, 4, 1);

    start_ = new QPushButton(QStringLiteral("Zpracuj fakturaci"), this);
    start_->setObjectName(QStringLiteral("btZpracuj"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    progress_ = new StoppableProgress(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addWidget(start_);
    buttons->addWidget(back);
    layout->addLayout(buttons, 5, 0, 1, 2);
    connect(start_, &QPushButton::clicked, this, &StockBillingWindow::process);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    // The supply is offered inside the folder's year; the issue is the real day.
    const QDate today = QDate::currentDate();
    taxable_->setDate(DateValue::fromDate(day_in_year(today, session_.year())));
    issued_->setDate(DateValue::fromDate(today));
    style_form(this);
}

void StockBillingWindow::buildSectionA(QGroupBox* box) {
    auto* grid = new QGridLayout(box);
    month_ = digits_edit(box, "edObdobi", 2);
    month_->setMaximumWidth(60);
    labelled(grid, 0, 0, QStringLiteral("Účetní období"), month_);
    connect(month_, &QLineEdit::textChanged, this, &StockBillingWindow::updateStartButton);
    // A month chosen offers its first free document number, which the user may change.
    connect(month_, &QLineEdit::editingFinished, this, [this] {
        const int month = month_->text().toInt();
        if (firstDocument_->text().trimmed().isEmpty() && month >= 1 && month <= 12)
            firstDocument_->setText(QString::number(first_free_document(session_, session_.year(), month)));
    });
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 10; ++i) {
        customers_[size_t(i)] = digits_edit(box, "", 5);
        customers_[size_t(i)]->setObjectName(QStringLiteral("edOdberatel%1").arg(i + 1));
        customers_[size_t(i)]->setAccessibleName(QStringLiteral("Odběratel %1").arg(i + 1));
        row->addWidget(customers_[size_t(i)]);
    }
    auto* caption = new QLabel(QStringLiteral("Odběratelé"), box);
    caption->setBuddy(customers_[0]);
    grid->addWidget(caption, 1, 0);
    grid->addLayout(row, 1, 1, 1, 3);
}

void StockBillingWindow::buildSectionB(QGroupBox* box) {
    auto* grid = new QGridLayout(box);
    firstNumber_ = digits_edit(box, "edCislovatOd", 12);
    labelled(grid, 0, 0, QStringLiteral("Číslovat od"), firstNumber_);
    taxable_ = new DateField(box);
    taxable_->setObjectName(QStringLiteral("deZdanitelnePlneni"));
    issued_ = new DateField(box);
    issued_->setObjectName(QStringLiteral("deVystaveni"));
    due_ = new DateField(box);
    due_->setObjectName(QStringLiteral("deSplatnost"));
    labelled(grid, 1, 0, QStringLiteral("Zdanitelné plnění"), taxable_);
    labelled(grid, 2, 0, QStringLiteral("Vystavení"), issued_);
    grid->addWidget(issue_date_note(box, issued_, [this] { return session_.year(); }), 3, 1, 1, 3);
    labelled(grid, 4, 0, QStringLiteral("Splatnost"), due_);
    connect(issued_, &QLineEdit::editingFinished, this, &StockBillingWindow::setDueDate);
}

void StockBillingWindow::buildSectionC(QGroupBox* box) {
    auto* grid = new QGridLayout(box);
    account_ = stock_edit(box, "edBanka", 20);
    check_account_when_left(account_, QStringLiteral("Číslo účtu"));
    bankCode_ = digits_edit(box, "edKodBanky", 4);
    bankCode_->setAccessibleName(QStringLiteral("Kód banky"));
    bankPick_ = new QPushButton(QStringLiteral("..."), box);
    bankPick_->setObjectName(QStringLiteral("btBanka"));
    bankPick_->setToolTip(QStringLiteral("Vybrat z vlastních bankovních účtů"));
    labelled(grid, 0, 0, QStringLiteral("Banka"), account_);
    auto* code = new QLabel(QStringLiteral("/"), box);
    code->setBuddy(bankCode_);
    grid->addWidget(code, 0, 2);
    grid->addWidget(bankCode_, 0, 3);
    grid->addWidget(bankPick_, 0, 4);
    bankName_ = stock_edit(box, "edBankaSlovy", 30);
    labelled(grid, 1, 0, QStringLiteral("Banka slovy"), bankName_, 4);
    country_ = stock_edit(box, "edKodStatu", 4);
    upper_case(country_);
    labelled(grid, 2, 0, QStringLiteral("Kód státu"), country_);
    dueDays_ = digits_edit(box, "edSplatnostDni", 2);
    labelled(grid, 2, 2, QStringLiteral("Splatnost"), dueDays_);
    constant_ = digits_edit(box, "edKS", 4);
    labelled(grid, 3, 0, QStringLiteral("KS"), constant_);
    connect(bankPick_, &QPushButton::clicked, this, &StockBillingWindow::pickBankAccount);
    connect(dueDays_, &QLineEdit::editingFinished, this, [this] {
        setDueDate();
        if (dueDays_->hasFocus() && !postingBox_->isHidden()) firstDocument_->setFocus();
    });
}

void StockBillingWindow::buildSectionD(QGroupBox* box) {
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < 5; ++i) {
        texts_[size_t(i)] = stock_edit(box, "", 70);
        texts_[size_t(i)]->setObjectName(QStringLiteral("edText%1").arg(i + 1));
        labelled(grid, i, 0, QStringLiteral("Řádek %1").arg(i + 1), texts_[size_t(i)]);
    }
}

void StockBillingWindow::buildSectionE(QGroupBox* box) {
    auto* grid = new QGridLayout(box);
    drive_ = stock_edit(box, "edJednotka", 1);
    upper_case(drive_);
    labelled(grid, 0, 0, QStringLiteral("Účetnictví je na jednotce"), drive_);
    structure_ = stock_choice(box, "cbStruktura", {"Prosté číslo", "na konci RR", "na konci RRRR"});
    labelled(grid, 1, 0, QStringLiteral("Struktura čísla faktury"), structure_);
    rounding_ = stock_choice(box, "cbZaokrouhlit", {"na desetihaléře", "na celé koruny", "nezaokrouhlovat"});
    labelled(grid, 2, 0, QStringLiteral("Celkem zaokrouhlit"), rounding_);
    archive_ = new QCheckBox(QStringLiteral("Po vystavení faktury archivovat"), box);
    archive_->setObjectName(QStringLiteral("chArchivovat"));
    post_ = new QCheckBox(QStringLiteral("Po vystavení faktury účtovat"), box);
    post_->setObjectName(QStringLiteral("chUctovat"));
    grid->addWidget(archive_, 3, 0, 1, 2);
    grid->addWidget(post_, 4, 0, 1, 2);
    connect(post_, &QCheckBox::toggled, this, &StockBillingWindow::updatePostingSection);
}

void StockBillingWindow::buildSectionF(QGroupBox* box) {
    auto* grid = new QGridLayout(box);
    firstDocument_ = digits_edit(box, "edDokladOd", 8);
    labelled(grid, 0, 0, QStringLiteral("Účetní doklady číslovat od"), firstDocument_, 3);
    vatDocument_ = stock_choice(box, "cbDokladDph", {"Účetní doklad", "Číslo faktury"});
    labelled(grid, 1, 0, QStringLiteral("Doklad na panelu DPH"), vatDocument_, 3);
    grid->addWidget(new QLabel(QStringLiteral("Tržby od-do"), box), 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("SSS/AAA-st výk"), box), 2, 3);
    const QStringList captions{"tržby za ost. mat. skupiny se účtují:", "zaokrouhlovací rozdíl se účtuje:",
                               "konečná částka faktury se účtuje:"};
    for (int row = 0; row < 6; ++row) {
        const int at = row < 3 ? row + 3 : row + 4;
        QLineEdit* account = stock_edit(box, "", row == 5 ? 10 : 14);
        account->setObjectName(QStringLiteral("edUcet%1").arg(row + 1));
        fit_edit_to_length(account);
        upper_case(account);
        accounts_[size_t(row)] = account;
        auto* caption = new QLabel(QStringLiteral("Řádek %1").arg(row + 1), box);
        caption->setBuddy(row < 3 ? static_cast<QWidget*>(nullptr) : account);
        grid->addWidget(caption, at, 0);
        if (row < 3) {
            groupFrom_[size_t(row)] = digits_edit(box, "", 2);
            groupFrom_[size_t(row)]->setObjectName(QStringLiteral("edSkupinaOd%1").arg(row + 1));
            groupTo_[size_t(row)] = digits_edit(box, "", 2);
            groupTo_[size_t(row)]->setObjectName(QStringLiteral("edSkupinaDo%1").arg(row + 1));
            caption->setBuddy(groupFrom_[size_t(row)]);
            grid->addWidget(groupFrom_[size_t(row)], at, 1);
            grid->addWidget(groupTo_[size_t(row)], at, 2);
        } else {
            if (row == 3) grid->addWidget(new QLabel(QStringLiteral("Účty"), box), 6, 1);
            caption->setText(caption->text() + QStringLiteral(": ") + captions[row - 3]);
            grid->removeWidget(caption);
            grid->addWidget(caption, at, 0, 1, 3);
        }
        grid->addWidget(account, at, 3);
        auto* marker = new QLabel(QStringLiteral("<<"), box);
        marker->setObjectName(QStringLiteral("lbChyba%1").arg(row + 1));
        marker->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        marker->setVisible(false);
        markers_[size_t(row)] = marker;
        grid->addWidget(marker, at, 4);
        connect(account, &QLineEdit::textChanged, this, &StockBillingWindow::updateMarkers);
    }
    grid->setRowStretch(10, 1);
}

void StockBillingWindow::showRecord(const StockInvoicingRecord& r) {
    shown_ = r;
    firstNumber_->setText(r.next_number);
    bankName_->setText(r.bank_name);
    account_->setText(r.account_number);
    bankCode_->setText(r.bank_code);
    country_->setText(r.country_code);
    constant_->setText(r.constant_symbol);
    dueDays_->setText(r.due_days);
    for (int i = 0; i < 5; ++i) texts_[size_t(i)]->setText(r.invoice_texts[size_t(i)]);
    for (int i = 0; i < 3; ++i) {
        groupFrom_[size_t(i)]->setText(r.revenue_rows[size_t(i)].group_from);
        groupTo_[size_t(i)]->setText(r.revenue_rows[size_t(i)].group_to);
        accounts_[size_t(i)]->setText(r.revenue_rows[size_t(i)].account);
    }
    accounts_[3]->setText(r.other_groups_account);
    accounts_[4]->setText(r.rounding_account);
    accounts_[5]->setText(r.customer_account.left(10));
    structure_->setCurrentIndex(choice_of(r.number_structure, 3));
    post_->setChecked(r.post_after_issue != 2);
    archive_->setChecked(r.archive_after_issue != 2);
    rounding_->setCurrentIndex(choice_of(r.total_rounding, 3));
    vatDocument_->setCurrentIndex(choice_of(r.vat_document, 2));
    drive_->setText(r.drive);
    updatePostingSection();
    updateMarkers();
    setDueDate();
}

StockInvoicingRecord StockBillingWindow::record() const {
    StockInvoicingRecord r = shown_;
    r.next_number = firstNumber_->text();
    r.bank_name = bankName_->text();
    r.account_number = account_->text();
    r.bank_code = bankCode_->text();
    r.country_code = country_->text();
    r.constant_symbol = constant_->text();
    r.due_days = dueDays_->text();
    for (int i = 0; i < 5; ++i) r.invoice_texts[size_t(i)] = texts_[size_t(i)]->text();
    for (int i = 0; i < 3; ++i)
        r.revenue_rows[size_t(i)] = {groupFrom_[size_t(i)]->text(), groupTo_[size_t(i)]->text(),
                                     accounts_[size_t(i)]->text()};
    r.other_groups_account = accounts_[3]->text();
    r.rounding_account = accounts_[4]->text();
    r.customer_account = accounts_[5]->text();
    r.number_structure = std::uint8_t(structure_->currentIndex() + 1);
    r.post_after_issue = post_->isChecked() ? 1 : 2;
    r.archive_after_issue = archive_->isChecked() ? 1 : 2;
    r.total_rounding = std::uint8_t(rounding_->currentIndex() + 1);
    r.vat_document = std::uint8_t(vatDocument_->currentIndex() + 1);
    r.drive = drive_->text();
    return r;
}

void StockBillingWindow::run() {
    // Another program's run may have taken numbers since this one last saw the record.
    session_.stock = save_stock_invoicing_record(session_.invoicingFolder(), session_.stock);
    showRecord(session_.stock);
    month_->setFocus();
    updateStartButton();
    exec();
    session_.stock = record();
}

void StockBillingWindow::updateStartButton() {
    const int month = month_->text().toInt();
    start_->setEnabled(month >= 1 && month <= 12 && !progress_->running());
}

void StockBillingWindow::updateMarkers() {
    const StockInvoicingRecord r = record();
    for (int row = 0; row < 6; ++row) markers_[size_t(row)]->setVisible(revenue_row_marked(r, row));
}

void StockBillingWindow::updatePostingSection() {
    postingBox_->setVisible(post_->isChecked());
    updateMarkers();
}

void StockBillingWindow::setDueDate() { due_->setDate(due_date(issued_->date(), dueDays_->text())); }

void StockBillingWindow::pickBankAccount() {
    auto* window = findChild<BankAccountsWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new BankAccountsWindow(session_, this);
        window->setWindowFlag(Qt::Window, true);
    }
    const std::optional<OwnBankAccount> chosen = window->run(true);
    if (!chosen) return;
    country_->setText(chosen->countryCode);
    bankCode_->setText(chosen->bankCodeText());
    account_->setText(chosen->account);
    bankName_->setText(chosen->bank);
}

bool StockBillingWindow::checked() {
    const StockInvoicingRecord r = record();
    if (const std::optional<BankDataFault> fault = bank_data_fault(r)) {
        warn_user(fault->message);
        QLineEdit* fields[] = {country_, bankCode_, bankName_, account_};
        fields[int(fault->field)]->setFocus();
        return false;
    }
    if (!post_->isChecked()) return true;
    const QStringList faults = posting_setting_faults(r, firstDocument_->text());
    if (faults.isEmpty()) return true;
    warn_user(posting_faults_message(faults));
    firstDocument_->setFocus();
    return false;
}

void StockBillingWindow::process() {
    if (!checked()) return;
    start_->setEnabled(false);
    bankPick_->setEnabled(false);
    const StockRates rates{session_.ledger.vat.basic, session_.ledger.vat.reduced1};
    try {
        const QString stock_folder = session_.ledger.stockFolder;
        const stock::StockControlRecord control =
            stock::StockControlRecord::load(stock::stock_control_path(stock_folder));
        StockBillingFilter filter{month_->text().toInt(), {}};
        for (QLineEdit* customer : customers_)
            if (!customer->text().trimmed().isEmpty()) filter.customers << customer->text().toInt();
        store::Database stock_db(stock_folder);
        progress_->start();
        std::optional<QList<StockBillingLine>> lines;
        try {
            lines = select_stock_billing(stock_db, control, filter, progress_->progress());
        } catch (...) {
            progress_->finish();
            throw;
        }
        progress_->finish();
        if (lines && lines->isEmpty()) {
            inform_user(QStringLiteral("V souboru skladové evidence není žádná položka k fakturaci."));
        } else if (lines) {
            const QStringList other = lines_at_other_rates(*lines, rates);
            if (!other.isEmpty()) {
                warn_user(QStringLiteral("Fakturaci nelze spustit, tyto položky mají jinou sazbu DPH než 0 %, %1 % a %2 %:\n\n")
                              .arg(ledger::rate_text(rates[0]), ledger::rate_text(rates[1])) +
                          other.join(QLatin1Char('\n')));
            } else {
                QList<StockInvoice> invoices = build_stock_invoices(*lines, record(), rates, firstNumber_->text());
                fill_stock_recipients(invoices, session_.ledger.database());
                if (post_->isChecked() && !repeatedDocumentsAccepted(invoices.size())) return finishProcess();
                // The numbers are taken before the preview prints and archives them.
                const int structure = record().number_structure;
                InvoiceNumberReservation reserved =
                    reserve_stock_numbers(session_.numberSources(), firstNumber_->text(), invoices.size(), structure);
                number_stock_invoices(invoices, reserved.first, structure);
                if (const QString note = raised_first_number_note(firstNumber_->text(), reserved.first); !note.isEmpty())
                    inform_user(note);
                firstNumber_->setText(reserved.after);
                session_.stock.next_number = reserved.after;
                // A failed write keeps them taken: a gap in the series is harmless, a number given twice is not.
                if (previewConfirmed(invoices)) {
                    writeRun(invoices, reserved);
                } else {
                    firstNumber_->setText(release_stock_numbers(session_.invoicingFolder(), reserved));
                    session_.stock.next_number = firstNumber_->text();
                }
            }
        }
    } catch (const std::exception& error) {
        warn_user(QString::fromUtf8(error.what()));
    }
    finishProcess();
}

void StockBillingWindow::finishProcess() {
    bankPick_->setEnabled(true);
    updateStartButton();
}

bool StockBillingWindow::repeatedDocumentsAccepted(int invoices) {
    // The run's accounting documents, one an invoice, numbered on from the first.
    QStringList origins;
    ledger::DocumentNumberCheck numbered{session_.year(), month_->text().toInt(), 0, {}};
    qint64 repeated = 0;
    for (int i = 0; i < invoices; ++i) {
        numbered.document = firstDocument_->text().toLongLong() + i;
        const QStringList found = documents_numbered(session_, numbered);
        if (!found.isEmpty() && origins.isEmpty()) repeated = numbered.document;
        origins << found;
    }
    numbered.document = repeated;
    const std::optional<QString> question = ledger::repeated_document_question(numbered, origins);
    return !question || ask_yes_no(*question, windowTitle());
}

bool StockBillingWindow::previewConfirmed(const QList<StockInvoice>& invoices) {
    StockPrintContext ctx;
    if (std::optional<AddressEntry> own = find_partner(session_.ledger.database(), -1)) ctx.own = *own;
    ctx.registration = session_.ledger.control.registration_lines;
    ctx.record = record();
    ctx.rates = {session_.ledger.vat.basic, session_.ledger.vat.reduced1};
    ctx.taxable = taxable_->date();
    ctx.issued = issued_->date();
    ctx.due = due_->date();
    ctx.delivery_points = stock_delivery_points(invoices, *session_.db);
    ctx.logos = InvoiceLogos::load(session_.ledgerFolder());

    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose, false);
    preview->setWindowFlag(Qt::Window, true);
    preview->ask_yes_no = [](const QString& q) { return ask_yes_no(q, QString()); };
    if (archive_->isChecked()) {
        make_private_folder(pages_folder(session_.invoicingFolder()));
        const QString stamp = stock_archive_stamp(QDateTime::currentDateTime());
        preview->archive_file_name = QDir(pages_folder(session_.invoicingFolder())).filePath(stamp + QStringLiteral(".qrp"));
        preview->overwrite_question = QStringLiteral("Fakturace %1 již v archivu existuje. Přepsat?").arg(stamp);
    }
    preview->archive_flag = true;
    preview->show_storno(true);
    const report::Report form = stock_invoice_report(ctx);
    if (previewRunner) {
        preview->show_report(form, stock_invoice_sources(invoices, ctx), objectName());
        previewRunner(*preview);
    } else {
        preview->preview(form, stock_invoice_sources(invoices, ctx), objectName());
    }
    const bool confirmed = preview->archive_flag;
    preview->deleteLater();
    return confirmed;
}

void StockBillingWindow::writeRun(const QList<StockInvoice>& invoices, const InvoiceNumberReservation& reserved) {
    StockBillingWrite run{session_.invoicingFolder(), session_.ledger.stockFolder, invoices, {}, record()};
    const bool post = post_->isChecked();
    const int first_document = firstDocument_->text().toInt();
    if (post) {
        StockPostingSetup setup;
        setup.month = month_->text().toInt();
        setup.year = session_.year();
        setup.taxable = taxable_->date();
        setup.issued = issued_->date();
        setup.due = due_->date();
        setup.vat_account = session_.ledger.control.vat_account;
        setup.rates = {session_.ledger.vat.basic, session_.ledger.vat.reduced1};
        setup.now = DateValue::now();
        run.rows = stock_billing_rows(invoices, run.record, setup, first_document);
    }
    run.record.next_number = reserved.after;
    const QList<qint64> ids = write_stock_billing(run);
    firstNumber_->setText(run.record.next_number);
    session_.stock = record();
    if (!post) return;
    firstDocument_->setText(QString::number(first_document + invoices.size()));
    if (!ids.isEmpty()) printDocument(ids);
}

void StockBillingWindow::printDocument(const QList<qint64>& ids) {
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    store::Database db(session_.invoicingFolder());
    const ledger::FirmSetup firm = ledger::read_firm_setup(session_.ledger.database());
    preview->show_report(accounting_document_report(firm, session_.year(), QStringLiteral("ZÚČTOVÁNÍ SKLADOVÝCH FAKTUR"),
                                                    posting_month_line(month_->text().toInt(), session_.year())),
                         ledger::written_rows_sources(db, ids), objectName());
}

} // namespace morvel::invoicing
