#include "invoicing/windows/received/listing_window.h"

#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/received/book_listing_report.h"
#include "invoicing/windows/received/received_fields.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/widgets/stoppable_progress.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::invoicing {

namespace {

enum class Input { Digits, Amount, AmountPlus, Text, Date };

struct Criterion {
    int number;
    const char* label;
    const char* from;  // field keys; `to` empty for a single field
    const char* to;
    Input input;
    int length;
};

const Criterion criteria_rows[] = {
    {1, "Kniha číslo", "book", "", Input::Digits, 1},
    {2, "Pořadové číslo", "order_from", "order_to", Input::Digits, 6},
    {3, "Číslo faktury", "invoice_from", "invoice_to", Input::Digits, 12},
    {4, "Datum doručení", "delivered_from", "delivered_to", Input::Date, 6},
    {5, "Datum splatnosti", "due_from", "due_to", Input::Date, 6},
    {6, "Fakturováno", "invoiced_from", "invoiced_to", Input::Amount, 15},
    {7, "Zbývá uhradit", "remainder_from", "remainder_to", Input::AmountPlus, 15},
    {8, "Dodavatel", "supplier", "", Input::Digits, 5},
    {9, "Účet", "account", "", Input::Text, 16},
    {10, "Kód banky", "bank_code", "", Input::Digits, 4},
    {11, "Variabilní symbol", "variable", "", Input::Text, 10},
    {12, "Konstantní symbol", "constant", "", Input::Digits, 4},
    {13, "Specifický symbol", "specific", "", Input::Text, 10},
    {14, "Měsíc zúčtování", "month_from", "month_to", Input::Digits, 2},
};

QLineEdit* make_edit(QWidget* parent, const QString& key, Input input, int length) {
    const QByteArray name = ("ed_" + key).toLatin1();
    switch (input) {
    case Input::Digits:
    case Input::Date: return digits_edit(parent, name.constData(), length);
    case Input::Amount: return amount_edit(parent, name.constData(), true, length);
    case Input::AmountPlus: return amount_edit(parent, name.constData(), false, length);
    case Input::Text: break;
    }
    return text_edit(parent, name.constData(), length);
}

QString date_fault(const QString& key) {
    if (key.startsWith(QLatin1String("delivered"))) return QStringLiteral("Datum doručení nemá správnou strukturu.");
    if (key.startsWith(QLatin1String("due"))) return QStringLiteral("Datum splatnosti nemá správnou strukturu.");
    return QStringLiteral("Datum pro platbu nemá správnou strukturu.");
}

} // namespace

