/*
 * Shows a filtered list of stock documents, with the movements of the chosen one beside it, and
 * prints through report templates. rebuild reads the filter fields into rows_ and fills the list;
 * select then follows the current row and refreshes the buttons, movements, address and, for a
 * sale, the VAT recapitulation. Table row i stands for rows_[i], and both select and selected
 * depend on that match. print gathers the data sources for a template from rows_, the selected
 * document and recap_, or opens the template editor in design mode. open_documents is the entry
 * point: it loads the issuer's name and the list before showing the window, and done stores the
 * name again on closing.
 */
#include "stock/windows/stock_documents_window.h"

#include "shared/widgets/field_hint.h"
#include "stock/core/firm/stock_firm_opening.h"

#include "ledger/core/firm/firm_setup.h"
#include "platform/report/report_error.h"
#include "platform/store/database.h"
#include "shared/core/accounting_values.h"
#include "shared/core/module_state.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/striped_rows.h"
#include "stock/core/prints/print_frame.h"
#include "stock/windows/document_address_dialog.h"
#include "stock/windows/plain_button.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::stock {

namespace {

// Each row holds a button's object name, its caption and its template file. The object name is the
// link between the parts: select compares it with the offered actions, and print uses it to find
// the template.
const char* const document_actions[][3] = {{"acPrijemka", "Příjemka", "zas_prijemka.fr3"},
                                           {"acVydejka", "Výdejka", "zas_vydejka.fr3"},
                                           {"acDodaciList", "Dodací list", "zas_dodaci_list.fr3"},
                                           {"acProdejka", "Prodejka", "zas_prodejka.fr3"},
                                           {"acPrevodka", "Převodka", "zas_prevodka.fr3"},
                                           {"acSoupis", "Soupis", "zas_doklady.fr3"}};

// An unknown action gives an empty name.
QString template_of(const QString& action) {
    for (const auto& a : document_actions)
        if (action == QLatin1String(a[0])) return QLatin1String(a[2]);
    return {};
}

// Makes a read-only grid without rows, with one column per title, where a click selects one whole
// row.
QTableWidget* document_grid(QWidget* parent, const char* name, const QStringList& titles) {
    auto* grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(QLatin1String(name));
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setItemDelegate(new StripedRowDelegate(grid));
    grid->verticalHeader()->hide();
    return grid;
}

QTableWidgetItem* document_cell(const QString& text, bool number = false) {
    auto* item = new QTableWidgetItem(text);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Makes a data set of a single row. The values must stay in the order of the field names above
// them.
std::shared_ptr<report::MemoryDataset> firm_dataset(const ledger::FirmSetup& firm) {
    auto data = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("ADR1"), QStringLiteral("ADR2"), QStringLiteral("ADR3"), QStringLiteral("ICO"), QStringLiteral("DIC")});
    data->add_row({firm.adr1, firm.adr2, firm.adr3, firm.ico, firm.dic});
    return data;
}

} // namespace

