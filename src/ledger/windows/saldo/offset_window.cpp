#include "ledger/windows/saldo/offset_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/saldo/offsets/offset_posting.h"
#include "ledger/core/saldo/partner_addresses.h"
#include "ledger/windows/costs/cost_window_parts.h"
#include "ledger/windows/saldo/offset_amount_window.h"
#include "ledger/windows/saldo/offset_letter_window.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/stoppable_progress.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QFont fixed_font() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

void fill(QListWidget* list, const std::vector<OffsetItem>& items) {
    list->clear();
    for (const OffsetItem& item : items) list->addItem(item.line());
}

AddressLines unknown_address() {
    return {QString(), QStringLiteral("NEZNÁMÁ  ADRESA"), QString(), QString()};
}

} // namespace

OffsetWindow::OffsetWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm86"));
    auto* layout = new QVBoxLayout(this);

    auto* posting = new QHBoxLayout;
    month_ = digits_edit(this, QStringLiteral("edMesic"), 2, QStringLiteral("Měsíc zúčtování"));
    document_ = digits_edit(this, QStringLiteral("edDoklad"), 8, QStringLiteral("Číslo účetního dokladu"));
    date_ = new DateField(this);
    date_->setObjectName(QStringLiteral("dtZuctovani"));
    date_->setDate(DateValue::today());
    posting->addWidget(make_label(this, QStringLiteral("Měsíc zúčtování"), month_));
    posting->addWidget(month_);
    posting->addWidget(make_label(this, QStringLiteral("Číslo účetního dokladu"), document_));
    posting->addWidget(document_);
    posting->addWidget(make_label(this, QStringLiteral("Datum zúčtování"), date_));
    posting->addWidget(date_);
    posting->addStretch();
    layout->addLayout(posting);

    auto* sidesRow = new QHBoxLayout;
    sidesRow->addWidget(sideBox(0));
    sidesRow->addWidget(sideBox(1));
    layout->addLayout(sidesRow);

    progress_ = new StoppableProgress(this);
    connect(progress_->stopButton(), &QPushButton::clicked, this, [this] { progress_->requestStop(); });
    layout->addWidget(progress_);

    auto* buttons = new QHBoxLayout;
    work_ = make_button(this, QStringLiteral("btPracuj"), QStringLiteral("Pracuj"));
    connect(work_, &QPushButton::clicked, this, &OffsetWindow::load);
    post_ = make_button(this, QStringLiteral("btUctovat"), QStringLiteral("Účtovat zápočet"));
    connect(post_, &QPushButton::clicked, this, &OffsetWindow::post);
    letter_ = make_button(this, QStringLiteral("btDopis"), QStringLiteral("Dopis"));
    connect(letter_, &QPushButton::clicked, this, &OffsetWindow::letter);
    back_ = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(back_, &QPushButton::clicked, this, &OffsetWindow::reject);
    for (QPushButton* b : {work_, post_, letter_}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(back_);
    layout->addLayout(buttons);

    connect(customer_, &QLineEdit::textChanged, this, [this](const QString& text) {
        supplier_->setText(text);
        showAddress(0, text);
        refreshButtons();
    });
    connect(supplier_, &QLineEdit::textChanged, this, [this](const QString& text) {
        showAddress(1, text);
        refreshButtons();
    });
    setLoaded(false);
    style_form(this);
}

