/*
 * Lets the user browse the table of stock movements and correct the descriptive fields of one of
 * them. The browser window shows the rows through a table cursor and model, sorted by an index
 * chosen in a combo box, and opens the edit dialog with the key of the current row. The dialog
 * reads that row into edits that are found by object name, and on saving gathers their texts into
 * one correction for the database. Both work on the session's database, and the table is reopened
 * when the window is shown and after an edit.
 */
#include "stock/windows/movements_browser_window.h"

#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"
#include "shared/core/unnamed_caption.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/key_filters.h"
#include "stock/core/movements/movement_correction.h"
#include "stock/core/tables/stock_tables.h"
#include "stock/core/cards/shown_numbers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::stock {

namespace {

// Pairs each database field with its Czech heading, in list order. Formatters are chosen by field
// name, so a name changed in the table must also change in the two short lists below, or the
// column is left without its formatter.
QList<store::TableModel::Column> movement_columns() {
    const char* pairs[][2] = {
        {"Pocitadlo", "Poř. číslo"},   {"ucetni_obdobi", "Měsíc"},      {"sklad", "Sklad"},
        {"mat_sk", "Mat. skup."},       {"Nomenklatura", "Nomenklatura"}, {"MJ", "MJ"},
        {"datum", "Datum"},             {"doklad", "Doklad"},            {"pohyb", "Pohyb"},
        {"mnozstvi", "Množství"},       {"cena", "Cena"},                {"celkem_Kc", "Celkem Kč"},
        {"Stredisko", "Střed."},        {"Vykon", "Výkon"},              {"Nazev", "Název"},
        {"Text", "Text"},               {"stav_mno", "Stav množ."},      {"stav_Kc", "Stav Kč"},
        {"ind_1", "Ind. 1"},            {"ind_2", "Ind. 2"},             {"ind_3", "Ind. 3"},
        {"ind_4", "Ind. 4"},            {"dod_list", "Dodací list"},     {"odberatel", "Subjekt"},
        {"odb_misto", "FA odb. místo"}, {"cis_fa", "Číslo faktury"},     {"adr1", "Adresa ř. 1"},
        {"adr2", "Adresa ř. 2"},        {"adr3", "Adresa ř. 3"},         {"adr4", "Adresa ř. 4"},
        {"prodejni_cena_bez_DPH", "Cena bez DPH"}, {"procento_DPH", "% DPH"},
        {"polozka_ucetnictvi", "Dávka v účetnictví"},
    };
    // Quantities show their three decimals; document and invoice numbers are codes, never amounts.
    const auto quantity = [](const QVariant& v) {
        // A null quantity stays blank, so it can be told from a stored zero; the code formatter
        // below does the same.
        return v.isNull() ? QString() : shown_quantity(v.toDouble());
    };
    const auto code = [](const QVariant& v) {
        return v.isNull() ? QString() : fixed_decimal_text(v.toDouble(), 0);
    };
    const QStringList quantities{QStringLiteral("mnozstvi"), QStringLiteral("stav_mno")};
    const QStringList codes{QStringLiteral("dod_list"), QStringLiteral("cis_fa")};
    QList<store::TableModel::Column> columns;
    for (const auto& p : pairs) {
        const QString field = QLatin1String(p[0]);
        // The headings hold accented letters and need UTF-8 decoding, while the field names are
        // plain ASCII.
        store::TableModel::Column column{field, QString::fromUtf8(p[1]), {}};
        if (quantities.contains(field)) column.format = quantity;
        if (codes.contains(field)) column.format = code;
        columns.append(column);
    }
    return columns;
}

} // namespace

