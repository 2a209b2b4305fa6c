/*
 * Lets the user decide which collected items are paid and how much of each, then carries the
 * choice through to the bank output and the books. The state is the to_pay amount inside items_;
 * the grid, the list of chosen invoices and the sums are redrawn from it. prepare() has to run
 * before the window is used, because it supplies the items and the record that go_on()
 * dereferences. go_on() merges the items into order lines, runs the bank choice and, if that
 * produced something and the user agrees, writes the payments.
 */
#include "invoicing/windows/payments/item_selection_window.h"

#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/payments/payment_order_lines.h"
#include "invoicing/core/payments/payment_write_back.h"
#include "invoicing/windows/payments/bank_choice_window.h"
#include "invoicing/windows/payments/bulk_marking_dialog.h"
#include "invoicing/windows/received/received_fields.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/striped_rows.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace morvel::invoicing {

namespace {

// These headings set the column count and must match cells_of() one for one, in the same order. A
// column added in one place only would shift or lose cells.
const char* const selection_headings[] = {
    "kniha", "poř.č.", "rok", "číslo faktury", "doručena", "splatná", "fakturováno", "zbývá", "k úhradě Kč",
    "za co", "dodav.", "1. řádek adresy", "2. řádek adresy", "3. řádek adresy", "4. řádek adresy",
    "bankovní účet", "kód banky", "variabilní", "konst.", "specifický"};

QString amount_cell(double x) { return format_grouped(x); }
// An amount within 0.001 of zero leaves the cell blank, so 0.0004 shows nothing, while a negative
// amount such as -50 is still shown.
QString to_pay_cell(double x) { return std::abs(x) > 0.001 ? amount_cell(x) : QString(); }

// The position in this list is the column number. show_row() right-aligns columns 6 to 8, the
// three amounts, so inserting a cell before them means moving that range too.
QStringList cells_of(const PaymentItem& i) {
    return {QString::number(i.book), QString::number(i.order), QString::number(i.year),
            format_fixed_comma(0, 0, i.invoice).trimmed(), i.delivered.toText(), i.due.toText(),
            amount_cell(i.invoiced), amount_cell(i.remainder), to_pay_cell(i.to_pay), i.purpose,
            QString::number(i.supplier), i.address[0], i.address[1], i.address[2], i.address[3], i.account,
            QString::number(i.bank_code), i.variable_symbol, QString::number(i.constant_symbol), i.specific_symbol};
}

// The orders the user may view the rows in, each with the row identity last.
bool sorted_before(int by, const PaymentItem& a, const PaymentItem& b) {
    // Book and book row break ties between equal keys, so two invoices with the same due date keep
    // a fixed order however the rows stood before.
    const auto tie = [](const PaymentItem& i) { return std::tuple(i.book, i.book_row); };
    // The numbers are the positions in cbTrideni_, so the texts added there and these cases must
    // change together. Position 0, the running number, has no case of its own and falls to the
    // default.
    switch (by) {
    case 1: return std::tuple(a.invoice, tie(a)) < std::tuple(b.invoice, tie(b));
    case 2: return std::tuple(a.remainder, tie(a)) < std::tuple(b.remainder, tie(b));
    case 3: return std::tuple(a.to_pay, tie(a)) < std::tuple(b.to_pay, tie(b));
    case 4: return std::tuple(a.due.serial(), tie(a)) < std::tuple(b.due.serial(), tie(b));
    case 5: return std::tuple(a.supplier, tie(a)) < std::tuple(b.supplier, tie(b));
    case 6: return std::tuple(a.account, tie(a)) < std::tuple(b.account, tie(b));
    default: return std::tuple(a.book, a.year, a.order, a.book_row) < std::tuple(b.book, b.year, b.order, b.book_row);
    }
}

// Enter in the grid pays the current row, as ">" does.
class SelectionGrid : public QTableWidget {
public:
    SelectionGrid(QWidget* parent, std::function<void()> enter) : QTableWidget(parent), enter_(std::move(enter)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
            enter_();
            // Returning without calling the base class keeps the table from handling Enter as
            // well; the keys not caught here still reach it, so the arrows go on moving the
            // cursor.
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

private:
    std::function<void()> enter_;
};

} // namespace

ItemSelectionWindow::ItemSelectionWindow(InvoicingSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm24"));
    setWindowTitle(window_caption(QStringLiteral("Bankovní příkazy - výběr položek")));
    set_help_topic(this, QStringLiteral("fa_bankovni_prikazy"));
    auto* layout = new QVBoxLayout(this);
    lbPosledni_ = new QLabel(this);
    lbPosledni_->setObjectName(QStringLiteral("lbPosledniPlatba"));
    layout->addWidget(lbPosledni_);

    // The grid knows nothing of the items; it only calls back, so Enter and the ">" button share
    // select_current() with its checks.
    grid_ = new SelectionGrid(this, [this] { select_current(); });
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setProperty("ownEnter", true);
    grid_->setColumnCount(int(std::size(selection_headings)));
    QStringList headings;
    for (const char* h : selection_headings) headings << QString::fromUtf8(h);
    grid_->setHorizontalHeaderLabels(headings);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A view does not take ownership of its delegate, so the grid is made its parent and deletes
    // it.
    grid_->setItemDelegate(new StripedRowDelegate(grid_));
    grid_->verticalHeader()->hide();
    layout->addWidget(grid_, 1);

    auto* controls = new QGridLayout;
    cbTrideni_ = new QComboBox(this);
    cbTrideni_->setObjectName(QStringLiteral("cbTrideni"));
    cbTrideni_->addItems({QStringLiteral("Pořadové číslo"), QStringLiteral("Číslo faktury"), QStringLiteral("Zbývá k úhradě"),
                          QStringLiteral("Budeme hradit"), QStringLiteral("Datum splatnosti"),
                          QStringLiteral("Číslo dodavatele"), QStringLiteral("Bankovní účet")});
    add_labelled(controls, 0, 0, QStringLiteral("Třídění"), cbTrideni_);
    edUhradit_ = amount_edit(this, "edUhraditPouze", false);
    add_labelled(controls, 1, 0, QStringLiteral("Uhradit pouze Kč"), edUhradit_);
    const auto button = [&](const char* name, const QString& text, const QString& tip, int row, int column) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Without this, Enter in the amount entry could click one of the buttons, as QDialog does
        // with auto-default ones.
        b->setAutoDefault(false);
        b->setToolTip(tip);
        controls->addWidget(b, row, column);
        return b;
    };
    QPushButton* one = button("btPresunout", QStringLiteral(">"), QStringLiteral("Přesunout vybranou (Enter v seznamu)"), 0, 2);
    QPushButton* none_one = button("btZrusitVybranou", QStringLiteral("<"), QStringLiteral("Zrušit vybranou"), 0, 3);
    QPushButton* all = button("btPresunoutVse", QStringLiteral(">>>"), QStringLiteral("Přesunout všechny"), 1, 2);
    QPushButton* none = button("btZrusitVse", QStringLiteral("<<<"), QStringLiteral("Zrušit všechny"), 1, 3);
    QPushButton* bulk = button("btHromadny", QStringLiteral("Hromadný výběr..."), QString(), 0, 4);
    QPushButton* go = button("btPokracuj", QStringLiteral("Pokračuj..."), QString(), 0, 5);
    QPushButton* back = button("btZpet", QStringLiteral("Zpět"), QString(), 1, 5);
    controls->setColumnStretch(6, 1);
    layout->addLayout(controls);

