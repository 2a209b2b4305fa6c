/*
 * Shows one book of received invoices and lets the user filter, add, copy, edit, delete and print
 * its rows. open_book() comes first: it sets the book number that the other actions use and has
 * the book created if needed. After that, changes pass through reload(), which turns the filter
 * controls into a BookFilter, reads the rows again, and returns to a row by its counter. The
 * payments below the grid follow the current row.
 */
#include "invoicing/windows/received/book_window.h"

#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/received/received_record.h"
#include "invoicing/windows/received/book_grid.h"
#include "invoicing/windows/received/received_fields.h"
#include "invoicing/windows/received/received_record_window.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "platform/report/dataset.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/program_frame.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::invoicing {

namespace {

// Each button gets its position in choices as its id, which current_filter() later casts to an
// enum. The list must not be empty, because button 0 is checked without a test.
QButtonGroup* radio_group(QWidget* parent, QGridLayout* grid, int column, const QString& title, const char* name,
                          const QStringList& choices) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto* column_layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < choices.size(); ++i) {
        auto* radio = new QRadioButton(choices[i], box);
        group->addButton(radio, i);
        column_layout->addWidget(radio);
    }
    group->button(0)->setChecked(true);
    grid->addWidget(box, 0, column, 3, 1, Qt::AlignTop);
    return group;
}

} // namespace

BookWindow::BookWindow(InvoicingSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm20"));
    set_help_topic(this, QStringLiteral("fa_kniha_faktur"));
    auto* layout = new QVBoxLayout(this);

    auto* filters = new QWidget(this);
    filters->setObjectName(QStringLiteral("pnFiltr"));
    auto* fgrid = new QGridLayout(filters);
    edPoradi_ = digits_edit(filters, "edPoradi", 6);
    edFaktura_ = digits_edit(filters, "edFaktura", 12);
    edCastka_ = amount_edit(filters, "edCastka", true, 10);
    edDodavatel_ = digits_edit(filters, "edDodavatel", 5);
    add_labelled(fgrid, 0, 0, QStringLiteral("Pořadové číslo"), edPoradi_);
    add_labelled(fgrid, 1, 0, QStringLiteral("Číslo faktury"), edFaktura_);
    add_labelled(fgrid, 2, 0, QStringLiteral("Částka"), edCastka_);
    add_labelled(fgrid, 3, 0, QStringLiteral("Dodavatel"), edDodavatel_);
    // The order of these texts has to follow PostedChoice, as the checked position becomes its
    // value.
    rgZauctovani_ = radio_group(filters, fgrid, 2, QStringLiteral("Zaúčtování"), "rgZauctovani",
                                {QStringLiteral("Všechny"), QStringLiteral("Nezaúčtované"), QStringLiteral("Zaúčtované")});
    // Here the position becomes a PaymentChoice, so "Zaplacené" stands for value 4. Inserting a
    // text in the middle would shift the meaning of those after it.
    rgPlatba_ = radio_group(filters, fgrid, 3, QStringLiteral("Platba"), "rgPlatba",
                            {QStringLiteral("Všechny"), QStringLiteral("Nezaplacené - všechny"),
                             QStringLiteral("Nezaplacené - neblokované"), QStringLiteral("Nezaplacené - blokované"),
                             QStringLiteral("Zaplacené")});
    cbTrideni_ = new QComboBox(filters);
    cbTrideni_->setObjectName(QStringLiteral("cbTrideni"));
    // The position in this list is cast to BookSort, so the names must come in the order of that
    // enum.
    cbTrideni_->addItems(book_sort_names());
    add_labelled(fgrid, 0, 4, QStringLiteral("Třídit podle"), cbTrideni_);
    auto* run_filter = new QPushButton(QStringLiteral("Filtruj"), filters);
    run_filter->setObjectName(QStringLiteral("btFiltruj"));
    auto* all = new QPushButton(QStringLiteral("Vše"), filters);
    all->setObjectName(QStringLiteral("btVse"));
    fgrid->addWidget(run_filter, 1, 5);
    fgrid->addWidget(all, 2, 5);
    fgrid->setColumnStretch(6, 1);
    layout->addWidget(filters);

    // With false, an unpaid row has just its remainder in red, not the whole row.
    grid_ = new BookGrid(QStringLiteral("DBGrid1"), false, this);
    layout->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout;
    lbPocet_ = new QLabel(this);
    lbPocet_->setObjectName(QStringLiteral("lbPocet"));
    bottom->addWidget(lbPocet_);
    auto* payments = new QGroupBox(QStringLiteral("Provedené úhrady"), this);
    payments->setObjectName(QStringLiteral("gbUhrady"));
    auto* prow = new QHBoxLayout(payments);
    // One label for each payment slot; show_payments() writes to them by slot number less one, so
    // payment_slots must not exceed the five labels.
    for (int k = 0; k < 5; ++k) {
        lbPlatby_[k] = new QLabel(payments);
        lbPlatby_[k]->setObjectName(QStringLiteral("lbPlatba%1").arg(k + 1));
        prow->addWidget(lbPlatby_[k]);
    }
    lbZaplaceno_ = new QLabel(payments);
    lbZaplaceno_->setObjectName(QStringLiteral("lbZaplaceno"));
    prow->addWidget(lbZaplaceno_);
    bottom->addWidget(payments, 1);
    layout->addLayout(bottom);

    auto* buttons = new QHBoxLayout;
    // Makes a button of the bottom row and returns it, so that those needed later can be kept.
    // Auto-default is switched off so that Enter pressed in a filter edit does not set off an
    // action such as adding a record.
    const auto button = [&](const char* name, const QString& text, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("btPridat", QStringLiteral("Přidat"), [this] { add(false); });
    button("btKopirovat", QStringLiteral("Kopírovat"), [this] { add(true); });
    btUpravit_ = button("btUpravit", QStringLiteral("Upravit"), [this] { edit(); });
    btSmazat_ = button("btSmazat", QStringLiteral("Smazat"), [this] { remove(); });
    button("btTisk", QStringLiteral("Tisk"), [this] { print(); });
    buttons->addStretch();
    QPushButton* back = button("btZpet", QStringLiteral("Zpět"), [this] { reject(); });
    // Escape works as a shortcut of this button and so takes the same way out as a click.
    back->setShortcut(QKeySequence(Qt::Key_Escape));
    layout->addLayout(buttons);

    connect(run_filter, &QPushButton::clicked, this, &BookWindow::filter);
    // Clearing the edits and checking the first radio buttons starts no reading by itself, so
    // filter() is called once at the end. The chosen sort order is kept.
    connect(all, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {edPoradi_, edFaktura_, edCastka_, edDodavatel_}) e->clear();
        rgZauctovani_->button(0)->setChecked(true);
        rgPlatba_->button(0)->setChecked(true);
        filter();
    });
    // Connected after the combo box was filled, because adding the first item changes the index
    // and would have started filter() before the grid existed.
    connect(cbTrideni_, &QComboBox::currentIndexChanged, this, &BookWindow::filter);
    connect(grid_, &QTableWidget::currentCellChanged, this, &BookWindow::show_payments);
    // The test keeps a double click in step with the edit button.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (btUpravit_->isEnabled()) edit();
    });
    // A decimal comma becomes a point while typing, so "12,5" turns into "12.5". textEdited
    // reports only the user's changes, so the setText() here does not call the handler again.
    connect(edCastka_, &QLineEdit::textEdited, edCastka_, [this](const QString& text) {
        if (text.contains(QLatin1Char(','))) edCastka_->setText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
    });
    // Lets eventFilter() see Enter before the grid does.
    grid_->installEventFilter(this);
    style_form(this);
    resize(1200, 720);
}