// Lays the fields out as two label-and-edit pairs per row: grid columns 0 and 1 at the left, 2 and
// 3 at the right. The object names given here are keys: load and confirm_save look the edits up by
// the same strings, and field returns null for a name that was not registered.
MovementEditDialog::MovementEditDialog(StockSession& session, QWidget* parent)
    : DetailDialog(QStringLiteral("TForm33"), QStringLiteral("Pohyb"), parent), session_(session) {
    date_ = new DateField(this);
    date_->setObjectName(QStringLiteral("edDatum"));
    form()->addWidget(new QLabel(QStringLiteral("Datum"), this), 0, 0);
    form()->addWidget(date_, 0, 1);
    add(QStringLiteral("edDoklad"), QStringLiteral("Doklad"), 1, 0, 8);
    add(QStringLiteral("edPohyb"), QStringLiteral("Pohyb"), 2, 0, 2);
    add(QStringLiteral("edText"), QStringLiteral("Text"), 3, 0, 0);
    add(QStringLiteral("edStredisko"), QStringLiteral("Středisko"), 4, 0, 2);
    add(QStringLiteral("edVykon"), QStringLiteral("Výkon"), 5, 0, 3);
    add(QStringLiteral("edDodaciList"), QStringLiteral("Dodací list"), 6, 0, 12);
    add(QStringLiteral("edOdberatel"), QStringLiteral("Číslo"), 0, 2, 5);
    add(QStringLiteral("edOdbMisto"), QStringLiteral("Odběrné místo"), 1, 2, 3);
    for (int i = 0; i < 4; ++i) add(QStringLiteral("edAdresa%1").arg(i + 1), QStringLiteral("Adresa ř. %1").arg(i + 1), 2 + i, 2, 0);
    // The captions start empty because the indication names come from the control record; load
    // fills them in. The four rows run from 7 to 10, which leaves row 11 for the summary label.
    for (int i = 0; i < 4; ++i) add(QStringLiteral("edInd%1").arg(i + 1), QString(), 7 + i, 0, 6);
    // The -1 makes add leave the edit without a filter or length limit, since a decimal filter is
    // attached here instead.
    QLineEdit* net = add(QStringLiteral("edCenaBezDph"), QStringLiteral("Prodejní cena bez DPH"), 7, 2, -1);
    attach_decimal_filter(net, 2, 15, 2);
    QLineEdit* vat = add(QStringLiteral("edProcentoDph"), QStringLiteral("% DPH"), 8, 2, -1);
    attach_decimal_filter(vat, 2, 5, 1);
    basics_ = new QLabel(this);
    basics_->setObjectName(QStringLiteral("lbZakladniIndikace"));
    form()->addWidget(basics_, 11, 0, 1, 4);
}

// Creates an edit with its label and registers it under its name. The digits argument picks the
// kind of input: above 0 a whole number of that many digits, 0 free text of at most 30 characters,
// below 0 no restriction. The label's name swaps the two-letter prefix, so edInd1 gets lbInd1, and
// load finds the indication labels that way.
QLineEdit* MovementEditDialog::add(const QString& name, const QString& caption, int row, int column, int digits) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    if (digits > 0) attach_integer_filter(edit, 2, digits);
    if (digits == 0) edit->setMaxLength(30);
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("lb") + name.mid(2));
    form()->addWidget(label, row, column);
    form()->addWidget(edit, row, column + 1);
    fields_.insert(name, edit);
    return edit;
}