// Lays out three parts side by side: the document list, the details with the print buttons, and
// the filter. No documents are loaded here; that waits for open_documents.
StockDocumentsWindow::StockDocumentsWindow(StockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm164"));
    set_help_topic(this, QStringLiteral("za_skladove_doklady"));
    auto* layout = new QHBoxLayout(this);

    list_ = document_grid(this, "DBGrid1", {QStringLiteral("Měs."), QStringLiteral("Doklad"), QStringLiteral("Pohyb"),
                                            QStringLiteral("Celkem nákup")});
    list_->setMinimumWidth(310);  // its four columns whole
    layout->addWidget(list_, 2);

    auto* middle = new QVBoxLayout;
    auto* head = new QGridLayout;
    addressCaption_ = new QLabel(QStringLiteral("Adresa"), this);
    address_ = plain_button(this, QStringLiteral("lbAdr1"), QString());
    address_->setFlat(true);
    addressCaption_->setBuddy(address_);
    head->addWidget(addressCaption_, 0, 0);
    head->addWidget(address_, 0, 1);
    issuedBy_ = new QLineEdit(this);
    issuedBy_->setObjectName(QStringLiteral("scVystavil"));
    auto* issuedLabel = new QLabel(QStringLiteral("Vystavil"), this);
    issuedLabel->setBuddy(issuedBy_);
    head->addWidget(issuedLabel, 1, 0);
    head->addWidget(issuedBy_, 1, 1);
    designMark_ = new QLabel(QStringLiteral("●"), this);
    designMark_->setObjectName(QStringLiteral("lbNavrh"));
    designMark_->setStyleSheet(QStringLiteral("color: red; font-size: 18pt;"));
    designMark_->setToolTip(QStringLiteral("Režim úprav předloh (F12)"));
    // The mark stays hidden until toggle_design_mode switches the mode on.
    designMark_->hide();
    head->addWidget(designMark_, 0, 2);
    middle->addLayout(head);
    auto* printRow = new QHBoxLayout;
    for (const auto& a : document_actions) {
        QPushButton* b = plain_button(this, QLatin1String(a[0]), QString::fromUtf8(a[1]));
        // The lambda captures its own copy of the action name, so each button prints its own
        // action after the loop has ended.
        const QString action = QLatin1String(a[0]);
        connect(b, &QPushButton::clicked, this, [this, action] { print(action); });
        printButtons_ << b;
        printRow->addWidget(b);
    }
    printRow->addStretch();
    middle->addLayout(printRow);
    vatBox_ = new QGroupBox(QStringLiteral("Rekapitulace DPH"), this);
    auto* vatLayout = new QVBoxLayout(vatBox_);
    // The five rows are filled by select: 0 to 2 hold the three rates, 3 the zero-rate base and 4
    // the total.
    vat_ = new QTableWidget(5, 3, vatBox_);
    vat_->setObjectName(QStringLiteral("sgDPH"));
    vat_->setHorizontalHeaderLabels({QStringLiteral("Základ"), QStringLiteral("DPH"), QStringLiteral("Včetně")});
    vat_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vat_->setMaximumHeight(170);
    vatLayout->addWidget(vat_);
    middle->addWidget(vatBox_);
    // The titles must stay in the same order as the field names in select, which fills the cells
    // by column position.
    movements_ = document_grid(
        this, "DBGrid2",
        {QStringLiteral("Datum"), QStringLiteral("Nomenklatura"), QStringLiteral("Název"), QStringLiteral("MJ"),
         QStringLiteral("Množství"), QStringLiteral("Cena"), QStringLiteral("Celkem Kč"), QStringLiteral("Účetní pol."),
         QStringLiteral("Sklad"), QStringLiteral("Mat. skup."), QStringLiteral("Středisko"), QStringLiteral("Výkon"),
         QStringLiteral("Text"), QStringLiteral("Odběratel"), QStringLiteral("Adresa"), QStringLiteral("Cena bez DPH"),
         QStringLiteral("% DPH"), QStringLiteral("Číslo FA")});
    middle->addWidget(movements_, 1);
    layout->addLayout(middle, 5);

    auto* right = new QGroupBox(QStringLiteral("Filtr"), this);
    auto* grid = new QGridLayout(right);
    // Each filter field takes two grid rows, the label above the input. Field 5 uses rows 10 and
    // 11, so the date controls below start at row 12.
    const auto field = [&](int row, const char* caption, const char* name) {
        auto* e = new QLineEdit(right);
        e->setObjectName(QLatin1String(name));
        auto* label = new QLabel(QString::fromUtf8(caption), right);
        label->setBuddy(e);
        grid->addWidget(label, row * 2, 0);
        grid->addWidget(e, row * 2 + 1, 0);
        return e;
    };
    number_ = field(0, "Číslo dokladu", "scDoklad");
    period_ = field(1, "Účetní období", "scUcetniObdobi");
    nomenclature_ = field(2, "Nomenklatura", "scNomenklatura");
    partner_ = field(3, "Název odb-dod", "scAdr1");
    itemName_ = field(4, "Název položky", "scNazev");
    code_ = field(5, "Pohyb", "scPohyb");
    attach_integer_filter(number_, minus_never, 8);
    set_digits_hint(number_, document_digits_hint);
    attach_integer_filter(period_, minus_never, 2);
    attach_integer_filter(code_, minus_never, 2);
    dayTicked_ = new QCheckBox(QStringLiteral("Datum"), right);
    dayTicked_->setObjectName(QStringLiteral("cbDatum"));
    day_ = new DateField(right);
    day_->setObjectName(QStringLiteral("scDatum"));
    day_->setAccessibleName(QStringLiteral("Datum"));
    grid->addWidget(dayTicked_, 12, 0);
    grid->addWidget(day_, 13, 0);
    auto* kinds = new QGroupBox(QStringLiteral("Zobrazit jenom"), right);
    auto* kindsLayout = new QVBoxLayout(kinds);
    // The order matters because filter() reads the boxes by index: 0 receipts, 1 issues, 2 sales,
    // 3 transfers.
    const char* kindNames[][2] = {{"cbPrijemky", "Příjemky"}, {"cbVydejky", "Výdejky"},
                                  {"cbProdejky", "Prodejky / Dodací listy"}, {"cbPrevodky", "Převodky"}};
    for (int i = 0; i < 4; ++i) {
        kinds_[i] = new QCheckBox(QString::fromUtf8(kindNames[i][1]), kinds);
        kinds_[i]->setObjectName(QLatin1String(kindNames[i][0]));
        kindsLayout->addWidget(kinds_[i]);
    }
    grid->addWidget(kinds, 14, 0);
    auto* filterButton = plain_button(right, QStringLiteral("btFiltrovat"), QStringLiteral("Filtrovat"));
    auto* allButton = plain_button(right, QStringLiteral("btVse"), QStringLiteral("Vše"));
    auto* back = plain_button(right, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    grid->addWidget(filterButton, 15, 0);
    grid->addWidget(allButton, 16, 0);
    // The empty row 17 takes up the spare height and pushes the last button to the bottom of the
    // box.
    grid->setRowStretch(17, 1);
    grid->addWidget(back, 18, 0);
    layout->addWidget(right, 2);

    connect(filterButton, &QPushButton::clicked, this, [this] { rebuild(); });
    // The list does not follow the fields as they change, so clearing them must be followed by a
    // rebuild.
    connect(allButton, &QPushButton::clicked, this, [this] {
        clear_filter();
        rebuild();
    });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(address_, &QPushButton::clicked, this, [this] { correct_address(); });
    // The signal gives the new current row as its first argument; the lambda takes just that one
    // and drops the rest.
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row) { select(row); });
    connect(new QShortcut(QKeySequence(Qt::Key_F12), this), &QShortcut::activated, this, [this] { toggle_design_mode(); });
    // Runs last because it needs the filter fields created above. It also puts the date field on
    // today's date before the first opening.
    clear_filter();
    resize(1270, 800);
}

