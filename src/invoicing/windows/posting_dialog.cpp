#include "invoicing/windows/posting_dialog.h"

#include "invoicing/core/posting/document_number_use.h"

#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/posting/accounting_document.h"
#include "invoicing/core/posting/posting_checks.h"
#include "invoicing/windows/code_list_viewer.h"
#include "ledger/core/code_lists/text_key.h"
#include "ledger/core/entry/code_list_lookups.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/entry/vat_panel_rules.h"
#include "ledger/core/documents/accounting_document_print.h"
#include "ledger/core/firm/firm_setup.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/entry_grid.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/print_preview_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace morvel::invoicing {

namespace {

using Kind = EntryGrid::Column::Kind;

QList<EntryGrid::Column> grid_columns() {
    const QString su = QStringLiteral("SU "), au = QStringLiteral("AU "), st = QStringLiteral("st.  "),
                  output = QStringLiteral("výk.");
    const QColor debit = style_colour::debit_side, credit = style_colour::credit_side;
    return {
        {QStringLiteral("částka Kč    "), Kind::Amount, 15, 2, true},
        {su, Kind::Integer, 4, 0, false, debit},
        {au, Kind::Integer, 4, 0, false, debit},
        {st, Kind::Integer, 3, 0, false, debit},
        {output, Kind::Integer, 4, 0, false, debit},
        {su, Kind::Integer, 4, 0, false, credit},
        {au, Kind::Integer, 4, 0, false, credit},
        {st, Kind::Integer, 3, 0, false, credit},
        {output, Kind::Integer, 4, 0, false, credit},
        {QString(20, QLatin1Char(' ')) + QStringLiteral("t e x t"), Kind::Text, 30},
        {QStringLiteral("číslo Fa      "), Kind::Integer, 13},
        {QStringLiteral("kalk.jed."), Kind::Integer, 7},
        {QStringLiteral("natur.jed. 1"), Kind::Decimal, 12, 3, true},
        {QStringLiteral("natur.jed. 2"), Kind::Decimal, 12, 3, true},
    };
}

const QStringList& month_names() {
    static const QStringList names{
        QStringLiteral("leden"),    QStringLiteral("únor"),     QStringLiteral("březen"), QStringLiteral("duben"),
        QStringLiteral("květen"),   QStringLiteral("červen"),   QStringLiteral("červenec"), QStringLiteral("srpen"),
        QStringLiteral("září"),     QStringLiteral("říjen"),    QStringLiteral("listopad"), QStringLiteral("prosinec")};
    return names;
}

QLineEdit* integer_edit(QWidget* parent, const char* name, int digits) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    attach_integer_filter(edit, minus_never, digits);
    return edit;
}

QLineEdit* decimal_edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    attach_decimal_filter(edit, minus_first_only, 15, 2);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QComboBox* list_box(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    return box;
}

// The 22-character key of a line's eight account fields, blanks as 0.
QString text_key_of(const SheetLine& line) {
    ledger::TextKeyParts parts;
    for (int i = 0; i < ledger::text_key_parts; ++i)
        parts[i] = zero_pad(ledger::cell_integer(line[DebitSu + i]), ledger::text_key_widths[i]);
    return ledger::pack_text_key(parts);
}

} // namespace

