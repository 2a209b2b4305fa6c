#include "invoicing/windows/received/received_record_window.h"

#include "shared/widgets/account_edit_check.h"
#include "invoicing/core/invoicing_session.h"
#include "invoicing/windows/received/received_fields.h"
#include "ledger/core/entry/open_items.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/address_book/address_book_window.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::invoicing {

namespace {

QLabel* note(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

ReceivedRecordWindow::ReceivedRecordWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm21"));
    setWindowTitle(window_caption(QStringLiteral("Přijatá faktura")));
    set_help_topic(this, QStringLiteral("fa_kniha_faktur"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    build_data_page(pages_);
    build_payments_page(pages_);
    build_posting_page(pages_);
    layout->addWidget(pages_);
    lbZpravy_ = new QListWidget(this);
    lbZpravy_->setObjectName(QStringLiteral("lbZpravy"));
    lbZpravy_->setStyleSheet(QStringLiteral("color: red"));
    lbZpravy_->setMaximumHeight(110);
    layout->addWidget(lbZpravy_);
    auto* buttons = new QHBoxLayout;
    btUlozit_ = new QPushButton(QStringLiteral("Uložit"), this);
    btUlozit_->setObjectName(QStringLiteral("btUlozit"));
    btUlozit_->setShortcut(QKeySequence(Qt::Key_F2));
    auto* save_too = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this);
    connect(save_too, &QShortcut::activated, btUlozit_, &QPushButton::click);
    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    cancel->setObjectName(QStringLiteral("btStorno"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(btUlozit_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    const DateValue today = DateValue::today();
    deDoruceno_->setDate(today);
    deSplatno_->setDate(ledger::due_date_after(today));
    style_form(this);
}

void ReceivedRecordWindow::build_data_page(QTabWidget* pages) {
    auto* page = new QWidget(pages);
    page->setObjectName(QStringLiteral("tsUdaje"));
    auto* grid = new QGridLayout(page);
    edPoradi_ = digits_edit(page, "edPoradi", 6);
    edRok_ = digits_edit(page, "edRok", 4);
    edFaktura_ = digits_edit(page, "edFaktura", 12);
    deDoruceno_ = new DateField(page);
    deDoruceno_->setObjectName(QStringLiteral("deDoruceno"));
    deSplatno_ = new DateField(page);
    deSplatno_->setObjectName(QStringLiteral("deSplatno"));
    edCastka_ = amount_edit(page, "edCastka", true);
    edZaCo_ = text_edit(page, "edZaCo", 30);
    edDodavatel_ = digits_edit(page, "edDodavatel", 5);
    auto* pick = new QPushButton(QStringLiteral("..."), page);
    pick->setObjectName(QStringLiteral("btDodavatel"));
    pick->setToolTip(QStringLiteral("Vybrat dodavatele z adresáře"));
    for (int i = 0; i < 4; ++i) edAdresa_[i] = text_edit(page, QStringLiteral("edAdr%1").arg(i + 1).toLatin1().constData(), 30);
    // Where to pay stands beside the invoice's data, so that the form fits a screen of 1024 lines.
    auto* payee = new QGroupBox(QStringLiteral("Kam platit"), page);
    payee->setObjectName(QStringLiteral("gbKamPlatit"));
    edUcet_ = text_edit(payee, "edUcet", 20);
    edKodBanky_ = digits_edit(payee, "edKodBanky", 4);
    edVS_ = text_edit(payee, "edVS", 10);
    edKS_ = digits_edit(payee, "edKS", 4);
    edSS_ = text_edit(payee, "edSS", 10);
    lbDuplicitni_ = new QLabel(QStringLiteral(" DUPLICITNÍ "), payee);
    lbDuplicitni_->setObjectName(QStringLiteral("lbDuplicitni"));
    lbDuplicitni_->setStyleSheet(QStringLiteral("color: white; background: red; font-weight: bold"));
    lbDuplicitni_->hide();
    cbBlok_ = new QCheckBox(QStringLiteral("Zablokovat pro úhradu"), page);
    cbBlok_->setObjectName(QStringLiteral("cbBlok"));

    add_labelled(grid, 0, 0, QStringLiteral("Pořadové číslo"), edPoradi_);
    add_labelled(grid, 0, 2, QStringLiteral("Rok"), edRok_);
    add_labelled(grid, 1, 0, QStringLiteral("Číslo faktury"), edFaktura_);
    add_labelled(grid, 2, 0, QStringLiteral("Doručeno"), deDoruceno_);
    add_labelled(grid, 2, 2, QStringLiteral("Splatno"), deSplatno_);
    add_labelled(grid, 3, 0, QStringLiteral("Částka"), edCastka_);
    grid->addWidget(new QLabel(QStringLiteral("Kč"), page), 3, 2);
    add_labelled(grid, 4, 0, QStringLiteral("Za co"), edZaCo_, 3);
    add_labelled(grid, 5, 0, QStringLiteral("Dodavatel"), edDodavatel_);
    grid->addWidget(pick, 5, 2, Qt::AlignLeft);
    for (int i = 0; i < 4; ++i) add_labelled(grid, 6 + i, 0, QStringLiteral("Adresa %1").arg(i + 1), edAdresa_[i], 3);
    auto* payee_grid = new QGridLayout(payee);
    add_labelled(payee_grid, 0, 0, QStringLiteral("Účet"), edUcet_);
    add_labelled(payee_grid, 1, 0, QStringLiteral("Kód banky"), edKodBanky_);
    add_labelled(payee_grid, 2, 0, QStringLiteral("VS"), edVS_);
    payee_grid->addWidget(lbDuplicitni_, 2, 2, Qt::AlignLeft);
    add_labelled(payee_grid, 3, 0, QStringLiteral("KS"), edKS_);
    add_labelled(payee_grid, 4, 0, QStringLiteral("SS"), edSS_);
    payee_grid->setColumnStretch(3, 1);
    grid->addWidget(payee, 0, 5, 6, 1, Qt::AlignTop);
    grid->addWidget(cbBlok_, 10, 1, 1, 3);
    grid->setColumnStretch(4, 1);
    pages->addTab(page, QStringLiteral("Údaje"));

    for (QLineEdit* e : {edPoradi_, edRok_, edCastka_, edUcet_, edKodBanky_, edVS_, edKS_, edAdresa_[0], edAdresa_[1],
                         edAdresa_[2], edAdresa_[3]})
        connect(e, &QLineEdit::editingFinished, this, &ReceivedRecordWindow::check);
    connect(edFaktura_, &QLineEdit::editingFinished, this, &ReceivedRecordWindow::invoice_left);
    connect(edDodavatel_, &QLineEdit::editingFinished, this, &ReceivedRecordWindow::supplier_left);
    connect(deDoruceno_, &TkvEdit::exited, this,
            [this] { deSplatno_->setDate(ledger::due_date_after(deDoruceno_->date())); });
}

void ReceivedRecordWindow::build_payments_page(QTabWidget* pages) {
    auto* page = new QWidget(pages);
    page->setObjectName(QStringLiteral("tsPlatby"));
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Datum"), page), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Částka"), page), 0, 2);
    for (int k = 0; k < payment_slots; ++k) {
        edDatum_[k] = text_edit(page, QStringLiteral("edDatum%1").arg(k + 1).toLatin1().constData(), 10);
        edKc_[k] = amount_edit(page, QStringLiteral("edKc%1").arg(k + 1).toLatin1().constData(), true);
        connect(edDatum_[k], &QLineEdit::textEdited, edDatum_[k], [edit = edDatum_[k]](const QString& text) {
            if (!text.contains(QLatin1Char(','))) return;
            const int at = edit->cursorPosition();
            edit->setText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
            edit->setCursorPosition(at);
        });
        auto* label = new QLabel(QStringLiteral("%1. platba").arg(k + 1), page);
        label->setBuddy(edDatum_[k]);
        grid->addWidget(label, k + 1, 0);
        grid->addWidget(edDatum_[k], k + 1, 1);
        grid->addWidget(edKc_[k], k + 1, 2);
        connect(edDatum_[k], &QLineEdit::editingFinished, this, &ReceivedRecordWindow::check);
        connect(edKc_[k], &QLineEdit::editingFinished, this, &ReceivedRecordWindow::check);
    }
    grid->addWidget(note(page, QStringLiteral("Údaje na tomto panelu se aktualizují automaticky při zadání úhrady.\n"
                                             "Ruční opravu zde proto provádějte zcela výjimečně a s maximální opatrností.\n"
                                             "Mějte na paměti, že z faktury nezaplacené můžete udělat fakturu zaplacenou "
                                             "a naopak.\n\nPlatbou se rozumí, že byl zpracován příkaz pro banku. Není to "
                                             "skutečné datum zaplacení. Úhrada se zaúčtuje v účetnictví až po obdržení "
                                             "výpisu z banky.")),
                    payment_slots + 1, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(payment_slots + 2, 1);
    pages->addTab(page, QStringLiteral("Platby"));
}

void ReceivedRecordWindow::build_posting_page(QTabWidget* pages) {
    auto* page = new QWidget(pages);
    page->setObjectName(QStringLiteral("tsZauctovani"));
    auto* grid = new QGridLayout(page);
    grid->addWidget(note(page, QStringLiteral("Údaje se týkají zúčtování faktury, nikoliv plateb.")), 0, 0, 1, 3);
    edMesic_ = digits_edit(page, "edMesic", 2);
    edDoklad_ = digits_edit(page, "edDoklad", 8);
    edSU_ = digits_edit(page, "edSU", 3);
    edAU_ = digits_edit(page, "edAU", 3);
    edSt_ = digits_edit(page, "edSt", 2);
    add_labelled(grid, 1, 0, QStringLiteral("Měsíc zúčtování"), edMesic_);
    add_labelled(grid, 2, 0, QStringLiteral("Účetní doklad"), edDoklad_);
    add_labelled(grid, 3, 0, QStringLiteral("SU"), edSU_);
    add_labelled(grid, 4, 0, QStringLiteral("AU"), edAU_);
    add_labelled(grid, 5, 0, QStringLiteral("Středisko"), edSt_);
    grid->addWidget(note(page, QStringLiteral("Údaje na tomto panelu se aktualizují automaticky při účtování faktury.\n"
                                             "Ruční opravu zde proto provádějte zcela výjimečně a s maximální "
                                             "opatrností,  aby nedošlo k diferenci mezi účetnictvím a knihou došlých "
                                             "faktur.\nÚdaje na tomto panelu nepodléhají žádné logické kontrole.")),
                    6, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(7, 1);
    pages->addTab(page, QStringLiteral("Zaúčtování"));
}

std::optional<qint64> ReceivedRecordWindow::edit(InvoicingSession& session, int book, qint64 id,
                                                 const RecordTexts& texts, std::optional<DateValue> delivered,
                                                 std::optional<DateValue> due, bool blocked) {
    session_ = &session;
    book_ = book;
    id_ = id;
    saved_.reset();
    show_texts(texts);
    if (delivered) deDoruceno_->setDate(*delivered);
    if (due) deSplatno_->setDate(*due);
    cbBlok_->setChecked(blocked);
    pages_->setCurrentIndex(0);
    check();
    edPoradi_->setFocus();
    exec();
    return saved_;
}

void ReceivedRecordWindow::show_texts(const RecordTexts& t) {
    const std::pair<QLineEdit*, const QString*> edits[] = {
        {edPoradi_, &t.order},   {edRok_, &t.year},         {edFaktura_, &t.invoice}, {edCastka_, &t.amount},
        {edZaCo_, &t.what_for},  {edDodavatel_, &t.supplier}, {edUcet_, &t.account}, {edKodBanky_, &t.bank_code},
        {edVS_, &t.variable},    {edKS_, &t.constant},      {edSS_, &t.specific},     {edMesic_, &t.month},
        {edDoklad_, &t.document}, {edSU_, &t.su},           {edAU_, &t.au},           {edSt_, &t.st}};
    for (const auto& [edit, text] : edits) edit->setText(*text);
    for (int i = 0; i < 4; ++i) edAdresa_[i]->setText(t.address[i]);
    for (int k = 0; k < payment_slots; ++k) {
        edDatum_[k]->setText(t.slot_dates[k]);
        edKc_[k]->setText(t.slot_amounts[k]);
    }
}

RecordTexts ReceivedRecordWindow::texts() const {
    RecordTexts t;
    t.order = edPoradi_->text();
    t.year = edRok_->text();
    t.invoice = edFaktura_->text();
    t.amount = edCastka_->text();
    t.what_for = edZaCo_->text();
    t.supplier = edDodavatel_->text();
    for (int i = 0; i < 4; ++i) t.address[i] = edAdresa_[i]->text();
    t.account = edUcet_->text();
    t.bank_code = edKodBanky_->text();
    t.variable = edVS_->text();
    t.constant = edKS_->text();
    t.specific = edSS_->text();
    for (int k = 0; k < payment_slots; ++k) {
        t.slot_dates[k] = edDatum_[k]->text();
        t.slot_amounts[k] = edKc_[k]->text();
    }
    t.month = edMesic_->text();
    t.document = edDoklad_->text();
    t.su = edSU_->text();
    t.au = edAU_->text();
    t.st = edSt_->text();
    return t;
}

QStringList ReceivedRecordWindow::messages() const {
    QStringList list;
    for (int i = 0; i < lbZpravy_->count(); ++i) list << lbZpravy_->item(i)->text();
    return list;
}

void ReceivedRecordWindow::check() {
    if (!session_) return;
    const RecordTexts t = texts();
    lbDuplicitni_->setVisible(duplicate_variable(*session_->db, book_, id_, t));
    const QStringList faults = record_faults(t, session_->year());
    lbZpravy_->clear();
    lbZpravy_->addItems(faults);
    lbZpravy_->setVisible(!faults.isEmpty());
    btUlozit_->setEnabled(faults.isEmpty());
}

void ReceivedRecordWindow::supplier_left() {
    const int number = edDodavatel_->text().trimmed().toInt();
    if (number > 0) {
        RecordTexts t = texts();
        apply_supplier(t, find_supplier(session_->ledger.database(), number));
        show_texts(t);
    }
    check();
}

void ReceivedRecordWindow::invoice_left() {
    if (edVS_->text().trimmed().isEmpty()) edVS_->setText(edFaktura_->text());
    check();
}

void ReceivedRecordWindow::on_btDodavatel_clicked() {
    auto* book = findChild<AddressBookWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!book) {
        book = new AddressBookWindow(this);
        book->setWindowFlag(Qt::Window, true);
    }
    book->open_on(session_->ledger.database());
    book->set_choosing(true);
    if (book->exec() == QDialog::Accepted) {
        if (const std::optional<qint64> number = book->chosen_number()) {
            SupplierFill fill = find_supplier(session_->ledger.database(), int(*number));
            RecordTexts t = texts();
            t.supplier = QString::number(*number);
            t.address = fill.address;
            t.account = fill.account;
            t.bank_code = fill.bank_code;
            show_texts(t);
        }
    }
    check();
}

void ReceivedRecordWindow::on_btUlozit_clicked() {
    check();
    if (!btUlozit_->isEnabled()) return;
    if (!typed_account_kept(edUcet_, QStringLiteral("Účet dodavatele"))) return;
    try {
        saved_ = save_book_row(*session_->db, book_, id_,
                               record_values(texts(), deDoruceno_->date(), deSplatno_->date(), cbBlok_->isChecked()));
        accept();
    } catch (const std::exception& error) {
        warn_user(QString::fromUtf8(error.what()));
    }
}

} // namespace morvel::invoicing