QWidget* OffsetWindow::sideBox(int side) {
    Side& s = sides_[size_t(side)];
    const bool left = side == 0;
    auto* box = new QGroupBox(left ? QStringLiteral("Pohledávky") : QStringLiteral("Závazky"), this);
    auto* grid = new QGridLayout(box);
    QLineEdit*& number = left ? customer_ : supplier_;
    number = digits_edit(box, left ? QStringLiteral("edOdberatel") : QStringLiteral("edDodavatel"), 5,
                         left ? QStringLiteral("Máme dostat od odběratele číslo") : QStringLiteral("Máme platit dodavateli číslo"));
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(make_label(box, left ? QStringLiteral("Máme dostat od odběratele číslo")
                                             : QStringLiteral("Máme platit dodavateli číslo"),
                                   number));
    numberRow->addWidget(number);
    numberRow->addStretch();
    grid->addLayout(numberRow, 0, 0, 1, 3);
    s.address = new QLabel(box);
    s.address->setObjectName(left ? QStringLiteral("lbAdresaOdberatele") : QStringLiteral("lbAdresaDodavatele"));
    s.address->setMinimumHeight(s.address->fontMetrics().lineSpacing() * 4);
    grid->addWidget(s.address, 1, 0, 1, 3);

    const QString heading = (left ? QStringLiteral("odběr.") : QStringLiteral("dodav.")) +
                            QStringLiteral("    číslo FA  SU/AU-st           Kč");
    const auto list = [&](const QString& name, const QString& caption, int row) {
        auto* caption_label = new QLabel(caption, box);
        auto* head = new QLabel(heading, box);
        head->setFont(fixed_font());
        auto* widget = new QListWidget(box);
        widget->setObjectName(name);
        widget->setAccessibleName(caption);
        widget->setFont(fixed_font());
        widget->setMinimumWidth(widget->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 46 + 24);
        widget->setMinimumHeight(widget->fontMetrics().lineSpacing() * 6);
        caption_label->setBuddy(widget);
        grid->addWidget(caption_label, row, 0, 1, 3);
        grid->addWidget(head, row + 1, 0, 1, 3);
        grid->addWidget(widget, row + 2, 0, 1, 3);
        return widget;
    };
    const QString suffix = left ? QStringLiteral("Pohledavky") : QStringLiteral("Zavazky");
    s.openList = list(QStringLiteral("lbNevyrovnane") + suffix, QStringLiteral("Nevyrovnané faktury"), 2);
    auto* choose = make_button(box, QStringLiteral("btVybrat") + suffix, QStringLiteral("Vybrat"));
    auto* unchoose = make_button(box, QStringLiteral("btZrusitVyber") + suffix, QStringLiteral("Zrušit výběr"));
    connect(choose, &QPushButton::clicked, this, [this, side] { this->choose(side); });
    connect(unchoose, &QPushButton::clicked, this, [this, side] { this->unchoose(side); });
    grid->addWidget(choose, 5, 0);
    grid->addWidget(unchoose, 5, 1);
    s.chosenList = list(QStringLiteral("lbVybrane") + suffix, QStringLiteral("Faktury vybrané pro zápočet"), 6);
    s.change = make_button(box, QStringLiteral("btZmenitKoruny") + suffix, QStringLiteral("Změnit koruny"));
    connect(s.change, &QPushButton::clicked, this, [this, side] { changeAmount(side); });
    s.total = new QLabel(box);
    s.total->setObjectName(QStringLiteral("lbCelkem") + suffix);
    s.total->setFont(fixed_font());
    s.count = new QLabel(box);
    s.count->setObjectName(QStringLiteral("lbPocet") + suffix);
    grid->addWidget(s.change, 9, 0);
    grid->addWidget(s.total, 9, 1);
    grid->addWidget(s.count, 9, 2);
    return box;
}

void OffsetWindow::showAddress(int side, const QString& number) {
    Side& s = sides_[size_t(side)];
    if (is_blank(number)) {
        s.lines = {};
    } else {
        const PartnerAddresses addresses(session_.database());
        const PartnerAddress* found = addresses.find(number.trimmed().toInt());
        s.lines = found ? letter_address(found) : unknown_address();
    }
    s.address->setText(QStringList(s.lines.begin(), s.lines.end()).join(QLatin1Char('\n')));
}

double OffsetWindow::total(int side) const {
    return offset_total(sides_[size_t(side)].chosen);
}

void OffsetWindow::refreshSide(int side) {
    Side& s = sides_[size_t(side)];
    fill(s.openList, s.open);
    fill(s.chosenList, s.chosen);
    s.total->setText(offset_total_text(total(side)));
    s.count->setText(offset_count_text(int(s.chosen.size())));
    refreshButtons();
}

void OffsetWindow::refreshButtons() {
    const auto given = [](const QLineEdit* e) { return is_not_blank(e->text()) && e->text().trimmed().toInt() != 0; };
    work_->setEnabled(given(customer_) && given(supplier_) && !progress_->running());
    letter_->setEnabled(!sides_[0].chosen.empty() && !sides_[1].chosen.empty());
    post_->setEnabled(offset_can_post(total(0), total(1)));
}