    chosen_ = new QListWidget(this);
    chosen_->setObjectName(QStringLiteral("lbVybrane"));
    // The lines in this list are aligned by padding with spaces, which only works in a font of
    // fixed width.
    chosen_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    chosen_->setMaximumHeight(140);
    layout->addWidget(new QLabel(QStringLiteral("Vybrané faktury k úhradě:"), this));
    layout->addWidget(chosen_);
    auto* sums = new QHBoxLayout;
    lbPolozek_ = new QLabel(this);
    lbPolozek_->setObjectName(QStringLiteral("lbPolozek"));
    lbSuma_ = new QLabel(this);
    lbSuma_->setObjectName(QStringLiteral("lbSuma"));
    sums->addWidget(lbPolozek_);
    sums->addStretch(1);
    sums->addWidget(lbSuma_);
    layout->addLayout(sums);

    connect(one, &QPushButton::clicked, this, &ItemSelectionWindow::select_current);
    connect(none_one, &QPushButton::clicked, this, &ItemSelectionWindow::deselect_current);
    connect(all, &QPushButton::clicked, this, &ItemSelectionWindow::select_all);
    connect(none, &QPushButton::clicked, this, &ItemSelectionWindow::deselect_all);
    connect(go, &QPushButton::clicked, this, &ItemSelectionWindow::go_on);
    connect(bulk, &QPushButton::clicked, this, &ItemSelectionWindow::mark_in_bulk);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    // Sorting moves the items themselves, so the grid has to be refilled at once or its rows would
    // no longer match items_. The cursor keeps its row number, not its item.
    connect(cbTrideni_, &QComboBox::currentIndexChanged, this, [this] {
        sort_items();
        fill_grid();
        grid_->setFocus();
    });
    style_form(this);
    resize(1240, 760);
}