PostingDialog::PostingDialog(InvoicingSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm7"));
    set_help_topic(this, QStringLiteral("fa_zauctovani"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    grid_ = new EntryGrid(QStringLiteral("StringGrid1"), sheet_lines, grid_columns(), LineText + 1, 22, this);
    // A filled sheet is looked over before it is saved: a cell opens only when typed into, and
    // Tab goes on to the VAT and control-statement panel.
    grid_->setKeys(EntryGrid::Keys::OpenedByTyping);
    QStringList numbers;
    for (int n = 1; n <= sheet_lines; ++n) numbers << QStringLiteral(" ř. %1:").arg(n);
    grid_->setVerticalHeaderLabels(numbers);
    grid_->verticalHeader()->setFixedWidth(44);
    layout->addWidget(grid_, 1);
    auto* under = new QHBoxLayout;
    auto* totals = new QFormLayout;
    debitTotal_ = new QLabel(this);
    debitTotal_->setObjectName(QStringLiteral("lbMD"));
    creditTotal_ = new QLabel(this);
    creditTotal_->setObjectName(QStringLiteral("lbDAL"));
    totals->addRow(QStringLiteral("MD"), debitTotal_);
    totals->addRow(QStringLiteral("DAL"), creditTotal_);
    accountName_ = new QLabel(this);
    accountName_->setObjectName(QStringLiteral("lbNazevUctu"));
    totals->addRow(QStringLiteral("Účet:"), accountName_);
    errors_ = new QListWidget(this);
    errors_->setObjectName(QStringLiteral("ListBox1"));
    errors_->setMinimumWidth(360);
    errors_->setFocusPolicy(Qt::NoFocus);
    under->addLayout(totals);
    under->addWidget(errors_, 1);
    under->addWidget(buildVatPanel());
    layout->addLayout(under);
    layout->addWidget(buildButtons());
    QMetaObject::connectSlotsByName(this);
    // All twenty lines in view above the panel, within a 1280 x 1024 desk.
    grid_->setMinimumHeight(grid_->horizontalHeader()->sizeHint().height() + 20 * 22 + 2 * grid_->frameWidth() + 18);
    resize(1260, 960);

    connect(grid_, &EntryGrid::cellEdited, this, [this] { check(); });
    connect(grid_, &EntryGrid::moved, this, &PostingDialog::onCellEntered);
    auto* vat_shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert), this);
    connect(vat_shortcut, &QShortcut::activated, vatDocument_, qOverload<>(&QWidget::setFocus));
    set_vat_line_texts(sheet_, {session_.ledger.vat.basic, session_.ledger.vat.reduced1, session_.ledger.vat.reduced2});
    showSheet();
}

QWidget* PostingDialog::buildHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    heading_ = new QLabel(header);
    heading_->setObjectName(QStringLiteral("lbFaktura"));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    row->addWidget(heading_);
    row->addStretch();
    document_ = integer_edit(header, "Edit1", 8);
    auto* document_label = new QLabel(QStringLiteral("Účetní doklad číslo"), header);
    document_label->setBuddy(document_);
    month_ = list_box(header, "ComboBox1", month_names());
    month_->setCurrentIndex(-1);
    auto* month_label = new QLabel(QStringLiteral("Účetní období"), header);
    month_label->setBuddy(month_);
    clearFromLine4_ = new QCheckBox(QStringLiteral("Po zápisu od řádku 7 vše smazat"), header);
    clearFromLine4_->setObjectName(QStringLiteral("scSmazat"));
    for (QWidget* w : {static_cast<QWidget*>(document_label), static_cast<QWidget*>(document_),
                       static_cast<QWidget*>(month_label), static_cast<QWidget*>(month_),
                       static_cast<QWidget*>(clearFromLine4_)})
        row->addWidget(w);
    connect(document_, &QLineEdit::textEdited, this, [this] { check(); });
    connect(month_, &QComboBox::currentIndexChanged, this, [this] { check(); });
    return header;
}