void OffsetWindow::setLoaded(bool loaded) {
    work_->setVisible(!loaded);
    for (QPushButton* b : {post_, letter_, sides_[0].change, sides_[1].change}) b->setVisible(loaded);
    refreshButtons();
}

void OffsetWindow::clearLists() {
    for (int side = 0; side < 2; ++side) {
        sides_[size_t(side)].open.clear();
        sides_[size_t(side)].chosen.clear();
        refreshSide(side);
    }
}

void OffsetWindow::open() {
    setWindowTitle(window_caption(QStringLiteral("Zápočty"), session_.firmLabel));
    customer_->setFocus();
    exec();
}

void OffsetWindow::showEvent(QShowEvent* event) {
    clearLists();
    setLoaded(false);
    QDialog::showEvent(event);
}

void OffsetWindow::load() {
    clearLists();
    work_->setEnabled(false);
    back_->setEnabled(false);
    progress_->start();
    std::optional<OffsetItems> items;
    try {
        items = load_offset_items(session_.database(), session_.control, customer_->text().toInt(),
                                  supplier_->text().toInt(), progress_->progress());
    } catch (...) {
        progress_->finish();
        back_->setEnabled(true);
        refreshButtons();
        throw;
    }
    progress_->finish();
    back_->setEnabled(true);
    if (!items) return refreshButtons();
    sides_[0].open = items->receivables;
    sides_[1].open = items->payables;
    refreshSide(0);
    refreshSide(1);
    setLoaded(true);
}

void OffsetWindow::choose(int side) {
    Side& s = sides_[size_t(side)];
    const int row = s.openList->currentRow();
    if (row < 0 || row >= int(s.open.size())) return;
    s.chosen.push_back(s.open[size_t(row)]);
    s.open.erase(s.open.begin() + row);
    refreshSide(side);
}

void OffsetWindow::unchoose(int side) {
    Side& s = sides_[size_t(side)];
    const int row = s.chosenList->currentRow();
    if (row < 0 || row >= int(s.chosen.size())) return;
    s.open.push_back(s.chosen[size_t(row)]);
    s.chosen.erase(s.chosen.begin() + row);
    refreshSide(side);
}

void OffsetWindow::changeAmount(int side) {
    Side& s = sides_[size_t(side)];
    const int row = s.chosenList->currentRow();
    if (row < 0 || row >= int(s.chosen.size())) return;
    OffsetAmountWindow amount(session_.firmLabel, this);
    OffsetItem& item = s.chosen[size_t(row)];
    item.amount = amount.ask(item.amount, total(1 - side) - total(side));
    refreshSide(side);
    s.chosenList->setCurrentRow(row);
}

void OffsetWindow::post() {
    OffsetRequest q;
    q.month = month_->text();
    q.document = document_->text();
    q.date = date_->date();
    q.year = session_.year;
    q.receivables = sides_[0].chosen;
    q.payables = sides_[1].chosen;
    q.customer_address = sides_[0].lines;
    q.supplier_address = sides_[1].lines;
    const OffsetOutcome out = post_offset(session_.database(), session_.control, q);
    if (!out.posting.posted()) {
        warn_user(out.message());
        if (out.field == OffsetOutcome::Field::Month) month_->setFocus();
        if (out.field == OffsetOutcome::Field::Document) document_->setFocus();
        return;
    }
    setLoaded(false);
    inform_user(offset_posted_text());
    accept();
}

void OffsetWindow::letter() {
    if (customer_->text().toInt() != supplier_->text().toInt())
        return inform_user(QStringLiteral("Dopis nelze sestavit, protože odběratel není shodný s dodavatelem."));
    kept_window<OffsetLetterWindow>(this, session_).open(sides_[0].chosen, sides_[1].chosen, sides_[0].lines);
}

void OffsetWindow::reject() {
    if (progress_->running()) return progress_->requestStop();
    setLoaded(false);
    QDialog::reject();
}

void open_offsets(QWidget* owner, LedgerSession& session) {
    kept_window<OffsetWindow>(owner, session).open();
}

} // namespace morvel::ledger