ListingWindow::ListingWindow(InvoicingSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm27"));
    setWindowTitle(window_caption(QStringLiteral("Kniha došlých faktur")));
    set_help_topic(this, QStringLiteral("fa_kniha_faktur"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Od"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Do"), this), 0, 3);
    int row = 1;
    for (const Criterion& c : criteria_rows) {
        QLineEdit* from = add_field(QLatin1String(c.from), make_edit(this, QLatin1String(c.from), c.input, c.length));
        auto* label = new QLabel(QStringLiteral("%1  %2").arg(c.number).arg(QString::fromUtf8(c.label)), this);
        label->setBuddy(from);
        grid->addWidget(label, row, 0, 1, 2);
        grid->addWidget(from, row, 2);
        if (*c.to) grid->addWidget(add_field(QLatin1String(c.to), make_edit(this, QLatin1String(c.to), c.input, c.length)), row, 3);
        if (c.number == 2) add_labelled(grid, row, 4, QStringLiteral("Rok"), add_field(QStringLiteral("year"), digits_edit(this, "ed_year", 4)));
        ++row;
    }
    auto* payments = new QLabel(QStringLiteral("Platby:"), this);
    grid->addWidget(payments, row++, 0);
    const std::pair<const char*, const char*> pay_rows[] = {{"Datum", "paid_date"}, {"Částka", "paid_amount"}};
    for (const auto& [label, key] : pay_rows) {
        const bool date = qstrcmp(key, "paid_date") == 0;
        const QString k = QLatin1String(key);
        QLineEdit* from = add_field(k + QStringLiteral("_from"), date ? digits_edit(this, "ed_paid_date_from", 6)
                                                                       : amount_edit(this, "ed_paid_amount_from", false));
        QLineEdit* to = add_field(k + QStringLiteral("_to"), date ? digits_edit(this, "ed_paid_date_to", 6)
                                                                   : amount_edit(this, "ed_paid_amount_to", false));
        add_labelled(grid, row, 1, QString::fromUtf8(label), from);
        grid->addWidget(to, row++, 3);
    }
    grid->addWidget(new QLabel(QStringLiteral("Datumy zadávejte ve tvaru DDMMRR"), this), row++, 0, 1, 4);
    cbKtere_ = new QComboBox(this);
    cbKtere_->setObjectName(QStringLiteral("cbKtere"));
    cbKtere_->addItems(listing_choice_names());
    add_labelled(grid, row++, 0, QStringLiteral("Faktury"), cbKtere_, 3);
    auto* sort_row = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        QLineEdit* sort = add_field(QStringLiteral("sort%1").arg(i + 1),
                                    digits_edit(this, QStringLiteral("ed_sort%1").arg(i + 1).toLatin1().constData(), 2));
        sort_row->addWidget(sort);
    }
    field(QStringLiteral("sort1"))->setText(QStringLiteral("1"));
    field(QStringLiteral("sort2"))->setText(QStringLiteral("2"));
    auto* sort_label = new QLabel(QStringLiteral("Třídit řádky"), this);
    sort_label->setBuddy(field(QStringLiteral("sort1")));
    grid->addWidget(sort_label, row, 0, 1, 2);
    grid->addLayout(sort_row, row++, 2, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(6, 1);
    layout->addLayout(grid);
    progress_ = new StoppableProgress(this);
    layout->addWidget(progress_);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    connect(button("btUplna", QStringLiteral("Úplná sestava")), &QPushButton::clicked, this, [this] { run(ListingLayout::Full); });
    connect(button("btZkracena", QStringLiteral("Zkrácená sestava")), &QPushButton::clicked, this,
            [this] { run(ListingLayout::Short); });
    connect(button("btVse", QStringLiteral("Vše")), &QPushButton::clicked, this, [this] {
        for (auto it = fields_.begin(); it != fields_.end(); ++it)
            if (!it.key().startsWith(QLatin1String("sort"))) it.value()->clear();
    });
    buttons->addStretch();
    connect(button("btZpet", QStringLiteral("Zpět")), &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);

    for (const QString& key : {QStringLiteral("delivered_from"), QStringLiteral("delivered_to"), QStringLiteral("due_from"),
                               QStringLiteral("due_to"), QStringLiteral("paid_date_from"), QStringLiteral("paid_date_to")}) {
        QLineEdit* edit = field(key);
        connect(edit, &QLineEdit::editingFinished, this, [edit, key] {
            if (listing_date_valid(edit->text())) return;
            inform_user(date_fault(key));
            edit->setFocus();
        });
    }
    style_form(this);
}

QLineEdit* ListingWindow::add_field(const QString& key, QLineEdit* edit) {
    fields_.insert(key, edit);
    return edit;
}

void ListingWindow::prepare() {
    cbKtere_->setCurrentIndex(0);
    progress_->finish();
    field(QStringLiteral("book"))->setFocus();
}

ListingCriteria ListingWindow::criteria() const {
    ListingCriteria c;
    const auto text = [this](const char* key) { return fields_.value(QLatin1String(key))->text(); };
    c.book = text("book");
    c.order_from = text("order_from");
    c.order_to = text("order_to");
    c.year = text("year");
    c.invoice_from = text("invoice_from");
    c.invoice_to = text("invoice_to");
    c.delivered_from = text("delivered_from");
    c.delivered_to = text("delivered_to");
    c.due_from = text("due_from");
    c.due_to = text("due_to");
    c.invoiced_from = text("invoiced_from");
    c.invoiced_to = text("invoiced_to");
    c.remainder_from = text("remainder_from");
    c.remainder_to = text("remainder_to");
    c.supplier = text("supplier");
    c.account = text("account");
    c.bank_code = text("bank_code");
    c.variable = text("variable");
    c.constant = text("constant");
    c.specific = text("specific");
    c.month_from = text("month_from");
    c.month_to = text("month_to");
    c.paid_date_from = text("paid_date_from");
    c.paid_date_to = text("paid_date_to");
    c.paid_amount_from = text("paid_amount_from");
    c.paid_amount_to = text("paid_amount_to");
    c.which = cbKtere_->currentIndex();
    c.sort = {text("sort1"), text("sort2"), text("sort3")};
    return c;
}

void ListingWindow::reject() {
    if (progress_->running()) {
        progress_->requestStop();
        return;
    }
    QDialog::reject();
}

bool ListingWindow::run(ListingLayout layout) {
    const ListingCriteria c = criteria();
    if (const std::optional<CriteriaFault> fault = criteria_fault(c)) {
        inform_user(fault->message);
        field(fault->field)->setFocus();
        return false;
    }
    progress_->start();
    std::optional<BookListing> listing;
    try {
        listing = build_book_listing(*session_.db, session_.ledger.database(), c, layout, session_.year(),
                                     progress_->progress());
    } catch (...) {
        progress_->finish();
        throw;
    }
    progress_->finish();
    if (!listing) return false;
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    preview->preview(book_listing_report(layout), listing->sources, objectName());
    return true;
}

} // namespace morvel::invoicing
