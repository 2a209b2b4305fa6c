/*
 * Collects filters, sort order and subtotal choices for a print of stock movements and produces
 * one of four reports from them. A static table describes the filter rows, and the constructor
 * builds the edits from it. The four print buttons lead to the same run method, which copies the
 * fields into a request, reads the data under a progress display, turns it into print lines and
 * shows the report. The chosen form decides the reader, the line builder and the report layout,
 * while the texts and the final display are shared.
 */
#include "stock/windows/movements_print_window.h"

#include "stock/core/firm/stock_firm_opening.h"

#include "ledger/core/firm/firm_setup.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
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

// One filter row: its caption, the object names of its edits and the input they accept. With
// digits above 0 the edits take whole numbers of that length and characters is ignored; with 0 the
// limit in characters applies. Rows 6 and 7 leave `to` empty because they match one piece of text,
// not a range.
struct SelectionField {
    const char* caption;
    const char* from;
    const char* to;
    int digits;  // 0: text of `digits` characters below
    int characters;
};

// The sixteen rows: captions, field names and what each field takes.
constexpr SelectionField selection_fields[movement_rows] = {
    {"1. Měsíc", "Edit1", "Edit2", 2, 0},
    {"2. Datum (ddmmrrrr)", "Edit3", "Edit4", 8, 0},
    {"3. Pohyb", "Edit5", "Edit6", 2, 0},
    {"4. Sklad", "Edit7", "Edit8", 2, 0},
    {"5. Materiálová skupina", "Edit9", "Edit10", 2, 0},
    {"6. Nomenklatura (zleva)", "Edit11", "", 0, 15},
    {"7. Název (část)", "Edit13", "", 0, 30},
    {"8. Středisko nákladové", "Edit15", "Edit16", 2, 0},
    {"9. Výkon", "Edit17", "Edit18", 3, 0},
    {"10. Indikace 1", "Edit19", "Edit20", 6, 0},
    {"11. Indikace 2", "Edit27", "Edit28", 6, 0},
    {"12. Indikace 3", "Edit29", "Edit30", 6, 0},
    {"13. Indikace 4", "Edit31", "Edit32", 6, 0},
    {"14. Doklad", "Edit33", "Edit34", 8, 0},
    {"15. Dodací list", "Edit35", "Edit36", 12, 0},
    {"16. Dodavatel - Odběratel", "Edit37", "Edit38", 5, 0},
};

} // namespace

