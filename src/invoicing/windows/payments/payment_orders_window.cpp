#include "invoicing/windows/payments/payment_orders_window.h"

#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/payments/payment_write_back.h"
#include "invoicing/windows/payments/item_selection_window.h"
#include "invoicing/windows/payments/payment_days_window.h"
#include "invoicing/windows/received/received_fields.h"
#include "shared/core/dates.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/stoppable_progress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::invoicing {

namespace {

QPushButton* plain_button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// A day and month typed as DDMM, in the firm year; 0 when it is no date.
int day_of_firm_year(const QString& ddmm, int year) {
    const QString text = ddmm.trimmed();
    return is_valid_ddmm(text, year) ? date_number(text.left(2).toInt(), text.mid(2).toInt(), year) : 0;
}

} // namespace

PaymentOrdersWindow::PaymentOrdersWindow(InvoicingSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm23"));
    setWindowTitle(window_caption(QStringLiteral("Bankovní příkazy")));
    set_help_topic(this, QStringLiteral("fa_bankovni_prikazy"));
    auto* layout = new QVBoxLayout(this);

    auto* work = new QGroupBox(QStringLiteral("Zpracování příkazů"), this);
    auto* workGrid = new QGridLayout(work);
    for (int n = 1; n <= 9; ++n) {
        auto* box = new QCheckBox(QStringLiteral("kniha %1").arg(n), work);
        box->setObjectName(QStringLiteral("cbKniha%1").arg(n));
        workGrid->addWidget(box, (n - 1) / 5, (n - 1) % 5);
        books_[size_t(n - 1)] = box;
    }
    edDatumUhrady_ = digits_edit(work, "edDatumUhrady", 4);
    add_labelled(workGrid, 2, 0, QStringLiteral("S datumem úhrady (DDMM)"), edDatumUhrady_);
    cbFaktury_ = new QComboBox(work);
    cbFaktury_->setObjectName(QStringLiteral("cbFaktury"));
    cbFaktury_->addItems({QStringLiteral("Nezablokované faktury"), QStringLiteral("Všechny")});
    add_labelled(workGrid, 3, 0, QStringLiteral("Nabízet faktury"), cbFaktury_);
    workGrid->addWidget(new QLabel(QStringLiteral("Datumy zadávejte ve tvaru DDMM"), work), 4, 0, 1, 5);
    layout->addWidget(work);

    auto* cancel = new QGroupBox(QStringLiteral("Rušení plateb"), this);
    auto* cancelGrid = new QGridLayout(cancel);
    edZrusitDne_ = digits_edit(cancel, "edZrusitDne", 4);
    add_labelled(cancelGrid, 0, 0, QStringLiteral("Zrušit platby ze dne (DDMM)"), edZrusitDne_);
    btZrusit_ = plain_button(cancel, "btZrusit", QStringLiteral("Zrušit platby"));
    cancelGrid->addWidget(btZrusit_, 0, 2);
    lbRok_ = new QLabel(cancel);
    lbRok_->setObjectName(QStringLiteral("lbRok"));
    cancelGrid->addWidget(lbRok_, 1, 0, 1, 3);
    layout->addWidget(cancel);

    lbCtu_ = new QLabel(this);
    lbCtu_->setObjectName(QStringLiteral("lbCtu"));
    progress_ = new StoppableProgress(this);
    layout->addWidget(lbCtu_);
    layout->addWidget(progress_);

    auto* buttons = new QHBoxLayout;
    btPokracuj_ = plain_button(this, "btPokracuj", QStringLiteral("Pokračuj..."));
    btRekapitulace_ = plain_button(this, "btRekapitulace", QStringLiteral("Rekapitulace dosud provedených plateb"));
    QPushButton* back = plain_button(this, "btZpet", QStringLiteral("Zpět"));
    buttons->addWidget(btPokracuj_);
    buttons->addWidget(btRekapitulace_);
    buttons->addStretch(1);
    buttons->addWidget(back);
    layout->addLayout(buttons);

    connect(btPokracuj_, &QPushButton::clicked, this, &PaymentOrdersWindow::collect);
    connect(btZrusit_, &QPushButton::clicked, this, &PaymentOrdersWindow::cancel_payments_of_day);
    connect(btRekapitulace_, &QPushButton::clicked, this, &PaymentOrdersWindow::recapitulate);
    connect(back, &QPushButton::clicked, this, &PaymentOrdersWindow::reject);
    connect(edZrusitDne_, &QLineEdit::textChanged, this, &PaymentOrdersWindow::follow_cancel_date);
    style_form(this);
}

