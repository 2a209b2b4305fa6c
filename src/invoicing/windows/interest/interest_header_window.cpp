#include "invoicing/core/interest/interest_invoices.h"
#include "shared/widgets/account_edit_check.h"
#include "invoicing/core/interest/interest_prints.h"
#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/issued/invoice_terms.h"
#include "invoicing/core/issued/partner_lookup.h"
#include "invoicing/windows/interest/interest_windows.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/print_preview_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace morvel::invoicing {

namespace {

QLineEdit* header_edit(QWidget* parent, const QString& name, int length) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(length);
    return edit;
}

void header_row(QGridLayout* grid, int row, const QString& label, QWidget* field, QWidget* after = nullptr) {
    auto* caption = new QLabel(label, field->parentWidget());
    caption->setBuddy(field);
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    if (after) grid->addWidget(after, row, 2);
}

int header_choice(std::uint8_t stored) { return stored >= 1 && stored <= 3 ? stored - 1 : 0; }

} // namespace

InterestHeaderWindow::InterestHeaderWindow(InvoicingSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm37"));
    setWindowTitle(window_caption(QStringLiteral("Údaje pro vystavení faktury (úroky z prodlení)")));
    set_help_topic(this, QStringLiteral("fa_uroky_z_prodleni"));
    auto* layout = new QGridLayout(this);
    auto* grid = new QGridLayout;
    firstNumber_ = header_edit(this, QStringLiteral("edCislo"), 12);
    attach_integer_filter(firstNumber_, minus_never, 12);
    structure_ = new QComboBox(this);
    structure_->setObjectName(QStringLiteral("cbStruktura"));
    structure_->addItems({QStringLiteral("Prosté číslo"), QStringLiteral("Na konci RR"), QStringLiteral("Na konci RRRR")});
    header_row(grid, 0, QStringLiteral("Faktury číslovat od"), firstNumber_, structure_);
    sent_ = new DateField(this);
    sent_->setObjectName(QStringLiteral("deOdeslano"));
    header_row(grid, 1, QStringLiteral("Odesláno"), sent_);
    due_ = new DateField(this);
    due_->setObjectName(QStringLiteral("deSplatnost"));
    due_->setReadOnly(true);
    dueDays_ = header_edit(this, QStringLiteral("edSplatnost"), 2);
    attach_integer_filter(dueDays_, minus_never, 2);
    header_row(grid, 2, QStringLiteral("Splatnost"), due_);
    header_row(grid, 3, QStringLiteral("Splatnost (dní)"), dueDays_, new QLabel(QStringLiteral("dní"), this));
    postage_ = header_edit(this, QStringLiteral("edPostovne"), 6);
    attach_decimal_filter(postage_, minus_never, 6, 2);
    header_row(grid, 4, QStringLiteral("Poštovné"), postage_, new QLabel(QStringLiteral("Kč"), this));
    rounding_ = new QComboBox(this);
    rounding_->setObjectName(QStringLiteral("cbZaokrouhleni"));
    rounding_->addItems({QStringLiteral("Na desetihaléře"), QStringLiteral("Na celé koruny"), QStringLiteral("Nezaokrouhlovat")});
    header_row(grid, 5, QStringLiteral("Zaokrouhlení"), rounding_);
    layout->addLayout(grid, 0, 0);

    auto* bank = new QGroupBox(QStringLiteral("Kam zaplatit"), this);
    auto* bankGrid = new QGridLayout(bank);
    account_ = header_edit(bank, QStringLiteral("edBanka"), 20);
    check_account_when_left(account_, QStringLiteral("Číslo účtu"));
    bankCode_ = header_edit(bank, QStringLiteral("edKodBanky"), 4);
    attach_integer_filter(bankCode_, minus_never, 4);
    bankCode_->setAccessibleName(QStringLiteral("Kód banky"));
    header_row(bankGrid, 0, QStringLiteral("Banka"), account_, bankCode_);
    bankName_ = header_edit(bank, QStringLiteral("edSlovy"), 30);
    header_row(bankGrid, 1, QStringLiteral("Slovy"), bankName_);
    constant_ = header_edit(bank, QStringLiteral("edKS"), 4);
    header_row(bankGrid, 2, QStringLiteral("KS"), constant_);
    layout->addWidget(bank, 0, 1);

    const auto texts = [this](const QString& title, const char* prefix, std::array<QLineEdit*, 5>& edits) {
        auto* box = new QGroupBox(title, this);
        auto* g = new QGridLayout(box);
        for (int i = 0; i < 5; ++i) {
            edits[size_t(i)] = header_edit(box, QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i + 1), 70);
            header_row(g, i, QStringLiteral("Řádek %1").arg(i + 1), edits[size_t(i)]);
        }
        return box;
    };
    layout->addWidget(texts(QStringLiteral("Uvozující texty"), "edUvod", opening_), 1, 0, 1, 2);
    layout->addWidget(texts(QStringLiteral("Ukončující texty"), "edZaver", closing_), 2, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    auto* show = new QPushButton(QStringLiteral("Náhled"), this);
    show->setObjectName(QStringLiteral("btNahled"));
    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    cancel->setObjectName(QStringLiteral("btStorno"));
    buttons->addStretch();
    buttons->addWidget(show);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 3, 0, 1, 2);
    connect(show, &QPushButton::clicked, this, &InterestHeaderWindow::preview);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(sent_, &QLineEdit::editingFinished, this, &InterestHeaderWindow::setDueDate);
    connect(dueDays_, &QLineEdit::textChanged, this, &InterestHeaderWindow::setDueDate);
    sent_->setDate(DateValue::today());
    style_form(this);
}