// The window is made on first use and then kept for later records; as a child of this window it is
// deleted along with it.
ReceivedRecordWindow* BookWindow::record() {
    if (!record_) {
        record_ = new ReceivedRecordWindow(this);
        record_->setWindowFlag(Qt::Window, true);
    }
    return record_;
}

// The book must exist before it is read, so ensure_book() precedes read_book().
void BookWindow::open_book(int book, const QString& firm_label) {
    book_ = book;
    ensure_book(*session_.db, book);
    for (QLineEdit* e : {edPoradi_, edFaktura_, edCastka_, edDodavatel_}) e->clear();
    setWindowTitle(window_caption(QStringLiteral("Kniha došlých faktur č. %1").arg(book), firm_label));
    // A fresh filter is used instead of current_filter(), so radio buttons and sorting left from
    // an earlier opening do not affect the first list.
    BookFilter all;
    all.sort = BookSort::Order;
    grid_->show_rows(read_book(*session_.db, book_, all, session_.year()));
    lbPocet_->setText(QStringLiteral("Počet záznamů: %1").arg(grid_->rowCount()));
    // The rows are sorted by order number, so the book opens at its end.
    grid_->go_to_last();
    update_actions();
    grid_->setFocus();
}

// The casts hold as long as the button ids and the combo positions match the enums; nothing is
// checked here. The edits are passed on as raw text.
BookFilter BookWindow::current_filter() const {
    BookFilter f;
    f.order = edPoradi_->text();
    f.invoice = edFaktura_->text();
    f.amount = edCastka_->text();
    f.supplier = edDodavatel_->text();
    f.posted = PostedChoice(rgZauctovani_->checkedId());
    f.payment = PaymentChoice(rgPlatba_->checkedId());
    f.sort = BookSort(cbTrideni_->currentIndex());
    return f;
}

// Reads the rows with the filter as it now stands and goes back to the record with this counter,
// or to the first row if the filter hides it.
void BookWindow::reload(qint64 id) {
    grid_->show_rows(read_book(*session_.db, book_, current_filter(), session_.year()));
    lbPocet_->setText(QStringLiteral("Počet záznamů: %1").arg(grid_->rowCount()));
    grid_->go_to(id);
    update_actions();
    // Called directly because the current cell may keep its position while its record changes: if
    // row 3 stays current after an edit, currentCellChanged is not sent and old payments would
    // remain.
    show_payments();
    grid_->setFocus();
}