void ItemSelectionWindow::prepare(Collection collection, int repeated_date, BookOrderRecord& record) {
    // Only the address is kept, so the caller's record has to outlive the use of this window up to
    // go_on().
    record_ = &record;
    items_ = std::move(collection.items);
    repeated_date_ = repeated_date;
    lbPosledni_->setText(collection.last_payment.count == 0
                             ? QString()
                             : QStringLiteral("Poslední platba: ") + collection.last_payment.label());
    edUhradit_->clear();
    {
        // The signal is blocked because the sort and fill follow below in any case. They cannot be
        // left to the signal, which is not sent when the index already was 0.
        const QSignalBlocker quiet(cbTrideni_);
        cbTrideni_->setCurrentIndex(0);
    }
    sort_items();
    fill_grid();
    // fill_grid() keeps the earlier row number, so a window used a second time would otherwise
    // open where the last use ended.
    grid_->setCurrentCell(0, 0);
    grid_->setFocus();
}

// Reorders items_ itself and not a view of it. The other methods rely on this: grid row n is
// items_[n].
void ItemSelectionWindow::sort_items() {
    const int by = cbTrideni_->currentIndex();
    std::stable_sort(items_.begin(), items_.end(),
                     [by](const PaymentItem& a, const PaymentItem& b) { return sorted_before(by, a, b); });
}

void ItemSelectionWindow::fill_grid() {
    // The row number is taken before the row count changes and then limited to the new list: with
    // row 7 current and 5 items left, min(7, 4) puts the cursor on row 4. No current row, -1,
    // becomes row 0.
    const int current = std::max(0, grid_->currentRow());
    grid_->setRowCount(int(items_.size()));
    for (int row = 0; row < items_.size(); ++row) show_row(row);
    grid_->resizeColumnsToContents();
    if (!items_.isEmpty()) grid_->setCurrentCell(std::min(current, int(items_.size()) - 1), 0);
    recount();
}

// Replaces the cells of one row, which must be a valid index into items_ and an existing grid row.
// setItem() takes over each new cell and deletes the one it replaces.
void ItemSelectionWindow::show_row(int row) {
    const PaymentItem& item = items_[row];
    const QStringList cells = cells_of(item);
    for (int column = 0; column < cells.size(); ++column) {
        auto* cell = new QTableWidgetItem(cells[column]);
        if (column >= 6 && column <= 8) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (item.selected()) cell->setForeground(Qt::red);
        grid_->setItem(row, column, cell);
    }
}

// Rebuilds the list and sums from scratch, so they cannot drift from the items. It has to follow
// each change of to_pay, because go_on() judges by the count of this list whether anything was
// chosen.
void ItemSelectionWindow::recount() {
    chosen_->clear();
    double sum = 0;
    for (const PaymentItem& item : items_) {
        if (!item.selected()) continue;
        chosen_->addItem(format_fixed_comma(12, 0, item.invoice) + format_grouped(item.to_pay).rightJustified(15));
        sum += item.to_pay;
    }
    const bool any = chosen_->count() > 0;
    lbPolozek_->setText(any ? QStringLiteral("Položek: %1").arg(chosen_->count()) : QString());
    lbSuma_->setText(any ? format_grouped(sum) + QStringLiteral(" Kč") : QString());
}