void InterestHeaderWindow::showRecord(const InterestRecord& r) {
    structure_->setCurrentIndex(header_choice(r.number_structure));
    dueDays_->setText(r.due_days);
    postage_->setText(std::fabs(r.postage) <= 0.001 ? QString() : format_number_auto(r.postage));
    account_->setText(r.account_number);
    bankCode_->setText(r.bank_code);
    bankName_->setText(r.bank_name);
    constant_->setText(r.constant_symbol);
    for (int i = 0; i < 5; ++i) {
        opening_[size_t(i)]->setText(r.opening_texts[size_t(i)]);
        closing_[size_t(i)]->setText(r.closing_texts[size_t(i)]);
    }
    rounding_->setCurrentIndex(header_choice(r.total_rounding));
    setDueDate();
}

void InterestHeaderWindow::storeRecord(InterestRecord& r) const {
    r.number_structure = std::uint8_t(structure_->currentIndex() + 1);
    r.due_days = dueDays_->text().left(2);
    r.postage = str_to_float_or_zero(postage_->text());
    r.account_number = account_->text().left(20);
    r.bank_code = bankCode_->text().left(4);
    r.bank_name = bankName_->text().left(30);
    r.constant_symbol = constant_->text().left(4);
    for (int i = 0; i < 5; ++i) {
        r.opening_texts[size_t(i)] = opening_[size_t(i)]->text().left(70);
        r.closing_texts[size_t(i)] = closing_[size_t(i)]->text().left(70);
    }
    r.total_rounding = std::uint8_t(rounding_->currentIndex() + 1);
}

void InterestHeaderWindow::run(const QList<InterestItem>& items, InterestRecord& record) {
    items_ = items;
    record_ = record;
    showRecord(record);
    firstNumber_->setFocus();
    exec();
    storeRecord(record);
}

void InterestHeaderWindow::setDueDate() { due_->setDate(due_date(sent_->date(), dueDays_->text())); }

bool InterestHeaderWindow::checked() {
    const std::pair<QLineEdit*, const char*> required[] = {
        {firstNumber_, "Nezadali jste, od kterého čísla se mají číslovat vystavené faktury."},
        {bankCode_, "Nezadali jste kód banky."},
        {account_, "Nezadali jste číslo účtu."},
        {bankName_, "Nezadali jste banku slovy."},
        {constant_, "Nezadali jste konstantní symbol."},
    };
    for (const auto& [field, message] : required)
        if (field->text().trimmed().isEmpty()) {
            warn_user(QString::fromUtf8(message));
            field->setFocus();
            return false;
        }
    return true;
}

void InterestHeaderWindow::preview() {
    if (!checked()) return;
    storeRecord(record_);
    QList<InterestInvoice> invoices = build_interest_invoices(items_, record_, firstNumber_->text());
    fill_interest_recipients(invoices, session_.ledger.database());
    InterestPrintContext ctx;
    if (std::optional<AddressEntry> own = find_partner(session_.ledger.database(), -1)) ctx.own = *own;
    ctx.registration = session_.ledger.control.registration_lines;
    ctx.record = record_;
    ctx.issued = sent_->date();
    ctx.due = due_->date();
    ctx.logos = InvoiceLogos::load(session_.ledgerFolder());
    setEnabled(false);
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose, false);
    preview->setWindowFlag(Qt::Window, true);
    const report::Report form = interest_invoice_report(ctx);
    if (previewRunner) {
        preview->show_report(form, interest_invoice_sources(invoices), objectName());
        previewRunner(*preview);
    } else {
        preview->preview(form, interest_invoice_sources(invoices), objectName());
    }
    preview->deleteLater();
    setEnabled(true);
    accept();
}

} // namespace morvel::invoicing