// Builds the controls once; the window title and the indication captions depend on the session and
// are set by open_print. The table index i is also the slot in from_, to_ and the request, so the
// order of the table is the order in which the print code receives the criteria.
MovementsPrintWindow::MovementsPrintWindow(StockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm18"));
    set_help_topic(this, QStringLiteral("za_tisk_pohybu"));
    auto* layout = new QHBoxLayout(this);
    auto* filter = new QGroupBox(QStringLiteral("Filtr"), this);
    auto* grid = new QGridLayout(filter);
    for (int i = 0; i < movement_rows; ++i) {
        const SelectionField& f = selection_fields[i];
        const RangeRow r = add_range_row(grid, i, QString::fromUtf8(f.caption), QLatin1String(f.from), QLatin1String(f.to));
        from_[i] = r.from;
        to_[i] = r.to;
        for (QLineEdit* e : {r.from, r.to}) {
            // The second edit of a row can be missing, so null is skipped here, as it is in
            // request and in the reset below.
            if (!e) continue;
            if (f.digits) attach_integer_filter(e, minus_never, f.digits);
            else attach_length_filter(e, f.characters);
        }
        // The row constants count from 1 and i from 0. With Indikace 1 as row 10, i = 9 lands in
        // slot 0 and i = 12 in slot 3.
        if (i >= Indication1Row - 1 && i <= Indication4Row - 1)
            indicationLabels_[i - Indication1Row + 1] = qobject_cast<QLabel*>(grid->itemAtPosition(i, 0)->widget());
    }
    auto* summing = new QHBoxLayout;
    summing->addWidget(new QLabel(QStringLiteral("Sumarizovat:"), filter));
    ownNames_ = new QRadioButton(QStringLiteral("původní názvy"), filter);
    ownNames_->setObjectName(QStringLiteral("RadioButton1"));
    ownNames_->setChecked(true);
    typedPart_ = new QRadioButton(QStringLiteral("zadanou část"), filter);
    typedPart_->setObjectName(QStringLiteral("RadioButton2"));
    summing->addWidget(ownNames_);
    summing->addWidget(typedPart_);
    grid->addLayout(summing, movement_rows, 0, 1, 4);
    layout->addWidget(filter);

    auto* right = new QVBoxLayout;
    auto* order = new QGroupBox(QStringLiteral("Třídění a součty"), this);
    auto* orderGrid = new QGridLayout(order);
    add_position_fields(orderGrid, 0, QStringLiteral("Kterým řádkem třídit"), QStringLiteral("- od nejvyššího hlediska"),
                        {QStringLiteral("Edit21"), QStringLiteral("Edit22"), QStringLiteral("Edit23")}, sort_);
    add_position_fields(orderGrid, 1, QStringLiteral("Po kterém řádku dělat součty"), QStringLiteral("- od nejnižšího hlediska"),
                        {QStringLiteral("Edit24"), QStringLiteral("Edit25"), QStringLiteral("Edit26")}, sums_);
    // These fields take the numbers of filter rows, so the initial 1 sorts by month.
    sort_[0]->setText(QStringLiteral("1"));
    right->addWidget(order);
    auto* titleBox = new QGroupBox(QStringLiteral("Nadpis sestavy (prázdné pro obecný nadpis)"), this);
    auto* titleLayout = new QVBoxLayout(titleBox);
    title_ = new QLineEdit(titleBox);
    title_->setObjectName(QStringLiteral("Edit39"));
    title_->setAccessibleName(titleBox->title());
    titleLayout->addWidget(title_);
    right->addWidget(titleBox);
    auto* runs = new QGroupBox(QStringLiteral("Tisk"), this);
    auto* runLayout = new QVBoxLayout(runs);
    // Both arrays must follow the order of the Form enumeration, because a click casts the index
    // to Form and button() uses the Form value as an index. Position 2 is thus Accounting, with
    // the name Button6 and the caption Účetní.
    const char* names[] = {"Button2", "Button3", "Button6", "Button7"};
    const char* captions[] = {"Položkový", "Sumární", "Účetní", "Hromadná výdejka"};
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = plain_button(runs, QLatin1String(names[i]), QString::fromUtf8(captions[i]));
        runLayout->addWidget(buttons_[i]);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { run(Form(i)); });
    }
    right->addWidget(runs);
    progress_ = new StoppableProgress(this);
    progress_->stopButton()->setObjectName(QStringLiteral("Button4"));
    right->addWidget(progress_);
    right->addStretch();
    defaults_ = plain_button(this, QStringLiteral("Button8"), QStringLiteral("Výchozí hodnoty"));
    auto* back = plain_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    right->addWidget(defaults_);
    right->addWidget(back);
    layout->addLayout(right);

    // Clears the filter rows and the title; the sort and subtotal fields and the choice of names
    // keep their values.
    connect(defaults_, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < movement_rows; ++i)
            for (QLineEdit* e : {from_[i], to_[i]})
                if (e) e->clear();
        title_->clear();
    });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

// Refreshes the session's texts on each opening, since the indication names belong to the control
// record and can be edited between uses. Names are cut to 19 characters, and the numbers 10 to 13
// repeat those of the filter table.
void MovementsPrintWindow::open_print() {
    setWindowTitle(session_.caption(QStringLiteral("Tisk pohybů")));
    for (int i = 0; i < 4; ++i)
        indicationLabels_[i]->setText(QStringLiteral("%1. %2").arg(10 + i).arg(session_.control.indication_labels[size_t(i)].left(19)));
    progress_->finish();
    style_form(this);
    from_[0]->setFocus();
    exec();
}

// Copies the fields as typed and leaves their interpretation to the print code. A row without a
// second edit keeps the default value in its `to` entry.
MovementsRequest MovementsPrintWindow::request() const {
    MovementsRequest r;
    for (int i = 0; i < movement_rows; ++i) {
        r.from[size_t(i)] = from_[i]->text();
        if (to_[i]) r.to[size_t(i)] = to_[i]->text();
    }
    // One button tells the whole choice, because radio buttons with the same parent exclude each
    // other in Qt.
    r.typedNamePart = typedPart_->isChecked();
    for (int i = 0; i < 3; ++i) {
        r.order.sort[size_t(i)] = sort_[i]->text();
        r.order.sums[size_t(i)] = sums_[i]->text();
    }
    // Trimming makes a title of blanks count as empty, so run puts in the general heading.
    r.title = title_->text().trimmed();
    r.indicationLabels = session_.control.indication_labels;
    return r;
}

