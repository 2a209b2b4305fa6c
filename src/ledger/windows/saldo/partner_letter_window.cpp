#include "ledger/windows/saldo/partner_letter_window.h"

#include "ledger/windows/books/run_panel.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/saldo/letters/partner_letter_print.h"
#include "ledger/windows/costs/cost_window_parts.h"
#include "ledger/windows/saldo/letter_lines_panel.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/stoppable_progress.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

int number_or(const QLineEdit* edit, int blank) {
    return is_blank(edit->text()) ? blank : edit->text().trimmed().toInt();
}

QString place_missing_text() {
    return QStringLiteral("Nezadali jste udaj \"V Praze dne ...\"");
}

} // namespace

PartnerLetterWindow::PartnerLetterWindow(LetterKind kind, LedgerSession& session, QWidget* parent)
    : QDialog(parent), kind_(kind), session_(session) {
    const bool late = kind == LetterKind::Reminder;
    setObjectName(late ? QStringLiteral("TForm92") : QStringLiteral("TForm81"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(limitsBox());
    top->addWidget(excludedBox());
    layout->addLayout(top);

    auto* placeRow = new QHBoxLayout;
    place_ = new QLineEdit(this);
    place_->setObjectName(QStringLiteral("edMisto"));
    place_->setMaxLength(30);
    fit_edit_to_length(place_);
    placeRow->addWidget(make_label(this, late ? QStringLiteral("V <lokalitě> dne <den>") : QStringLiteral("V... dne..."), place_));
    placeRow->addWidget(place_);
    placeRow->addStretch();
    layout->addLayout(placeRow);

    lines_ = new LetterLinesPanel(kind, this);
    layout->addWidget(lines_);
    progress_ = new StoppableProgress(this);
    layout->addWidget(progress_);

    auto* buttons = new QHBoxLayout;
    previewButton_ = make_button(this, QStringLiteral("btNahled"), QStringLiteral("Náhled"));
    connect(previewButton_, &QPushButton::clicked, this, &PartnerLetterWindow::preview);
    auto* back = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    add_back_that_stops(this, back, progress_);
    buttons->addWidget(previewButton_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    style_form(this);
}

QWidget* PartnerLetterWindow::limitsBox() {
    const bool late = kind_ == LetterKind::Reminder;
    auto* box = new QGroupBox(late ? QStringLiteral("Zahrnout") : QStringLiteral("Výběr"), this);
    auto* grid = new QGridLayout(box);
    from_ = digits_edit(box, QStringLiteral("edOd"), 5, QStringLiteral("Odběratel číslo od"));
    to_ = digits_edit(box, QStringLiteral("edDo"), 5, QStringLiteral("Odběratel číslo do"));
    auto* partners = new QHBoxLayout;
    if (late) {
        partners->addWidget(make_label(box, QStringLiteral("Od"), from_));
        partners->addWidget(from_);
        partners->addWidget(make_label(box, QStringLiteral("Do"), to_));
    } else {
        partners->addWidget(from_);
    }
    partners->addWidget(to_);
    partners->addStretch();
    grid->addWidget(make_label(box, late ? QStringLiteral("Odběratel číslo") : QStringLiteral("Odběratel číslo od-do"),
                              from_),
                    0, 0);
    grid->addLayout(partners, 0, 1);
    if (late) {
        grid->addWidget(new QLabel(QStringLiteral("odběratele \"0\" musíte výslovně uvést"), box), 1, 1);
        dueBy_ = new DateField(box);
        dueBy_->setObjectName(QStringLiteral("dtSplatnost"));
        dueBy_->setDate(DateValue::today());
        grid->addWidget(make_label(box, QStringLiteral("Splatnost nejpozději"), dueBy_), 2, 0);
        grid->addWidget(dueBy_, 2, 1, Qt::AlignLeft);
        address_ = new QLineEdit(box);
        address_->setObjectName(QStringLiteral("edFiltrAdresy"));
        address_->setMaxLength(30);
        fit_edit_to_length(address_);
        grid->addWidget(make_label(box, QStringLiteral("Filtr pro první řádek adresy"), address_), 3, 0);
        grid->addWidget(address_, 3, 1, Qt::AlignLeft);
        grid->addWidget(new QLabel(QStringLiteral("platí pouze pro odběratele 0"), box), 4, 1);
    } else {
        month_ = digits_edit(box, QStringLiteral("edMesic"), 2, QStringLiteral("Podle stavu ke konci účetního období"));
        grid->addWidget(make_label(box, QStringLiteral("Podle stavu ke konci účetního období"), month_), 1, 0);
        grid->addWidget(month_, 1, 1, Qt::AlignLeft);
    }
    return box;
}

QWidget* PartnerLetterWindow::excludedBox() {
    auto* box = new QGroupBox(QStringLiteral("Nezahrnovat účty"), this);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < 3; ++i) {
        excluded_[size_t(2 * i)] = digits_edit(box, QStringLiteral("edSu%1").arg(i + 1), 3, QStringLiteral("SU"));
        excluded_[size_t(2 * i + 1)] = digits_edit(box, QStringLiteral("edAu%1").arg(i + 1), 3, QStringLiteral("AU"));
        grid->addWidget(make_label(box, QStringLiteral("SU"), excluded_[size_t(2 * i)]), i, 0);
        grid->addWidget(excluded_[size_t(2 * i)], i, 1);
        grid->addWidget(make_label(box, QStringLiteral("AU"), excluded_[size_t(2 * i + 1)]), i, 2);
        grid->addWidget(excluded_[size_t(2 * i + 1)], i, 3);
    }
    return box;
}

QString PartnerLetterWindow::caption() const {
    return window_caption(kind_ == LetterKind::Reminder ? QStringLiteral("Upomínky") : QStringLiteral("Odsouhlasení pohledávek"),
                          session_.firmLabel);
}

void PartnerLetterWindow::open() {
    setWindowTitle(caption());
    lines_->loadFor(session_.ledgerFolder);
    from_->setFocus();
    exec();
}

PartnerLetterRequest PartnerLetterWindow::request() const {
    PartnerLetterRequest q;
    q.kind = kind_;
    q.year = session_.year;
    q.partner_from = number_or(from_, 1);
    q.partner_to = number_or(to_, 99999);
    if (month_) q.month = number_or(month_, 12);
    if (dueBy_) q.due_by = dueBy_->date();
    if (address_) q.address_filter = address_->text();
    for (int i = 0; i < 3; ++i)
        q.excluded[size_t(i)] = {number_or(excluded_[size_t(2 * i)], -1), number_or(excluded_[size_t(2 * i + 1)], -1)};
    return q;
}

void PartnerLetterWindow::preview() {
    if (is_blank(place_->text())) {
        inform_user(place_missing_text());
        place_->setFocus();
        return;
    }
    previewButton_->setEnabled(false);
    progress_->start();
    std::optional<std::vector<SaldoRow>> rows;
    std::optional<PreparedBook> book;
    try {
        rows = load_saldo_rows(session_.database(), session_.control, progress_->progress());
        if (rows) book = partner_letters_book(session_.database(), *rows, request(), lines_->lines(), place_->text());
    } catch (...) {
        progress_->finish();
        previewButton_->setEnabled(true);
        throw;
    }
    progress_->finish();
    previewButton_->setEnabled(true);
    if (!rows) return;
    if (book)
        preview_book(this, *book, objectName());
    else if (kind_ == LetterKind::Reminder)
        inform_user(QStringLiteral("V saldokontu nebyla nalezena žádná položka."));
}

void PartnerLetterWindow::done(int result) {
    lines_->save();
    QDialog::done(result);
}

ConfirmationWindow::ConfirmationWindow(LedgerSession& session, QWidget* parent)
    : PartnerLetterWindow(LetterKind::Confirmation, session, parent) {}

ReminderWindow::ReminderWindow(LedgerSession& session, QWidget* parent)
    : PartnerLetterWindow(LetterKind::Reminder, session, parent) {}

} // namespace morvel::ledger