void PaymentOrdersWindow::prepare(BookOrderRecord& record) {
    record_ = &record;
    for (size_t i = 0; i < 9; ++i) books_[i]->setChecked(record.books[i]);
    cbFaktury_->setCurrentIndex(0);
    lbRok_->setText(QStringLiteral("Rušit lze pouze platby týkající se roku %1.").arg(session_.year()));
    lbCtu_->clear();
    progress_->finish();
    follow_cancel_date();
    books_[0]->setFocus();
}

void PaymentOrdersWindow::reject() {
    if (progress_->running()) {
        progress_->requestStop();
        return;
    }
    if (record_)
        for (size_t i = 0; i < 9; ++i) record_->books[i] = books_[i]->isChecked();
    QDialog::reject();
}

void PaymentOrdersWindow::follow_cancel_date() {
    btZrusit_->setEnabled(!progress_->running() && day_of_firm_year(edZrusitDne_->text(), session_.year()) != 0);
}

PaymentBooks PaymentOrdersWindow::chosen_books() const {
    PaymentBooks b;
    for (size_t i = 0; i < 9; ++i) b.books[i] = books_[i]->isChecked();
    b.blocked_too = cbFaktury_->currentIndex() == 1;
    return b;
}

BookProgress PaymentOrdersWindow::book_progress() {
    return [this, step = progress_->progress(), shown = 0](int book, qint64 done, qint64 total) mutable {
        if (book != shown) {
            shown = book;
            lbCtu_->setText(QStringLiteral("Čtu  soubor  \"KNIHA%1.DB\".").arg(book));
        }
        return step(done, total);
    };
}

template <typename T>
std::optional<T> PaymentOrdersWindow::run_over_books(const std::function<std::optional<T>(const BookProgress&)>& run) {
    btPokracuj_->setEnabled(false);
    btRekapitulace_->setEnabled(false);
    btZrusit_->setEnabled(false);
    progress_->start();
    std::optional<T> result;
    try {
        result = run(book_progress());
    } catch (const std::exception& error) {
        warn_user(QString::fromUtf8(error.what()));
    }
    progress_->finish();
    lbCtu_->clear();
    btPokracuj_->setEnabled(true);
    btRekapitulace_->setEnabled(true);
    follow_cancel_date();
    return result;
}

void PaymentOrdersWindow::collect() {
    PaymentBooks books = chosen_books();
    if (const auto fault = no_book_chosen(books)) {
        inform_user(*fault);
        return;
    }
    if (!edDatumUhrady_->text().trimmed().isEmpty()) {
        books.repeated_date = day_of_firm_year(edDatumUhrady_->text(), session_.year());
        if (books.repeated_date == 0) {
            inform_user(QStringLiteral("Zadané datum úhrady neexistuje."));
            edDatumUhrady_->setFocus();
            return;
        }
    }
    std::optional<Collection> collection = run_over_books<Collection>(
        [&](const BookProgress& progress) { return collect_unpaid(*session_.db, books, progress); });
    if (!collection) return;
    if (collection->items.isEmpty()) {
        inform_user(QStringLiteral("V knize došlých faktur dle Vašeho zadání nebyla nalezena\nžádná nezaplacená položka.\n\n"
                                   "Nelze pokračovat."));
        return;
    }
    if (!selection_) {
        selection_ = new ItemSelectionWindow(session_, this);
        selection_->setWindowFlag(Qt::Window, true);
    }
    selection_->prepare(std::move(*collection), books.repeated_date, *record_);
    selection_->exec();
}

void PaymentOrdersWindow::cancel_payments_of_day() {
    const PaymentBooks books = chosen_books();
    if (const auto fault = no_book_chosen(books)) {
        inform_user(*fault);
        return;
    }
    const int day = day_of_firm_year(edZrusitDne_->text(), session_.year());
    if (day == 0) return;
    const QString date = QStringLiteral("%1.%2.%3").arg(day % 100).arg(day / 100 % 100).arg(day / 10000);
    // Payments written back cannot be told from typed ones afterwards: ask first.
    if (!ask_yes_no(QStringLiteral("Zrušit v knihách všechny platby ze dne %1?").arg(date), windowTitle())) return;
    const std::optional<Cancellation> cancelled = run_over_books<Cancellation>(
        [&](const BookProgress& progress) { return cancel_payments(*session_.db, books, day, progress); });
    if (cancelled) inform_user(cancelled->message());
}

void PaymentOrdersWindow::recapitulate() {
    const PaymentBooks books = chosen_books();
    if (const auto fault = no_book_chosen(books)) {
        inform_user(*fault);
        return;
    }
    const std::optional<QList<PaymentDay>> days = run_over_books<QList<PaymentDay>>(
        [&](const BookProgress& progress) { return payment_days(*session_.db, books, session_.year(), progress); });
    if (!days) return;
    PaymentDaysWindow window(session_.year(), *days, this);
    window.exec();
}

} // namespace morvel::invoicing