void ItemSelectionWindow::select_current() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= items_.size()) return;
    PaymentItem& item = items_[row];
    // An empty entry pays the whole remainder. With a remainder of 1000, typing 400 pays 400, and
    // typing 1200 is refused with the item unchanged and the text left for correction. The 0.001
    // margin absorbs rounding in the doubles, so the exact remainder is accepted.
    double amount = item.remainder;
    if (!edUhradit_->text().trimmed().isEmpty()) {
        amount = parse_amount(edUhradit_->text());
        if (amount > item.remainder + 0.001) {
            inform_user(QStringLiteral("Chybné zadání: u faktury zbývá uhradit jen %1 Kč.")
                            .arg(format_grouped(item.remainder)));
            return;
        }
        // The typed amount is meant for one invoice; left in place, it would also be applied to
        // the next row.
        edUhradit_->clear();
    }
    // The amount replaces an earlier one and is not added to it, so choosing a row twice does not
    // pay it twice.
    item.to_pay = amount;
    show_row(row);
    recount();
    // Stepping down lets repeated Enter pay row after row; on the last row the cursor stays.
    if (row + 1 < items_.size()) grid_->setCurrentCell(row + 1, grid_->currentColumn());
    grid_->setFocus();
}

void ItemSelectionWindow::deselect_current() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= items_.size()) return;
    items_[row].to_pay = 0;
    show_row(row);
    recount();
    grid_->setFocus();
}

void ItemSelectionWindow::select_all() {
    // Sets full remainders, so partial amounts entered earlier are overwritten, and the
    // single-payment entry is not consulted.
    for (PaymentItem& item : items_) item.to_pay = item.remainder;
    fill_grid();
}

void ItemSelectionWindow::deselect_all() {
    for (PaymentItem& item : items_) item.to_pay = 0;
    fill_grid();
}

void ItemSelectionWindow::mark_in_bulk() {
    // Created at the first use and kept as a child of this window, so the limits typed last time
    // are still there.
    if (!marking_) marking_ = new BulkMarkingDialog(this);
    // The entry is looked up by object name, so the name has to stay the same as in
    // BulkMarkingDialog; findChild() gives null when nothing matches.
    marking_->findChild<QLineEdit*>(QStringLiteral("edPorOd"))->setFocus();
    if (marking_->exec() == QDialog::Accepted) {
        mark_items(items_, marking_->limits(), session_.year());
        // Any row may have been marked, so the whole grid is redrawn; a cancelled dialog leaves
        // the items as they were.
        fill_grid();
    }
    grid_->setFocus();
}

// The back button is connected to QDialog::reject, which is virtual, so it asks the same question
// as Esc. accept() at the end of go_on() does not pass through here.
void ItemSelectionWindow::reject() {
    const bool chosen = std::any_of(items_.begin(), items_.end(), [](const PaymentItem& i) { return i.selected(); });
    if (chosen && !ask_yes_no(QStringLiteral("Vybrané položky nebyly zaplaceny. Zavřít okno a výběr zahodit?"), windowTitle()))
        return;
    QDialog::reject();
}

void ItemSelectionWindow::go_on() {
    if (chosen_->count() == 0) {
        inform_user(QStringLiteral("Nevybrali jste žádnou fakturu k úhradě - nelze pokračovat."));
        grid_->setFocus();
        return;
    }
    if (!bank_choice_) {
        bank_choice_ = new BankChoiceWindow(session_, this);
        bank_choice_->setWindowFlag(Qt::Window, true);
    }
    bank_choice_->prepare(merge_order_lines(items_), *record_);
    bank_choice_->exec();
    // The date decides whether payments may be written, not the result of exec(): it is empty
    // unless an order was printed or a file written.
    const QString date = bank_choice_->write_back_date();
    if (!date.isEmpty() &&
        ask_yes_no(QStringLiteral("Mají se vybrané položky v KNIZE zablokovat,\naby nebyly v nabídce příštího zpracování?\n"),
                   windowTitle())) {
        try {
            // write_payments() reports faults as a list, shown one by one, while an exception ends
            // the writing with a single message. Catching it here keeps it from escaping through
            // the Qt event loop.
            for (const QString& fault : write_payments(*session_.db, items_, date, repeated_date_)) warn_user(fault);
        } catch (const std::exception& error) {
            warn_user(QString::fromUtf8(error.what()));
        }
    }
    accept();
}

} // namespace morvel::invoicing
