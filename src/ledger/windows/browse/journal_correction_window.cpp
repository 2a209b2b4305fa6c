#include "ledger/windows/browse/journal_correction_window.h"

#include "ledger/windows/browse/journal_browse_window.h"
#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/entry/open_items.h"
#include "ledger/core/entry/vat_panel_rules.h"
#include "ledger/core/ledger_session.h"
#include "platform/store/table_cursor.h"
#include "shared/core/action_error.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

const QStringList section_items{QString(),
                                QStringLiteral("A.1."),
                                QStringLiteral("A.2."),
                                QStringLiteral("A.3."),
                                QStringLiteral("A.4."),
                                QStringLiteral("A.5."),
                                QStringLiteral("B.1."),
                                QStringLiteral("B.2."),
                                QStringLiteral("B.3.")};

int regime_item_of(int code) {
    const QStringList& items = supply_regime_items();
    for (int i = 0; i < items.size(); ++i)
        if (regime_value(items[i]) == code) return i;
    return -1;
}

// A caption and its field in the next row of a grid.
void add_row(QGridLayout* grid, const QString& caption, QWidget* field, int column = 0) {
    const int row = grid->rowCount();
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1);
}

QGroupBox* group(QWidget* parent, const QString& title, QGridLayout*& grid) {
    auto* box = new QGroupBox(title, parent);
    grid = new QGridLayout(box);
    return box;
}

} // namespace

QLineEdit* JournalCorrectionWindow::edit(QWidget* parent, const char* name, int length, int decimals) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(name));
    if (decimals < 0) {
        attach_integer_filter(e, minus_never, length);
        e->setMaxLength(length);
    } else if (decimals > 0) {
        attach_decimal_filter(e, minus_first_only, length, decimals);
        e->setMaxLength(length);
        e->setAlignment(Qt::AlignRight);
    } else {
        e->setMaxLength(length); // plain text
    }
    fit_edit_to_length(e);
    connect(e, &QLineEdit::textChanged, this, &JournalCorrectionWindow::recheck);
    return e;
}