// Fills the dialog from the row with this key. It has to run before a save, because confirm_save
// writes to the key and checks against the code remembered here.
void MovementEditDialog::load(qint64 id) {
    id_ = id;
    store::Query q = session_.database().query(QStringLiteral("SELECT * FROM Pohyby WHERE Pocitadlo = ?"), {id});
    if (!q.next()) return;
    const store::Record r = q.record();
    // Null becomes an empty field, while a stored 0 shows as 0. The 64-bit conversion matters for
    // the delivery note, whose 12 digits would not fit an int.
    auto whole = [&r](const char* column) {
        const QVariant v = r.value(QLatin1String(column));
        return v.isNull() ? QString() : QString::number(v.toLongLong());
    };
    // The fields use a decimal comma, so 12.5 appears as 12,5.
    auto decimal = [&r](const char* column) {
        const QVariant v = r.value(QLatin1String(column));
        return v.isNull() ? QString() : shortest_decimal_text(v.toDouble()).replace('.', ',');
    };
    date_->setDate(r.date(QStringLiteral("datum")));
    const char* columns[][2] = {{"edDoklad", "doklad"},       {"edPohyb", "pohyb"},   {"edStredisko", "Stredisko"},
                                {"edVykon", "Vykon"},         {"edOdberatel", "odberatel"}, {"edOdbMisto", "odb_misto"},
                                {"edInd1", "ind_1"},          {"edInd2", "ind_2"},    {"edInd3", "ind_3"},
                                {"edInd4", "ind_4"}};
    for (const auto& c : columns) field(QLatin1String(c[0]))->setText(whole(c[1]));
    field(QStringLiteral("edDodaciList"))->setText(whole("dod_list"));
    field(QStringLiteral("edText"))->setText(r.text(QStringLiteral("Text")));
    for (int i = 0; i < 4; ++i) field(QStringLiteral("edAdresa%1").arg(i + 1))->setText(r.text(QStringLiteral("adr%1").arg(i + 1)));
    field(QStringLiteral("edCenaBezDph"))->setText(decimal("prodejni_cena_bez_DPH"));
    field(QStringLiteral("edProcentoDph"))->setText(decimal("procento_DPH"));
    // Reading the names here and not in the constructor keeps a reused dialog in step with the
    // session's control record.
    for (int i = 0; i < 4; ++i)
        findChild<QLabel*>(QStringLiteral("lbInd%1").arg(i + 1))
            ->setText(shown_caption(session_.control.indication_labels[i], QStringLiteral("Indikace %1").arg(i + 1)) +
                      QLatin1Char(':'));
    // Keeps the code as stored, so that confirm_save can hand over both the old code and the typed
    // one.
    shownCode_ = r.integer(QStringLiteral("pohyb"));
    // The three numbers fill %1 to %3 first; the texts then go in with one multi-argument call,
    // which replaces its markers in a single pass. A name that contains something like %7 is thus
    // shown as it is and does not swallow a later value.
    basics_->setText(
        QStringLiteral("Zúčtováno v měsíci %1   Sklad %2   Materiálová skupina %3   %4 %5   MJ %6   "
                       "Množství %7   Skladová cena %8   Celkem Kč %9")
            .arg(r.integer(QStringLiteral("ucetni_obdobi")))
            .arg(r.integer(QStringLiteral("sklad")))
            .arg(r.integer(QStringLiteral("mat_sk")))
            .arg(r.text(QStringLiteral("Nomenklatura")), r.text(QStringLiteral("Nazev")),
                 r.text(QStringLiteral("MJ")), shown_quantity(r.number(QStringLiteral("mnozstvi"))),
                 shown_amount(r.number(QStringLiteral("cena"))),
                 shown_amount(r.number(QStringLiteral("celkem_Kc")))));
    basics_->setWordWrap(true);
    setWindowTitle(session_.caption(QStringLiteral("Pohyb")));
}

// The load comes first on each call because the dialog object is reused and would otherwise still
// show the previous movement.
bool MovementEditDialog::edit(qint64 id) {
    load(id);
    field(QStringLiteral("edDoklad"))->setFocus();
    return exec() == QDialog::Accepted;
}

