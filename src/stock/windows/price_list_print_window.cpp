/*
 * Collects the selection for a price list print and runs it in one of three forms, for the current
 * or a reconstructed state. The fields stay plain text until request() copies them into one
 * PriceListRequest, which run() hands to the functions that check it, read the rows and build the
 * lines. During a run set_running() locks the buttons and drives the progress bar, and each way
 * out after its start has to switch it off again. The reconstruction buttons also depend on the
 * month and day fields, so their state is set in a single method, offer_reconstruction().
 */
#include "stock/windows/price_list_print_window.h"

#include "stock/core/firm/stock_firm_opening.h"

#include "ledger/core/firm/firm_setup.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/stoppable_progress.h"
#include "stock/core/prints/stock_accounts.h"
#include "stock/windows/plain_button.h"
#include "stock/windows/print_fields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::stock {

namespace {

// Positions in fields_, whose twelve places match these twelve names. Each To must directly follow
// its From, because the constructor stores a pair at first and first + 1.
enum Bound { StoreFrom, StoreTo, GroupFrom, GroupTo, QuantityFrom, QuantityTo, PriceFrom, PriceTo, TotalFrom, TotalTo,
             Nomenclature, Name };

} // namespace

PriceListPrintWindow::PriceListPrintWindow(StockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm14"));
    set_help_topic(this, QStringLiteral("za_tisk_ceniku"));
    auto* layout = new QVBoxLayout(this);

    auto* limits = new QGroupBox(QStringLiteral("Omezení"), this);
    auto* grid = new QGridLayout(limits);
    // Adds one row with two bounds and files both under neighbouring positions: PriceFrom is 6, so
    // the price row fills fields_[6] and fields_[7].
    const auto range = [&](int row, const char* caption, const char* from, const char* to, Bound first) {
        const RangeRow r = add_range_row(grid, row, QString::fromUtf8(caption), QLatin1String(from), QLatin1String(to));
        fields_[first] = r.from;
        fields_[first + 1] = r.to;
    };
    range(0, "1. Sklad", "Edit1", "Edit2", StoreFrom);
    range(1, "2. Materiálová skupina", "Edit3", "Edit4", GroupFrom);
    fields_[Nomenclature] = add_range_row(grid, 2, QStringLiteral("3. Nomenklatura"), QStringLiteral("Edit5")).from;
    fields_[Name] = add_range_row(grid, 3, QStringLiteral("4. Název"), QStringLiteral("Edit7")).from;
    range(4, "5. Množství", "Edit9", "Edit10", QuantityFrom);
    range(5, "6. Cena skladová", "Edit11", "Edit12", PriceFrom);
    range(6, "7. Celkem Kč", "Edit13", "Edit14", TotalFrom);
    // The filters differ by what a value can be: stores, groups and prices take no minus sign,
    // while quantities and totals accept one in first place.
    for (Bound b : {StoreFrom, StoreTo, GroupFrom, GroupTo}) attach_integer_filter(fields_[b], minus_never, 2);
    attach_length_filter(fields_[Nomenclature], 15);
    attach_length_filter(fields_[Name], 30);
    for (Bound b : {QuantityFrom, QuantityTo}) attach_decimal_filter(fields_[b], minus_first_only, 15, 3);
    for (Bound b : {PriceFrom, PriceTo}) attach_decimal_filter(fields_[b], minus_never, 15, 2);
    for (Bound b : {TotalFrom, TotalTo}) attach_decimal_filter(fields_[b], minus_first_only, 15, 2);
    const char* zero_texts[] = {"všechny položky", "jen nenulové stavy", "jen nulové stavy"};
    auto* zeroRow = new QHBoxLayout;
    // The position is the meaning: request() reads button 1 as non-zero states only and button 2
    // as zero states only, with button 0 as the remaining case. Sharing one parent makes the three
    // exclude each other.
    for (int i = 0; i < 3; ++i) {
        zero_[i] = new QRadioButton(QString::fromUtf8(zero_texts[i]), limits);
        zero_[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        zeroRow->addWidget(zero_[i]);
    }
    zero_[0]->setChecked(true);
    grid->addLayout(zeroRow, 7, 0, 1, 4);
    layout->addWidget(limits);

    auto* order = new QGroupBox(QStringLiteral("Třídění a součty"), this);
    auto* orderGrid = new QGridLayout(order);
    add_position_fields(orderGrid, 0, QStringLiteral("Kterým řádkem třídit"), QStringLiteral("- od nejvyššího hlediska"),
                        {QStringLiteral("Edit21"), QStringLiteral("Edit22"), QStringLiteral("Edit23")}, sort_);
    add_position_fields(orderGrid, 1, QStringLiteral("Po kterém řádku dělat součty"), QStringLiteral("- od nejnižšího hlediska"),
                        {QStringLiteral("Edit24"), QStringLiteral("Edit25"), QStringLiteral("Edit26")}, sums_);
    // Sorting starts with the row captioned 1, the store; the other sort and sum fields start
    // empty.
    sort_[0]->setText(QStringLiteral("1"));
    layout->addWidget(order);

    auto* more = new QGroupBox(QStringLiteral("Další údaje"), this);
    auto* moreGrid = new QGridLayout(more);
    month_ = add_range_row(moreGrid, 0, QStringLiteral("Rekonstrukce ke konci účetního období"), QStringLiteral("Edit27")).from;
    attach_integer_filter(month_, minus_never, 2);
    day_ = new DateField(more);
    day_->setObjectName(QStringLiteral("scKeDni"));
    day_->setEmptyAllowed(true);
    auto* dayLabel = new QLabel(QStringLiteral("nebo ke dni"), more);
    dayLabel->setBuddy(day_);
    moreGrid->addWidget(dayLabel, 1, 0);
    moreGrid->addWidget(day_, 1, 1, 1, 3);
    title_ = add_range_row(moreGrid, 2, QStringLiteral("Nadpis sestavy"), QStringLiteral("Edit15")).from;
    layout->addWidget(more);

    auto* runs = new QGroupBox(QStringLiteral("Tisk"), this);
    auto* runGrid = new QGridLayout(runs);
    const char* names[] = {"Button2", "Button3", "Button8", "Button6", "Button7", "Button9"};
    const char* captions[] = {"Položkový", "Sumarizovaný", "Účetní"};
    runGrid->addWidget(new QLabel(QStringLiteral("Aktuální stav"), runs), 0, 0);
    runGrid->addWidget(new QLabel(QStringLiteral("Rekonstruovaný stav"), runs), 1, 0);
    // One index gives name, caption, place and action. For i = 4 that is Button7, captioned as the
    // summary, in the second row, starting Form::Summary with reconstruction. The order of the
    // Form values must therefore match the captions.
    for (int i = 0; i < 6; ++i) {
        buttons_[i] = plain_button(runs, QLatin1String(names[i]), QString::fromUtf8(captions[i % 3]));
        runGrid->addWidget(buttons_[i], i / 3, 1 + i % 3);
        const Form form = Form(i % 3);
        const bool reconstructed = i >= 3;
        connect(buttons_[i], &QPushButton::clicked, this, [this, form, reconstructed] { run(form, reconstructed); });
    }
    layout->addWidget(runs);
    progress_ = new StoppableProgress(this);
    progress_->stopButton()->setObjectName(QStringLiteral("Button4"));
    layout->addWidget(progress_);
    auto* bottom = new QHBoxLayout;
    defaults_ = plain_button(this, QStringLiteral("Button5"), QStringLiteral("Výchozí hodnoty"));
    auto* back = plain_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    bottom->addWidget(defaults_);
    bottom->addStretch();
    bottom->addWidget(back);
    layout->addLayout(bottom);

    connect(defaults_, &QPushButton::clicked, this, [this] { clear_selection(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(month_, &QLineEdit::textChanged, this, [this] { offer_reconstruction(); });
    connect(day_, &QLineEdit::textChanged, this, [this] { offer_reconstruction(); });
    // Nothing has been typed yet, so no signal has set the lower three buttons; this call gives
    // them their first state.
    offer_reconstruction();
}

// The title is set at each opening because the session's caption may differ by then. The fields
// are left alone, so the previous selection is offered again.
void PriceListPrintWindow::open_print() {
    setWindowTitle(session_.caption(QStringLiteral("Tisk ceníku")));
    progress_->finish();
    style_form(this);
    fields_[StoreFrom]->setFocus();
    exec();
}

QPushButton* PriceListPrintWindow::button(Form form, bool reconstructed) const {
    // The reverse of the layout in the constructor: Summary is 1, and with reconstruction it
    // becomes buttons_[4].
    return buttons_[int(form) + (reconstructed ? 3 : 0)];
}

// Copies the texts without converting or checking them. Only the heading is trimmed, so that one
// made of spaces counts as empty and run() falls back to its own.
PriceListRequest PriceListPrintWindow::request() const {
    PriceListRequest r;
    r.storeFrom = fields_[StoreFrom]->text();
    r.storeTo = fields_[StoreTo]->text();
    r.groupFrom = fields_[GroupFrom]->text();
    r.groupTo = fields_[GroupTo]->text();
    r.nomenclature = fields_[Nomenclature]->text();
    r.name = fields_[Name]->text();
    r.quantityFrom = fields_[QuantityFrom]->text();
    r.quantityTo = fields_[QuantityTo]->text();
    r.priceFrom = fields_[PriceFrom]->text();
    r.priceTo = fields_[PriceTo]->text();
    r.totalFrom = fields_[TotalFrom]->text();
    r.totalTo = fields_[TotalTo]->text();
    r.zero = zero_[1]->isChecked() ? ZeroStates::NonZeroOnly : zero_[2]->isChecked() ? ZeroStates::ZeroOnly : ZeroStates::All;
    for (int i = 0; i < 3; ++i) {
        r.order.sort[size_t(i)] = sort_[i]->text();
        r.order.sums[size_t(i)] = sums_[i]->text();
    }
    r.title = title_->text().trimmed();
    r.month = month_->text();
    r.day = day_->text();
    return r;
}

void PriceListPrintWindow::offer_reconstruction() {
    const bool offered = reconstruction_offered(month_->text(), day_->text());
    // The running test matters because a change of month or day calls this too and would otherwise
    // enable the buttons in the middle of a run.
    for (int i = 3; i < 6; ++i) buttons_[i]->setEnabled(offered && !progress_->running());
}

void PriceListPrintWindow::set_running(bool running) {
    for (int i = 0; i < 3; ++i) buttons_[i]->setEnabled(!running);
    defaults_->setEnabled(!running);
    // The progress bar has to change state before offer_reconstruction() is called, since that
    // method asks it whether a run is going on.
    if (running) progress_->start();
    else progress_->finish();
    offer_reconstruction();
}

// Resets the twelve bounds and the choice of zero states. Sorting, sums, month, day and heading
// keep what was typed.
void PriceListPrintWindow::clear_selection() {
    for (QLineEdit* f : fields_) f->clear();
    zero_[0]->setChecked(true);
}

bool PriceListPrintWindow::run(Form form, bool reconstructed) {
    // Taken once and used to the end, so fields changed later have no effect on this run.
    const PriceListRequest r = request();
    // The accounting form skips this check because its values are read without the bounds and the
    // sorting. For the other two a refusal ends the run before anything is locked, with the cursor
    // in the first sort field.
    if (form != Form::Accounting) {
        if (const QString refusal = price_list_refusal(r, form == Form::Itemised); !refusal.isEmpty()) {
            inform_user(refusal);
            sort_[0]->setFocus();
            return false;
        }
    }
    try {
        // The current state is simply a run with a default cutoff, so both rows of buttons share
        // the same path from here on.
        const StateCutoff cutoff = reconstructed ? reconstruction_cutoff(r) : StateCutoff();
        set_running(true);
        store::Database& db = session_.database();
        const LaterMovements later = LaterMovements::read(db, cutoff);
        // The summary is built without accounts, so they are not read for it.
        const StockAccounts accounts = form == Form::Summary ? StockAccounts() : StockAccounts::read(db);
        std::optional<PrintLines> lines;
        report::Report report;
        QString title;
        if (form == Form::Accounting) {
            // The request is not passed on here: of the selection only the month or day has an
            // effect on the values, through the later movements.
            if (const auto values = price_list_account_values(db, accounts, later, progress_->progress()))
                lines = accounting_price_list_lines(*values);
            report = accounting_price_list_report();
            // An empty result means that the run was stopped; lines then stays empty and the
            // method returns false below.
            title = QStringLiteral("ÚČETNÍ  STAV  CENÍKU");
        } else if (const auto rows = price_list_rows(db, r, later, progress_->progress())) {
            const bool itemised = form == Form::Itemised;
            lines = itemised ? itemised_price_list_lines(*rows, r, accounts) : summary_price_list_lines(*rows, r);
            report = itemised ? itemised_price_list_report() : summary_price_list_report(r);
            title = itemised ? QStringLiteral("AKTUÁLNÍ  TISK  CENÍKU  POLOŽKOVÝ") : QStringLiteral("AKTUÁLNÍ  TISK  CENÍKU  SUMÁRNÍ");
        }
        // Unlocks before the test for a stopped run, so that both outcomes leave the window
        // usable, and before the print is shown.
        set_running(false);
        if (!lines) return false;
        QVariantHash texts = price_list_texts(r, session_.year, reconstructed);
        // A heading typed by the user wins over the standard one of the chosen form.
        texts.insert(QStringLiteral("nadpis"), r.title.isEmpty() ? title : r.title);
        show_report_print(this, report, stock_print_sources(*lines, session_firm_setup(session_), session_.year, texts),
                          objectName());
        return true;
    } catch (const ActionError& e) {
        // The exception may have come while the buttons were locked; without this they would stay
        // disabled after the message.
        set_running(false);
        warn_user(e.message());
    } catch (const std::exception& e) {
        set_running(false);
        warn_user(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace morvel::stock