JournalCorrectionWindow::JournalCorrectionWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm14"));
    set_help_topic(this, QStringLiteral("uc_prohlizeni_detail"));
    auto* layout = new QGridLayout(this);

    QGridLayout* g = nullptr;
    auto* basic = group(this, QStringLiteral("Základní údaje"), g);
    postingDate_ = new DateField(basic);
    postingDate_->setObjectName(QStringLiteral("dtDatum"));
    add_row(g, QStringLiteral("Datum"), postingDate_);
    document_ = edit(basic, "Doklad", 8);
    add_row(g, QStringLiteral("Doklad"), document_);
    month_ = edit(basic, "Mesic", 2);
    add_row(g, QStringLiteral("Měsíc"), month_);
    layout->addWidget(basic, 0, 0);

    auto* account = group(this, QStringLiteral("Účtový předpis"), g);
    su_ = edit(account, "Su", 3);
    add_row(g, QStringLiteral("SU"), su_);
    au_ = edit(account, "Au", 3);
    add_row(g, QStringLiteral("AU"), au_);
    centre_ = edit(account, "St", 2);
    add_row(g, QStringLiteral("Středisko"), centre_);
    output_ = edit(account, "Vykon", 3);
    add_row(g, QStringLiteral("Výkon"), output_);
    calcUnit_ = edit(account, "KalkJed", 6);
    add_row(g, QStringLiteral("Kalk. jedn."), calcUnit_);
    layout->addWidget(account, 1, 0);

    auto* amounts = group(this, QStringLiteral("Účtovaná částka"), g);
    debit_ = edit(amounts, "KcsMD", 15, 2);
    add_row(g, QStringLiteral("MD"), debit_);
    credit_ = edit(amounts, "KcsDal", 15, 2);
    add_row(g, QStringLiteral("DAL"), credit_);
    layout->addWidget(amounts, 2, 0);

    auto* others = group(this, QStringLiteral("Ostatní údaje"), g);
    text_ = edit(others, "Text", 30, 0);
    add_row(g, QStringLiteral("Text"), text_);
    invoice_ = edit(others, "Cfa", 12);
    add_row(g, QStringLiteral("Číslo faktury"), invoice_);
    nj1_ = edit(others, "Nj1", 15, 3);
    add_row(g, QStringLiteral("Naturální jednotka 1"), nj1_);
    nj2_ = edit(others, "Nj2", 15, 3);
    add_row(g, QStringLiteral("Naturální jednotka 2"), nj2_);
    dic_ = edit(others, "Dic", 15, 0);
    add_row(g, QStringLiteral("DIČ"), dic_);
    layout->addWidget(others, 3, 0);

    auto* openItems = group(this, QStringLiteral("Údaje pro saldokonto"), g);
    partner_ = edit(openItems, "DodOdb", 5);
    add_row(g, QStringLiteral("Odběratel/Dodavatel číslo"), partner_);
    connect(partner_, &QLineEdit::editingFinished, this, &JournalCorrectionWindow::lookUpPartner);
    for (int i = 0; i < 4; ++i) {
        address_[i] = edit(openItems, QStringLiteral("A%1").arg(i + 1).toLatin1().constData(), 30, 0);
        add_row(g, i == 0 ? QStringLiteral("Adresa") : QString(), address_[i]);
    }
    bank_ = edit(openItems, "Banka", 25, 0);
    add_row(g, QStringLiteral("Banka"), bank_);
    issueDate_ = new DateField(openItems);
    issueDate_->setObjectName(QStringLiteral("dtVystaveni"));
    add_row(g, QStringLiteral("Datum vystavení"), issueDate_);
    issueCaption_ = qobject_cast<QLabel*>(g->itemAtPosition(g->rowCount() - 1, 0)->widget());
    dueDate_ = new DateField(openItems);
    dueDate_->setObjectName(QStringLiteral("dtSplatnosti"));
    add_row(g, QStringLiteral("Datum splatnosti"), dueDate_);
    dueCaption_ = qobject_cast<QLabel*>(g->itemAtPosition(g->rowCount() - 1, 0)->widget());
    auto* clear = new QLabel(QStringLiteral("<a href=\"#\">Smazat údaje</a>"), openItems);
    clear->setObjectName(QStringLiteral("lbSmazatUdaje"));
    connect(clear, &QLabel::linkActivated, this, &JournalCorrectionWindow::clearPartner);
    g->addWidget(clear, g->rowCount(), 1);
    layout->addWidget(openItems, 0, 1, 2, 1);

    auto* vat = group(this, QStringLiteral("Podklady pro zúčtování DPH"), g);
    vatDocument_ = edit(vat, "DphDoklad", 60, 0);
    vatDocument_->setMinimumWidth(vatDocument_->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('M'))));
    add_row(g, QStringLiteral("Daňový doklad"), vatDocument_);
    duzp_ = edit(vat, "Duzp", 10, 0);
    add_row(g, QStringLiteral("DUZP"), duzp_);
    auto* rates = new QGridLayout;
    rates->addWidget(new QLabel(QStringLiteral("Kód"), vat), 0, 1);
    rates->addWidget(new QLabel(QStringLiteral("DPH"), vat), 0, 2);
    rates->addWidget(new QLabel(QStringLiteral("Základ"), vat), 0, 3);
    const char* names[3] = {"Dph22", "Dph5", "Dph10"};
    for (int i = 0; i < 3; ++i) {
        rateLabels_[i] = new QLabel(vat);
        vatCode_[i] = edit(vat, (QString::fromLatin1(names[i]) + QStringLiteral("Kod")).toLatin1().constData(), 3);
        vatTax_[i] = edit(vat, (QString::fromLatin1(names[i]) + QStringLiteral("Kcs")).toLatin1().constData(), 15, 2);
        vatBase_[i] = edit(vat, (QString::fromLatin1(names[i]) + QStringLiteral("Zaklad")).toLatin1().constData(), 15, 2);
        rateLabels_[i]->setBuddy(vatCode_[i]);
        rates->addWidget(rateLabels_[i], i + 1, 0);
        rates->addWidget(vatCode_[i], i + 1, 1);
        rates->addWidget(vatTax_[i], i + 1, 2);
        rates->addWidget(vatBase_[i], i + 1, 3);
    }
    g->addLayout(rates, g->rowCount(), 0, 1, 2);
    khRatio_ = new QCheckBox(QStringLiteral("KH použit poměr"), vat);
    khRatio_->setObjectName(QStringLiteral("cbKhPomer"));
    kh44_ = new QCheckBox(QStringLiteral("KH § 44 ZDPH"), vat);
    kh44_->setObjectName(QStringLiteral("cbKh44"));
    g->addWidget(khRatio_, g->rowCount(), 1);
    g->addWidget(kh44_, g->rowCount(), 1);
    subject_ = new QComboBox(vat);
    subject_->setObjectName(QStringLiteral("scKHPredmet"));
    subject_->addItems(supply_subject_items());
    add_row(g, QStringLiteral("KH kód předmětu plnění"), subject_);
    regime_ = new QComboBox(vat);
    regime_->setObjectName(QStringLiteral("scKHRezim"));
    regime_->addItems(supply_regime_items());
    add_row(g, QStringLiteral("KH kód režimu plnění"), regime_);
    section_ = new QComboBox(vat);
    section_->setObjectName(QStringLiteral("scKHSekce"));
    section_->addItems(section_items);
    add_row(g, QStringLiteral("Zařadit do sekce"), section_);
    receiptDate_ = new DateField(vat);
    receiptDate_->setEmptyAllowed(true);
    receiptDate_->setObjectName(QStringLiteral("scDatumPrijetiDokladu"));
    add_row(g, QStringLiteral("Datum přijetí dokladu"), receiptDate_);
    layout->addWidget(vat, 2, 1, 2, 1);

    auto* faultsBox = new QGroupBox(QStringLiteral("Chybový protokol"), this);
    auto* faultsLayout = new QVBoxLayout(faultsBox);
    faults_ = new QListWidget(faultsBox);
    faults_->setObjectName(QStringLiteral("mmChyby"));
    faults_->setStyleSheet(QStringLiteral("color: red;"));
    faults_->setMaximumHeight(faults_->fontMetrics().height() * 6);
    faultsLayout->addWidget(faults_);
    layout->addWidget(faultsBox, 4, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    auto* acUlozit = add_window_action(this, QStringLiteral("acUlozit"), QStringLiteral("Uložit"),
                                       {QKeySequence(Qt::CTRL | Qt::Key_S)});
    connect(acUlozit, &QAction::triggered, this, [this] {
        if (saveButton_->isEnabled()) save();
    });
    saveButton_ = make_button(this, QStringLiteral("btUlozit"), QStringLiteral("Uložit"));
    connect(saveButton_, &QPushButton::clicked, this, &JournalCorrectionWindow::save);
    auto* storno = make_button(this, QStringLiteral("btStorno"), QStringLiteral("Storno"));
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    auto* vatCodes = make_button(this, QStringLiteral("btKodyDph"), QStringLiteral("? Kódy DPH"));
    connect(vatCodes, &QPushButton::clicked, this, [] { show_help(QStringLiteral("uc_kody_dph")); });
    buttons->addWidget(saveButton_);
    buttons->addWidget(storno);
    buttons->addStretch();
    buttons->addWidget(vatCodes);
    layout->addLayout(buttons, 5, 0, 1, 2);

    for (QComboBox* c : {subject_, regime_, section_})
        connect(c, &QComboBox::currentIndexChanged, this, &JournalCorrectionWindow::recheck);
    // A row may come without these dates; the fields then stay empty and the row keeps none.
    for (DateField* d : {postingDate_, issueDate_, dueDate_})
        d->setEmptyAllowed(true);
    style_form(this);
}