// The date goes back to today instead of being emptied. It does not narrow the list, because its
// tick box is cleared too.
void StockDocumentsWindow::clear_filter() {
    for (QLineEdit* e : {number_, period_, nomenclature_, partner_, itemName_, code_}) e->clear();
    day_->setDate(DateValue::today());
    dayTicked_->setChecked(false);
    for (QCheckBox* k : kinds_) k->setChecked(false);
}

DocumentFilter StockDocumentsWindow::filter() const {
    DocumentFilter f;
    f.number = number_->text();
    f.period = period_->text();
    f.nomenclature = nomenclature_->text();
    f.partner = partner_->text();
    f.itemName = itemName_->text();
    f.code = code_->text();
    // The day counts only when it is ticked and really filled in; otherwise f.day keeps its
    // default.
    if (dayTicked_->isChecked() && !day_->date().isNull()) f.day = day_->date();
    f.receipts = kinds_[0]->isChecked();
    f.issues = kinds_[1]->isChecked();
    f.sales = kinds_[2]->isChecked();
    f.transfers = kinds_[3]->isChecked();
    return f;
}

// The issuer's name is read and the list filled before exec, which blocks until the window closes.
// Each opening therefore starts with fresh data, while the filter fields keep what was last
// entered.
void StockDocumentsWindow::open_documents() {
    setWindowTitle(session_.caption(QStringLiteral("Tisk skladových dokladů")));
    issuedBy_->setText(read_accounting_value(QStringLiteral("zas_doklad_vystavil"), QString(), session_.ledgerFolder));
    rebuild();
    style_form(this);
    list_->setFocus();
    exec();
}

// QDialog routes both accept and reject through done, so the issuer's name is stored however the
// dialog is closed. A failed write only warns the user, and the window still closes.
void StockDocumentsWindow::done(int result) {
    try {
        write_changed_accounting_values({{QStringLiteral("zas_doklad_vystavil"), issuedBy_->text()}}, QString(),
                                        session_.ledgerFolder);
    } catch (const std::exception& e) {
        warn_user(QString::fromUtf8(e.what()));
    }
    QDialog::done(result);
}