// The counter is taken before the rows are read again, so the same record stays current if it
// passes the new filter.
void BookWindow::filter() { reload(grid_->current_id()); }

// Enter on a grid row opens the record. Returning true ends the handling of the key, so neither
// the grid nor the dialog acts on it; with an empty grid the key goes on as usual.
bool BookWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && btUpravit_->isEnabled()) {
            edit();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void BookWindow::update_actions() {
    const bool any = grid_->rowCount() > 0;
    btUpravit_->setEnabled(any);
    btSmazat_->setEnabled(any);
}

// Fills the payment labels and their total from the record already held by the grid, without
// reading the database. With no current row the slots show just their numbers and nothing is added
// to the total.
void BookWindow::show_payments() {
    const int row = grid_->currentRow();
    AmountSum paid;
    for (int k = 1; k <= payment_slots; ++k) {
        QString text;
        if (row >= 0 && row < grid_->rows().size()) {
            const store::Record& r = grid_->rows()[row];
            const double amount = r.number(slot_amount_column(k));
            paid.add(amount);
            // A null amount is left blank after the date, so an unused slot does not show a
            // formatted number.
            text = r.text(slot_date_column(k)) + QStringLiteral("  ") + (r.isNull(slot_amount_column(k)) ? QString() : format_grouped(amount));
        }
        // Slots count from 1 and labels from 0, so slot 2 goes to lbPlatby_[1] with the text
        // starting "2. ".
        lbPlatby_[k - 1]->setText(QStringLiteral("%1. %2").arg(k).arg(text));
    }
    lbZaplaceno_->setText(QStringLiteral("Zaplaceno: ") + format_grouped(paid.value()));
}

// Both ways start from the next free order number and year; a copy takes its other texts from the
// current record through copied_record().
void BookWindow::add(bool copy) {
    const qint64 shown = grid_->current_id();
    const OrderNumber next = next_order_number(*session_.db, book_);
    RecordTexts texts;
    texts.order = QString::number(next.order);
    texts.year = QString::number(next.year);
    if (copy) {
        // The source is read again from the database, because the grid may still show a row that
        // another program has deleted.
        const store::Record row = read_book_row(*session_.db, book_, shown);
        if (row.isEmpty()) {
            inform_user(QStringLiteral("Záznam mezitím smazal jiný program."));
            reload(shown);
            return;
        }
        texts = copied_record(row, next);
    }
    // The counter is 0 and the dates are missing, where edit() passes those of an existing row.
    const std::optional<qint64> saved = record()->edit(session_, book_, 0, texts, std::nullopt, std::nullopt, false);
    // After a save the new record becomes current; without one the list returns to the row current
    // before.
    reload(saved.value_or(shown));
}

// Works on a fresh copy of the row, not on the one in the grid, so changes made elsewhere since
// the last reading reach the form. If the row is gone, the user is told and the list is read
// again.
void BookWindow::edit() {
    const qint64 id = grid_->current_id();
    const store::Record row = read_book_row(*session_.db, book_, id);
    if (row.isEmpty()) {
        inform_user(QStringLiteral("Záznam mezitím smazal jiný program."));
        reload(id);
        return;
    }
    record()->edit(session_, book_, id, record_texts(row), row.date("Datum_doruceni"), row.date("Datum_splatnosti"),
                   row.logical("blok"));
    // Done even when nothing was saved, which also brings in changes by other programs.
    reload(id);
}

// The id is tested first, so an empty grid raises no question. After the deletion the counter is
// no longer found and reload() ends on the first row.
void BookWindow::remove() {
    const qint64 id = grid_->current_id();
    if (id == 0 || !ask_yes_no(QStringLiteral("Smazat záznam"), QString())) return;
    delete_book_row(*session_.db, book_, id);
    reload(id);
}

// Prints the rows held by the grid, so the filter and sorting last applied carry over to paper.
void BookWindow::print() {
    QStringList fields;
    // The fields come from the table definition of this book, not from the grid columns, so the
    // report can use fields the grid does not show.
    for (const store::FieldDef& f : ledger::received_invoice_book_def(book_).fields) fields << f.name;
    auto data = std::make_shared<report::MemoryDataset>(fields);
    for (const store::Record& r : grid_->rows()) {
        QVariantList row;
        // Values are added in the order of fields, because the dataset was built with that list
        // and a row carries no names.
        for (const QString& f : fields) row << r.value(f);
        data->add_row(row);
    }
    report::DataSources sources;
    sources.add(QStringLiteral("FakturyPrijate"), data).set(QStringLiteral("kniha"), book_);
    show_template_print(this, QStringLiteral("fap_kniha.fr3"), sources, objectName());
    grid_->setFocus();
}

} // namespace morvel::invoicing