bool JournalCorrectionWindow::correct(qint64 rowId, const store::Record& row) {
    rowId_ = rowId;
    rowYear_ = row.integer(QStringLiteral("Rok_zuctovani"));
    setWindowTitle(window_caption(QStringLiteral("Oprava účetní položky"), session_.firmLabel));
    const double rates[3] = {session_.vat.basic, session_.vat.reduced1, session_.vat.reduced2};
    for (int i = 0; i < 3; ++i)
        rateLabels_[i]->setText(rate_text(rates[i]) + QStringLiteral(" %"));
    fill(correction_form_of(row));
    document_->setFocus();
    return exec() == QDialog::Accepted;
}

void JournalCorrectionWindow::fill(const CorrectionForm& f) {
    filling_ = true;
    postingDate_->setDate(f.postingDate);
    document_->setText(f.document);
    month_->setText(f.month);
    su_->setText(f.su);
    au_->setText(f.au);
    centre_->setText(f.centre);
    output_->setText(f.output);
    calcUnit_->setText(f.calcUnit);
    debit_->setText(f.debit);
    credit_->setText(f.credit);
    partner_->setText(f.partner);
    for (int i = 0; i < 4; ++i)
        address_[i]->setText(f.address[i]);
    bank_->setText(f.bank);
    dic_->setText(f.dic);
    const EntryRules rules = EntryRules::of(session_);
    const bool invoiceRow = je_to_faktura(f, rules);
    issueDate_->setDate(invoiceRow ? f.issueDate : f.postingDate);
    dueDate_->setDate(invoiceRow ? f.dueDate : f.postingDate);
    vatDocument_->setText(f.vatDocument);
    duzp_->setText(f.duzp);
    for (int i = 0; i < 3; ++i) {
        vatCode_[i]->setText(f.vatCode[i]);
        vatTax_[i]->setText(f.vatTax[i]);
        vatBase_[i]->setText(f.vatBase[i]);
    }
    khRatio_->setChecked(f.khRatio);
    kh44_->setChecked(f.kh44);
    // A code that no item carries shows no item and is kept unless the user picks one.
    storedSubject_ = f.subject;
    storedRegime_ = f.regime;
    subject_->setCurrentIndex(subject_item_of(f.subject));
    regime_->setCurrentIndex(regime_item_of(f.regime));
    section_->setCurrentIndex(std::max(0, static_cast<int>(section_items.indexOf(f.section.trimmed()))));
    receiptDate_->setDate(DateValue::fromDate(QDate::fromString(f.receiptDate, QStringLiteral("d.M.yyyy"))));
    text_->setText(f.text);
    invoice_->setText(f.invoice);
    nj1_->setText(f.nj1);
    nj2_->setText(f.nj2);
    filling_ = false;
    recheck();
}