// Reads the documents again with the current filter and selects the first one, if there is one.
void StockDocumentsWindow::rebuild() {
    rows_ = list_stock_documents(session_.database(), session_.control, filter());
    // Blocks the list's signals until the end of the method, so that filling the rows and setting
    // the current cell do not call select in between. This is why select is called by hand at the
    // end.
    const QSignalBlocker quiet(list_);
    list_->setRowCount(int(rows_.size()));
    for (int i = 0; i < rows_.size(); ++i) {
        const DocumentListRow& r = rows_[i];
        list_->setItem(i, 0, document_cell(QString::number(r.key.period), true));
        list_->setItem(i, 1, document_cell(QString::number(r.key.number), true));
        list_->setItem(i, 2, document_cell(QString::number(r.key.code), true));
        list_->setItem(i, 3, document_cell(format_grouped(r.total), true));
    }
    fit_columns_to_fields(list_);
    if (!rows_.isEmpty()) list_->setCurrentCell(0, 0);
    // An empty result passes -1, which makes select clear the details.
    select(rows_.isEmpty() ? -1 : 0);
}

// Returns nothing when the list has no current row, where Qt reports -1, or when the row lies
// outside rows_.
std::optional<DocumentKey> StockDocumentsWindow::selected() const {
    const int row = list_->currentRow();
    if (row < 0 || row >= rows_.size()) return std::nullopt;
    return rows_[row].key;
}

QPushButton* StockDocumentsWindow::action_button(const QString& action) const {
    for (QPushButton* b : printButtons_)
        if (b->objectName() == action) return b;
    return nullptr;
}

// Brings the right-hand details into line with the given row. A row outside rows_, such as -1,
// hides the address and VAT parts, empties the movements and returns early.
void StockDocumentsWindow::select(int row) {
    const std::optional<DocumentKey> key = row >= 0 && row < rows_.size() ? std::optional(rows_[row].key) : std::nullopt;
    // The buttons offered depend on the document's movement code. The list print acSoupis stays
    // visible in any case, because it needs no chosen document.
    const QStringList offered = key ? document_print_actions(session_.control, key->code) : QStringList();
    for (QPushButton* b : printButtons_)
        b->setVisible(offered.contains(b->objectName()) || b->objectName() == QLatin1String("acSoupis"));
    // Emptied before the early return below, so the lines of the previous document do not stay on
    // screen.
    movements_->setRowCount(0);
    // A transfer has no partner address to show, so the caption and the address button are hidden
    // for it.
    const bool transfer = key && document_kind(session_.control, key->code) == DocumentKind::Transfer;
    addressCaption_->setVisible(key && !transfer);
    address_->setVisible(key && !transfer);
    const bool sale = key && document_kind(session_.control, key->code) == DocumentKind::Sale;
    vatBox_->setVisible(sale);
    if (!key) return;
    const auto data = document_movements(session_.database(), *key);
    // These 18 names match the 18 titles of movements_ one to one. A column added or moved in one
    // place must be changed in the other as well.
    const QStringList shown{"datum", "Nomenklatura", "Nazev", "MJ", "mnozstvi", "cena", "celkem_Kc", "polozka_ucetnictvi",
                            "sklad", "mat_sk", "Stredisko", "Vykon", "Text", "odberatel", "adr1",
                            "prodejni_cena_bez_DPH", "procento_DPH", "cis_fa"};
    movements_->setRowCount(data->size());
    for (int i = 0; i < data->size(); ++i) {
        for (int c = 0; c < shown.size(); ++c) {
            const QVariant v = data->row(i).value(data->field_index(shown[c]));
            // The text depends on the value: the date column is written like 5.3.2024, doubles go
            // through decimal_text, and the rest uses Qt's plain conversion. Double and int cells
            // are aligned to the right.
            QString text;
            if (shown[c] == QLatin1String("datum")) text = v.toDate().toString(QStringLiteral("d.M.yyyy"));
            else if (v.typeId() == QMetaType::Double) text = decimal_text(v.toDouble());
            else text = v.toString();
            movements_->setItem(i, c, document_cell(text, v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int));
        }
    }
    fit_columns_to_fields(movements_);
    // The button shows the first address line of the first movement. When that is blank or there
    // are no movements, a placeholder is shown instead, so the flat button still has something to
    // click.
    const QString first = data->size() ? data->row(0).value(data->field_index(QStringLiteral("adr1"))).toString().trimmed() : QString();
    address_->setText(first.isEmpty() ? QStringLiteral("<upravit>") : first);
    if (sale) {
        // Kept in a member because print hands the same figures to the template.
        recap_ = vat_recapitulation(session_.database(), *key, session_.vat);
        for (int i = 0; i < 3; ++i) {
            vat_->setVerticalHeaderItem(i, new QTableWidgetItem(decimal_text(recap_.rate[size_t(i)]) + QStringLiteral(" %")));
            vat_->setItem(i, 0, document_cell(format_grouped(recap_.base[size_t(i)]), true));
            vat_->setItem(i, 1, document_cell(format_grouped(recap_.vat[size_t(i)]), true));
            vat_->setItem(i, 2, document_cell(format_grouped(recap_.withVat[size_t(i)]), true));
        }
        vat_->setVerticalHeaderItem(3, new QTableWidgetItem(QStringLiteral("0 %")));
        // Only the base is filled in at the zero rate, and only the last column in the total row
        // below.
        vat_->setItem(3, 0, document_cell(format_grouped(recap_.base0), true));
        vat_->setVerticalHeaderItem(4, new QTableWidgetItem(QStringLiteral("Zaokr.")));
        vat_->setItem(4, 2, document_cell(format_grouped(recap_.total), true));
    }
}