QWidget* PostingDialog::buildVatPanel() {
    auto* panel = new QGroupBox(QStringLiteral("DPH"), this);
    panel->setObjectName(QStringLiteral("Panel11"));
    auto* grid = new QGridLayout(panel);
    vatDocument_ = new QLineEdit(panel);
    vatDocument_->setObjectName(QStringLiteral("Edit10"));
    vatDocument_->setMaxLength(60);
    vatDocument_->setToolTip(QStringLiteral("[Shift+Ins]"));
    auto* document_label = new QLabel(QStringLiteral("DPH doklad"), panel);
    document_label->setBuddy(vatDocument_);
    grid->addWidget(document_label, 0, 0);
    grid->addWidget(vatDocument_, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Kód"), panel), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Daň"), panel), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Základ"), panel), 1, 3);
    const char* names[3][3] = {{"scKod1", "Edit14", "Edit15"}, {"Edit16", "Edit17", "Edit18"}, {"scKod3", "scD3", "scZ3"}};
    const double rates[3] = {session_.ledger.vat.basic, session_.ledger.vat.reduced1, session_.ledger.vat.reduced2};
    for (int r = 0; r < 3; ++r) {
        auto* rate = new QLabel(ledger::rate_text(rates[r]) + QStringLiteral("%:"), panel);
        vat_[r][0] = integer_edit(panel, names[r][0], r < 2 ? 3 : 4);
        vat_[r][1] = decimal_edit(panel, names[r][1]);
        vat_[r][2] = decimal_edit(panel, names[r][2]);
        rate->setBuddy(vat_[r][0]);
        grid->addWidget(rate, 2 + r, 0);
        for (int c = 0; c < 3; ++c) {
            grid->addWidget(vat_[r][c], 2 + r, 1 + c);
            connect(vat_[r][c], &QLineEdit::textEdited, this, [this] { check(); });
        }
    }
    connect(vatDocument_, &QLineEdit::textEdited, this, [this] { check(); });
    taxableSupply_ = new DateField(panel);
    taxableSupply_->setObjectName(QStringLiteral("DateTimePicker1"));
    received_ = new DateField(panel);
    received_->setObjectName(QStringLiteral("scDatumPD"));
    auto* duzp_label = new QLabel(QStringLiteral("DUZP"), panel);
    duzp_label->setBuddy(taxableSupply_);
    auto* received_label = new QLabel(QStringLiteral("Datum přijetí dokladu"), panel);
    received_label->setBuddy(received_);
    grid->addWidget(duzp_label, 5, 0);
    grid->addWidget(taxableSupply_, 5, 1, 1, 3);
    grid->addWidget(received_label, 6, 0);
    grid->addWidget(received_, 6, 1, 1, 3);

    auto* statement = new QGroupBox(QStringLiteral("Údaje pro kontrolní hlášení"), panel);
    auto* form = new QFormLayout(statement);
    section_ = list_box(statement, "scKHSekce", control_statement_sections());
    subject_ = list_box(statement, "scKHPredmet", ledger::supply_subject_items());
    regime_ = list_box(statement, "scKHRezim", ledger::supply_regime_items());
    form->addRow(QStringLiteral("Zařadit do sekce"), section_);
    form->addRow(QStringLiteral("Kód předmětu plnění"), subject_);
    form->addRow(QStringLiteral("Kód režimu plnění"), regime_);
    ratio_ = new QCheckBox(QStringLiteral("Použit poměr"), statement);
    ratio_->setObjectName(QStringLiteral("scKHPomer"));
    section44_ = new QCheckBox(QStringLiteral("§ 44 ZDPH"), statement);
    section44_->setObjectName(QStringLiteral("scKH44ZDPH"));
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(ratio_);
    boxes->addWidget(section44_);
    form->addRow(boxes);
    connect(section_, &QComboBox::currentIndexChanged, this, [this] { check(); });
    grid->addWidget(statement, 7, 0, 1, 4);
    return panel;
}

QWidget* PostingDialog::buildButtons() {
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, buttons);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    QPushButton* chart = button("btOsnova", QStringLiteral("Osnova"));
    QPushButton* outputs = button("btVykony", QStringLiteral("Výkony"));
    unitsViewer_ = button("btKalkJednotky", QStringLiteral("Kalk. jednotky"));
    row->addStretch();
    save_ = button("btUlozit", QStringLiteral("Uložit"));
    QPushButton* cancel = button("btStorno", QStringLiteral("Storno"));
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(chart, &QPushButton::clicked, this, [this] { show_chart_viewer(this, session_); });
    connect(outputs, &QPushButton::clicked, this, [this] { show_outputs_viewer(this, session_); });
    connect(unitsViewer_, &QPushButton::clicked, this, [this] { show_calculation_units_viewer(this, session_); });
    return buttons;
}