// Keeps another run or a reset of the fields from starting while data is being read. A call with
// true needs a call with false on every way out of run, or the buttons stay disabled.
void MovementsPrintWindow::set_running(bool running) {
    for (QPushButton* b : buttons_) b->setEnabled(!running);
    defaults_->setEnabled(!running);
    if (running) progress_->start();
    else progress_->finish();
}

// Returns true only after the report has been handed over for display; a refusal, a reading
// without a result and a caught exception all give false. The request is taken once at the start,
// so typing during the run does not change it.
bool MovementsPrintWindow::run(Form form) {
    const MovementsRequest r = request();
    // The accounting print reads only the month row as its filter and skips this check.
    if (form != Form::Accounting) {
        if (const QString refusal = movements_refusal(r, form == Form::BulkIssue); !refusal.isEmpty()) {
            // The focus goes to the third subtotal field when a bulk issue is refused with that
            // field blank, and to the first sort field otherwise.
            inform_user(refusal);
            (form == Form::BulkIssue && r.order.sums[2].trimmed().isEmpty() ? sums_[2] : sort_[0])->setFocus();
            return false;
        }
    }
    try {
        set_running(true);
        store::Database& db = session_.database();
        std::optional<PrintLines> lines;
        report::Report report;
        QString title;
        QVariantHash texts = movements_texts(r);
        if (form == Form::Accounting) {
            // Blank months stand for the ends of the year: an empty start with a typed 6 gives
            // months 1 to 6, and two blanks give 1 to 12.
            const int from = r.from[0].trimmed().isEmpty() ? 1 : r.from[0].trimmed().toInt();
            const int to = r.to[0].trimmed().isEmpty() ? 12 : r.to[0].trimmed().toInt();
            // When no values come back, lines stays empty; that is tested once for all forms after
            // the branches.
            if (const auto values = movement_account_values(db, StockAccounts::read(db), session_.control.issue_from, from,
                                                            to, progress_->progress()))
                lines = accounting_movement_lines(*values);
            report = accounting_movements_report();
            title = QStringLiteral("POHYBY  -  ÚČETNÍ  STAV");
            texts.insert(QStringLiteral("obdobi"), movement_period_caption(from, to, session_.year));
        } else {
            const bool bulk = form == Form::BulkIssue;
            // The first issue code is passed on for the bulk issue alone; the other two forms hand
            // over no value.
            const std::optional<int> issues = bulk ? std::optional<int>(session_.control.issue_from) : std::nullopt;
            if (const auto rows = printed_movements(db, r, issues, progress_->progress())) {
                switch (form) {
                case Form::Itemised: lines = itemised_movement_lines(*rows, r); break;
                case Form::Summary: lines = summary_movement_lines(*rows, r); break;
                // Only the bulk issue can arrive here, as the accounting form took the other
                // branch.
                default: lines = bulk_issue_lines(*rows, r); break;
                }
            }
            report = form == Form::Itemised  ? itemised_movements_report()
                     : form == Form::Summary ? summary_movements_report(r)
                                             : bulk_issue_report();
            title = form == Form::Itemised ? QStringLiteral("POHYBY  VE SKLADU  (položkové)")
                                           : QStringLiteral("POHYBY  VE  SKLADU  (sumární)");
        }
        // Ends the running state before the test and the display, so the buttons work again both
        // when there is nothing to print and while the report is shown.
        set_running(false);
        if (!lines) return false;
        texts.insert(QStringLiteral("nadpis"), r.title.isEmpty() ? title : r.title);
        show_report_print(this, report, stock_print_sources(*lines, session_firm_setup(session_), session_.year, texts),
                          objectName());
        return true;
    } catch (const std::exception& e) {
        // An exception can jump past the reset above, so the buttons are released here as well
        // before the message appears.
        set_running(false);
        warn_user(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace morvel::stock