void StockDocumentsWindow::toggle_design_mode() {
    // Templates are opened for editing only by a developer.
    if (!module_state().developer_mode) return;
    // The switch affects what the next print click does; no template is opened here.
    design_ = !design_;
    designMark_->setVisible(design_);
}

// Prints the selected document, or the whole list for acSoupis. In design mode the same buttons
// open the template for editing instead.
void StockDocumentsWindow::print(const QString& action) {
    const std::optional<DocumentKey> key = selected();
    const QString name = template_of(action);
    // Handled before the check for a selected document, because editing a template needs none.
    if (design_) {
        try {
            open_template_editor(name);
        } catch (const std::exception& e) {
            warn_user(QString::fromUtf8(e.what()));
        }
        return;
    }
    // Only the list print can go on without a selected document.
    if (!key && action != QLatin1String("acSoupis")) return;
    try {
        report::DataSources sources;
        const bool all = action == QLatin1String("acSoupis");
        QList<DocumentListRow> listed;
        // The list print takes each row that passed the filter, while the other actions take just
        // the row whose key equals the selected one.
        for (const DocumentListRow& r : rows_)
            if (all || (key && r.key == *key)) listed << r;
        sources.add(QStringLiteral("SkladoveDoklady"), document_list_dataset(listed));
        // Without a document an empty key is passed, so the data source is registered under its
        // name in both cases. The transfer source below works the same way.
        sources.add(QStringLiteral("PolozkySkladovychDokladu"),
                    key ? document_movements(session_.database(), *key) : document_movements(session_.database(), {}));
        sources.add(QStringLiteral("Prevodka"), key ? transfer_movements(session_.database(), *key)
                                                    : transfer_movements(session_.database(), {}));
        sources.add(QStringLiteral("Firma"), firm_dataset(session_firm_setup(session_)));
        sources.set(QStringLiteral("roro"), session_.year)
            .set(QStringLiteral("aktivni_firma"), session_.firm)
            .set(QStringLiteral("vystavil"), issuedBy_->text());
        for (int i = 0; i < 3; ++i) {
            // The names count from 1: i = 0 sets s1, z1, d1 and v1, which are the rate, base, VAT
            // and amount with VAT. The templates refer to these names, so they must not change on
            // their own.
            const QString n = QString::number(i + 1);
            sources.set(QStringLiteral("s") + n, recap_.rate[size_t(i)])
                .set(QStringLiteral("z") + n, recap_.base[size_t(i)])
                .set(QStringLiteral("d") + n, recap_.vat[size_t(i)])
                .set(QStringLiteral("v") + n, recap_.withVat[size_t(i)]);
        }
        sources.set(QStringLiteral("z0"), recap_.base0).set(QStringLiteral("celkem"), recap_.total);
        show_template_print(this, name, sources, objectName());
    } catch (const std::exception& e) {
        warn_user(QString::fromUtf8(e.what()));
    }
    // After a print or a caught error the focus goes back to the list, so the user can continue
    // with the keyboard.
    list_->setFocus();
}

// Loads the address of the selected document into the dialog and stores it only when edit returns
// true.
void StockDocumentsWindow::correct_address() {
    const std::optional<DocumentKey> key = selected();
    if (!key) return;
    std::array<QString, 4> address = document_address(session_.database(), *key);
    auto* dialog = findChild<DocumentAddressDialog*>();
    if (!dialog) dialog = new DocumentAddressDialog(this);
    if (!dialog->edit(address, session_.caption(QStringLiteral("Oprava adresy dokladu")))) return;
    try {
        correct_document_address(session_.database(), *key, address);
    } catch (const std::exception& e) {
        warn_user(QString::fromUtf8(e.what()));
    }
    // Runs after a failed write too, so the movements and the address button are read again from
    // the database. The list itself shows no address and needs no rebuild.
    select(list_->currentRow());
}

} // namespace morvel::stock