// Only the movement code is checked here; the other fields are passed on as typed. On a fault the
// message is shown, the focus moves to the code and false is returned before anything is written.
bool MovementEditDialog::confirm_save() {
    const QString fault = correction_fault(session_.control, shownCode_, field(QStringLiteral("edPohyb"))->text());
    if (!fault.isEmpty()) {
        inform_user(fault);
        field(QStringLiteral("edPohyb"))->setFocus();
        return false;
    }
    MovementCorrection c;
    auto text = [this](const char* name) { return field(QLatin1String(name))->text(); };
    c.date = date_->date();
    c.document = text("edDoklad");
    c.code = text("edPohyb");
    c.text = text("edText");
    c.centre = text("edStredisko");
    c.activity = text("edVykon");
    c.deliveryNote = text("edDodaciList");
    c.partner = text("edOdberatel");
    c.deliveryPoint = text("edOdbMisto");
    for (int i = 0; i < 4; ++i) {
        c.address[i] = field(QStringLiteral("edAdresa%1").arg(i + 1))->text();
        c.indications[i] = field(QStringLiteral("edInd%1").arg(i + 1))->text();
    }
    c.salesPriceNet = text("edCenaBezDph");
    c.salesVatPercent = text("edProcentoDph");
    write_correction(session_.database(), id_, c);
    return true;
}

MovementsBrowserWindow::MovementsBrowserWindow(StockSession& session, QWidget* parent)
    : CodeListWindow(QStringLiteral("TForm10"), QStringLiteral("Prohlížení pohybů"), parent), session_(session) {
    add_action(QStringLiteral("acUpravit"), QStringLiteral("Upravit"), [this] { edit(); });
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Třídění"), this));
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("cbTrideni"));
    order_->addItems(movement_order_captions());
    side->addWidget(order_);
    side->addStretch();
    body()->addLayout(side);
    // The activated signal fires when the user picks an entry, not on setCurrentIndex, so
    // openTable can reset the box without a second reload. The key is read before the index
    // changes, so that the same movement can be found again in the new order.
    connect(order_, &QComboBox::activated, this, [this](int index) {
        const qint64 key = current_key(*model(), grid());
        // Entry 0 is the order of entry and uses no index; the others map by position, so entry 3
        // selects By_tr3. The captions must therefore keep the order of the index numbers.
        model()->setIndex(index == 0 ? QString() : QStringLiteral("By_tr%1").arg(index));
        reload_and_locate(*model(), grid(), key);
    });
    resize(1240, 900);
}

// Defined here, where the cursor's header is included, because unique_ptr needs the complete type
// to delete it.
MovementsBrowserWindow::~MovementsBrowserWindow() = default;

void MovementsBrowserWindow::openTable() {
    setWindowTitle(session_.caption(QStringLiteral("Prohlížení pohybů")));
    // The cursor is made for one database, so it and the model are rebuilt when the session holds
    // another database object than last time. The remembered pointer is only compared, never
    // dereferenced.
    if (!cursor_ || cursorDb_ != session_.db.get()) {
        cursor_ = std::make_unique<store::TableCursor>(session_.database(), movements_table);
        cursorDb_ = session_.db.get();
        auto* model = new store::TableModel(*cursor_, this);
        model->setColumns(movement_columns());
        set_model(model);
    }
    // Box and model are reset together, or the box could name an order the rows are not in.
    order_->setCurrentIndex(0);
    model()->setIndex(QString());
    model()->reload();
    // An empty table has no row to select; with 500 rows the current one becomes row 499.
    if (model()->rowCount() > 0) grid()->setCurrentIndex(model()->index(model()->rowCount() - 1, 0));
    update_actions();
}

void MovementsBrowserWindow::edit() {
    const qint64 id = current_key(*model(), grid());
    if (id == 0) return;
    // The dialog is created on first use as a child of this window and found again by its type
    // afterwards.
    auto* dialog = findChild<MovementEditDialog*>();
    if (!dialog) dialog = new MovementEditDialog(session_, this);
    dialog->edit(id);
    // Runs whether or not the correction was saved, so the list returns to the order of entry and
    // to its last row.
    openTable();
}

void MovementsBrowserWindow::showEvent(QShowEvent* event) {
    openTable();
    CodeListWindow::showEvent(event);
}

} // namespace morvel::stock