void PostingDialog::prepare(const QString& invoice_number, const InvoiceParty& party, bool advance_invoice) {
    party_ = party;
    advance_ = advance_invoice;
    saved_ = false;
    setWindowTitle(window_caption(QStringLiteral("Zaúčtování faktury"), session_.ledger.firmLabel));
    heading_->setText(QStringLiteral("Účtování faktury číslo ") + invoice_number);
    readSheet();
    for (int line = 0; line < 6; ++line)
        for (int entry = 0; entry < 8; ++entry)
            sheet_.lines[line][DebitSu + entry] = session_.issued.posting_template[line][entry];
    for (int line = 0; line < 4; ++line) sheet_.cell(line, InvoiceNumber) = invoice_number;
    sheet_.document = session_.issued.document_number;
    sheet_.taxableSupply = party.taxableSupply;
    sheet_.received = party.taxableSupply;
    sheet_.section = sheet_.subject = sheet_.regime = 0;
    sheet_.ratioUsed = sheet_.section44 = false;
    unitsViewer_->setEnabled(!find_entry(session_.ledgerFolder(), QStringLiteral("Kalk_jed.db")).isEmpty());
    showSheet();
    applyBlocking();
    check();
}

void PostingDialog::showFilledSheet(const PostingSheet& sheet) {
    sheet_ = sheet;
    showSheet();
    applyBlocking();
    check();
}

void PostingDialog::applyBlocking() {
    for (int line = 0; line < sheet_lines; ++line)
        for (int column = 0; column < sheet_columns; ++column) {
            QTableWidgetItem* item = grid_->item(line, column);
            if (!item) {
                item = new QTableWidgetItem;
                grid_->setItem(line, column, item);
            }
            const bool blocked = is_blocked_cell(advance_, line, column);
            item->setFlags(blocked ? item->flags() & ~Qt::ItemIsEditable : item->flags() | Qt::ItemIsEditable);
            item->setData(Qt::BackgroundRole, blocked ? QVariant(QBrush(Qt::red)) : QVariant());
            item->setData(Qt::ForegroundRole, blocked ? QVariant(QBrush(Qt::white)) : QVariant());
        }
}

void PostingDialog::readSheet() {
    for (int line = 0; line < sheet_lines; ++line)
        for (int column = 0; column < sheet_columns; ++column)
            sheet_.lines[line][column] = grid_->cell(line + 1, column + 1);
    sheet_.document = document_->text();
    sheet_.month = month_->currentIndex() + 1;
    sheet_.clearFromLine4 = clearFromLine4_->isChecked();
    sheet_.vatDocument = vatDocument_->text();
    for (int r = 0; r < 3; ++r) sheet_.vat[r] = {vat_[r][0]->text(), vat_[r][1]->text(), vat_[r][2]->text()};
    sheet_.taxableSupply = taxableSupply_->date();
    sheet_.received = received_->date();
    sheet_.section = section_->currentIndex();
    sheet_.subject = subject_->currentIndex();
    sheet_.regime = regime_->currentIndex();
    sheet_.ratioUsed = ratio_->isChecked();
    sheet_.section44 = section44_->isChecked();
}

void PostingDialog::showSheet() {
    // A choice shown here must not run the checks, which read the dialog back into the sheet
    // while the rest of it still shows the sheet before.
    const QSignalBlocker monthShown(month_), sectionShown(section_);
    for (int line = 0; line < sheet_lines; ++line)
        for (int column = 0; column < sheet_columns; ++column)
            grid_->setCell(line + 1, column + 1, sheet_.lines[line][column]);
    document_->setText(sheet_.document);
    month_->setCurrentIndex(sheet_.month - 1);
    clearFromLine4_->setChecked(sheet_.clearFromLine4);
    vatDocument_->setText(sheet_.vatDocument);
    for (int r = 0; r < 3; ++r) {
        vat_[r][0]->setText(sheet_.vat[r].code);
        vat_[r][1]->setText(sheet_.vat[r].tax);
        vat_[r][2]->setText(sheet_.vat[r].base);
    }
    taxableSupply_->setDate(sheet_.taxableSupply);
    received_->setDate(sheet_.received);
    section_->setCurrentIndex(sheet_.section);
    subject_->setCurrentIndex(sheet_.subject);
    regime_->setCurrentIndex(sheet_.regime);
    ratio_->setChecked(sheet_.ratioUsed);
    section44_->setChecked(sheet_.section44);
}