CorrectionForm JournalCorrectionWindow::form() const {
    CorrectionForm f;
    f.postingDate = postingDate_->date();
    f.document = document_->text();
    f.month = month_->text();
    f.su = su_->text();
    f.au = au_->text();
    f.centre = centre_->text();
    f.output = output_->text();
    f.calcUnit = calcUnit_->text();
    f.debit = debit_->text();
    f.credit = credit_->text();
    f.partner = partner_->text();
    for (int i = 0; i < 4; ++i)
        f.address[i] = address_[i]->text();
    f.bank = bank_->text();
    f.dic = dic_->text();
    f.issueDate = issueDate_->date();
    f.dueDate = dueDate_->date();
    f.vatDocument = vatDocument_->text();
    f.duzp = duzp_->text();
    for (int i = 0; i < 3; ++i) {
        f.vatCode[i] = vatCode_[i]->text();
        f.vatTax[i] = vatTax_[i]->text();
        f.vatBase[i] = vatBase_[i]->text();
    }
    f.khRatio = khRatio_->isChecked();
    f.kh44 = kh44_->isChecked();
    f.subject = subject_->currentIndex() >= 0 ? subject_value(subject_->currentText()) : storedSubject_;
    f.regime = regime_->currentIndex() >= 0 ? regime_value(regime_->currentText()) : storedRegime_;
    f.section = section_->currentText();
    f.receiptDate = receiptDate_->text();
    f.text = text_->text();
    f.invoice = invoice_->text();
    f.nj1 = nj1_->text();
    f.nj2 = nj2_->text();
    return f;
}

void JournalCorrectionWindow::recheck() {
    if (filling_) return;
    const CorrectionForm f = form();
    const EntryRules rules = EntryRules::of(session_);
    const QStringList found = correction_faults(f, rules, session_.year, rowYear_);
    faults_->clear();
    faults_->addItems(found);
    saveButton_->setEnabled(found.isEmpty());
    const bool invoiceRow = je_to_faktura(f, rules);
    for (QWidget* w : std::initializer_list<QWidget*>{issueDate_, dueDate_, issueCaption_, dueCaption_})
        w->setVisible(invoiceRow);
}

void JournalCorrectionWindow::lookUpPartner() {
    const int number = cell_integer(partner_->text());
    if (number == 0) return;
    for (QLineEdit* line : address_)
        if (!line->text().trimmed().isEmpty()) return;
    if (const std::optional<Partner> p = find_partner(session_.database(), number))
        for (int i = 0; i < 4; ++i)
            address_[i]->setText(p->lines[i]);
}

void JournalCorrectionWindow::clearPartner() {
    partner_->setText(QStringLiteral("0"));
    for (QLineEdit* line : address_)
        line->clear();
    recheck();
    partner_->setFocus();
}

void JournalCorrectionWindow::save() {
    try {
        write_correction(session_.database(), rowId_, form(), EntryRules::of(session_), session_.year,
                         session_.controlRecordPath());
    } catch (const ActionError& e) {
        QMessageBox::warning(this, program_title(), e.message());
        return; // the window stays with the row as the user left it
    }
    accept();
}

void open_journal_correction(JournalBrowseWindow& browse, LedgerSession& session) {
    store::TableCursor& journal = browse.journal();
    if (journal.position() < 0) return;
    kept_window<JournalCorrectionWindow>(&browse, session).correct(journal.bookmark(), journal.record());
}

} // namespace morvel::ledger