QStringList PostingDialog::check() {
    readSheet();
    const ledger::EntryRules rules = ledger::EntryRules::of(session_.ledger);
    normalise_sheet(sheet_, rules);
    for (int line = 0; line < sheet_lines; ++line)
        for (int column = 0; column < sheet_columns; ++column)
            grid_->setCell(line + 1, column + 1, sheet_.lines[line][column]);
    const SheetTotals totals = sheet_totals(sheet_);
    debitTotal_->setText(format_grouped(totals.debit));
    creditTotal_->setText(format_grouped(totals.credit));
    const QStringList errors = sheet_errors(sheet_, rules);
    errors_->clear();
    errors_->addItems(errors);
    save_->setEnabled(errors.isEmpty());
    return errors;
}

void PostingDialog::onCellEntered(int line, int column) {
    const SheetLine& cells = sheet_.lines[line - 1];
    const ledger::LedgerSession& ledger = session_.ledger;
    if (column >= DebitSu + 1 && column <= DebitOutput + 1)
        accountName_->setText(ledger::account_label(ledger.chartLines, cells[DebitSu], cells[DebitAu]));
    else if (column >= CreditSu + 1 && column <= CreditOutput + 1)
        accountName_->setText(ledger::account_label(ledger.chartLines, cells[CreditSu], cells[CreditAu]));
    else
        accountName_->clear();
    if (column == LineText + 1 && grid_->cell(line, column).isEmpty() && !ledger.textLines.isEmpty()) {
        const QString text = ledger::prefilled_text(ledger.textLines, text_key_of(cells));
        if (!text.isEmpty()) grid_->setCell(line, column, text);
    }
}

void PostingDialog::on_btUlozit_clicked() {
    if (!session_.isOpen()) {
        warn_user(QStringLiteral("Firma není otevřená, doklad nelze uložit."));
        on_btStorno_clicked();
        return;
    }
    if (!check().isEmpty()) return;
    if (!repeatedDocumentAccepted()) return;
    const ledger::EntryRules rules = ledger::EntryRules::of(session_.ledger);
    PostingSheet saving = sheet_;
    QList<qint64> ids;
    try {
        const QList<ledger::JournalRow> rows =
            provisional_rows(saving, rules, party_, session_.year(), DateValue::now());
        const LinkedWork also = linkedWork_ ? linkedWork_(saving.month) : LinkedWork{};
        ids = append_provisional_rows(session_.invoicingFolder(), rows, also);
        linkedWork_ = nullptr;
    } catch (const std::exception& error) {
        // Nothing of this document stands in the provisional journal.
        warn_user(QString::fromUtf8(error.what()));
        return;
    }
    session_.issued.posting_template = posting_template_of(saving);
    clear_after_save(saving);
    sheet_ = saving;
    showSheet();
    saved_ = true;
    printDocument(ids);
    accept();
}

bool PostingDialog::repeatedDocumentAccepted() {
    // The document reaches the ledger's journal later, by the transfer: both journals count.
    const ledger::DocumentNumberCheck numbered{session_.year(), sheet_.month, sheet_.document.trimmed().toLongLong(), {}};
    const std::optional<QString> question =
        ledger::repeated_document_question(numbered, documents_numbered(session_, numbered));
    return !question || ask_yes_no(*question, windowTitle());
}

void PostingDialog::printDocument(const QList<qint64>& ids) {
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), parentWidget());
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    store::Database db(session_.invoicingFolder());
    const ledger::FirmSetup firm = ledger::read_firm_setup(session_.ledger.database());
    preview->show_report(accounting_document_report(firm, session_.year(), posting_title_line(sheet_.document),
                                                    posting_month_line(sheet_.month, session_.year())),
                         ledger::written_rows_sources(db, ids), objectName());
}

void PostingDialog::on_btStorno_clicked() {
    linkedWork_ = nullptr;
    readSheet();
    clear_after_save(sheet_);
    showSheet();
    reject();
}

} // namespace morvel::invoicing
