#include "ledger/windows/cash_voucher_window.h"

#include "ledger/core/cash/cash_voucher_report.h"
#include "ledger/core/cash/cash_voucher_table.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/entry/open_items.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/windows/cash_voucher_list_window.h"
#include "ledger/windows/browse/kept_window.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"
#include "ledger/windows/report_preview.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QLineEdit* edit(QWidget* owner, const QString& name, int length) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(name);
    e->setMaxLength(length);
    fit_edit_to_length(e);
    return e;
}

QLineEdit* digits(QWidget* owner, const QString& name, int length) {
    auto* e = edit(owner, name, length);
    attach_integer_filter(e, minus_never, length);
    return e;
}

QLabel* label(QWidget* owner, const QString& name) {
    auto* l = new QLabel(owner);
    l->setObjectName(name);
    return l;
}

} // namespace

CashVoucherWindow::CashVoucherWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm123"));
    auto* layout = new QVBoxLayout(this);
    lbNadpis_ = label(this, QStringLiteral("lbNadpis"));
    QFont heading = lbNadpis_->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lbNadpis_->setFont(heading);
    lbNadpis_->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbNadpis_);

    auto* g = new QGridLayout;
    edDoklad_ = digits(this, QStringLiteral("edDoklad"), 8);
    lbJmeno_ = label(this, QStringLiteral("lbJmeno"));
    lbJmeno_->setText(QStringLiteral("Vyplaceno komu"));
    edJmeno_ = edit(this, QStringLiteral("edJmeno"), 50);
    edAdresa_ = edit(this, QStringLiteral("edAdresa"), 50);
    lbKc_ = label(this, QStringLiteral("lbKc"));
    edSlovy_ = edit(this, QStringLiteral("edSlovy"), 70);
    edUcel_ = edit(this, QStringLiteral("edUcel"), 50);
    edKde_ = edit(this, QStringLiteral("edKde"), 30);
    int row = 0;
    const auto add = [&](const QString& caption, QWidget* field) {
        g->addWidget(new QLabel(caption, this), row, 0);
        g->addWidget(field, row++, 1);
    };
    add(QStringLiteral("Pokladního doklad číslo"), edDoklad_);
    g->addWidget(lbJmeno_, row, 0);
    g->addWidget(edJmeno_, row++, 1);
    add(QStringLiteral("Adresa"), edAdresa_);
    add(QStringLiteral("Částka"), lbKc_);
    add(QStringLiteral("Slovy"), edSlovy_);
    add(QStringLiteral("Účel platby"), edUcel_);
    add(QStringLiteral("Kde (např. v Praze dne)"), edKde_);
    layout->addLayout(g);

    auto* vat = new QGroupBox(QStringLiteral("Daň z přidané hodnoty"), this);
    auto* v = new QGridLayout(vat);
    lbSazba1_ = label(vat, QStringLiteral("lbSazba1"));
    lbSazba2_ = label(vat, QStringLiteral("lbSazba2"));
    lbDph1_ = label(vat, QStringLiteral("lbDph1"));
    lbDph2_ = label(vat, QStringLiteral("lbDph2"));
    lbCfa_ = label(vat, QStringLiteral("lbCfa"));
    lbDodOdb_ = label(vat, QStringLiteral("lbDodOdb"));
    for (QLabel* amount : {lbDph1_, lbDph2_})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->addWidget(lbSazba1_, 0, 0);
    v->addWidget(lbDph1_, 0, 1);
    v->addWidget(lbSazba2_, 1, 0);
    v->addWidget(lbDph2_, 1, 1);
    v->addWidget(new QLabel(QStringLiteral("číslo faktury"), vat), 0, 2);
    v->addWidget(lbCfa_, 0, 3);
    v->addWidget(new QLabel(QStringLiteral("dodavatel (odběratel):"), vat), 1, 2);
    v->addWidget(lbDodOdb_, 1, 3);
    layout->addWidget(vat);

    auto* range = new QHBoxLayout;
    edOd_ = digits(this, QStringLiteral("edOd"), 8);
    edDo_ = digits(this, QStringLiteral("edDo"), 8);
    range->addWidget(new QLabel(QStringLiteral("číslo od-do"), this));
    range->addWidget(edOd_);
    range->addWidget(edDo_);
    range->addStretch();
    layout->addLayout(range);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    connect(button("btUlozit", "Uložit"), &QPushButton::clicked, this, [this] {
        if (store()) accept();
    });
    connect(button("btAdresar", "Adresář"), &QPushButton::clicked, this, &CashVoucherWindow::pick_address);
    connect(button("btTisk", "Tisk"), &QPushButton::clicked, this, &CashVoucherWindow::print_range);
    btProhlizet_ = button("btProhlizet", "Prohlížet / Opravit");
    connect(btProhlizet_, &QPushButton::clicked, this, &CashVoucherWindow::browse);
    buttons->addStretch();
    connect(button("btZpet", "Zpět"), &QPushButton::clicked, this, &CashVoucherWindow::reject);
    layout->addLayout(buttons);

    // The place is typed with a full stop where a comma is pressed ("3.4.2026").
    connect(edKde_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.contains(QLatin1Char(','))) return;
        const int caret = edKde_->cursorPosition();
        edKde_->setText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
        edKde_->setCursorPosition(caret);
    });
    style_form(this);
}

void CashVoucherWindow::setVoucher(const CashVoucher& v) {
    base_ = v;
    storedId_ = 0;
    setWindowTitle(window_caption(QStringLiteral("Pokladní doklad"), session_.firmLabel));
    lbNadpis_->setText(voucher_heading(v.kind));
    lbJmeno_->setText(voucher_name_caption(v.kind));
    edDoklad_->setText(v.number);
    edJmeno_->setText(v.name_line);
    edAdresa_->setText(v.address_line);
    lbKc_->setText(v.amount_label);
    edSlovy_->setText(v.in_words);
    edUcel_->setText(v.purpose);
    edKde_->setText(v.place);
    lbSazba1_->setText(rate_text(session_.vat.basic) + QStringLiteral(" %"));
    lbSazba2_->setText(rate_text(session_.vat.reduced1) + QStringLiteral(" %"));
    lbDph1_->setText(v.vat1);
    lbDph2_->setText(v.vat2);
    lbCfa_->setText(v.invoice);
    lbDodOdb_->setText(v.partner);
    edJmeno_->setFocus();
}

CashVoucher CashVoucherWindow::voucher() const {
    CashVoucher v = base_;
    v.number = edDoklad_->text();
    v.name_line = edJmeno_->text();
    v.address_line = edAdresa_->text();
    v.in_words = edSlovy_->text();
    v.purpose = edUcel_->text();
    v.place = edKde_->text();
    return v;
}

bool CashVoucherWindow::store() {
    const CashVoucher v = voucher();
    const VoucherFault fault = check_cash_voucher(v);
    if (!fault.ok()) {
        QMessageBox::information(this, windowTitle(), fault.message);
        using F = VoucherFault::Field;
        const QHash<F, QLineEdit*> fields{{F::Number, edDoklad_}, {F::NameLine, edJmeno_}, {F::Words, edSlovy_},
                                          {F::Purpose, edUcel_},  {F::Place, edKde_}};
        if (QLineEdit* field = fields.value(fault.field)) field->setFocus();
        return false;
    }
    storedId_ = store_cash_voucher(session_.database(), v);
    return true;
}

void CashVoucherWindow::reject() {
    if (ask_yes_no(QStringLiteral("Zapsat větu do pokladny?"), windowTitle())) {
        if (store()) accept();
        return;
    }
    QDialog::reject();
}

void CashVoucherWindow::print_range() {
    store::Database& db = session_.database();
    const QString od = edOd_->text().trimmed(), po = edDo_->text().trimmed();
    QList<StoredVoucher> vouchers;
    if (od.isEmpty() && po.isEmpty()) {
        // Without a range the voucher on the screen is printed; it is stored first, as "Uložit" does.
        if (!store()) return;
        const qint64 number = voucher().number.toLongLong();
        for (const StoredVoucher& s : cash_vouchers_in_range(db, number, number))
            if (s.id == storedId_) vouchers << s;
    } else {
        const qint64 from = od.isEmpty() ? 0 : od.toLongLong();
        const qint64 to = po.isEmpty() ? 99999999 : po.toLongLong();
        vouchers = cash_vouchers_in_range(db, from, to);
        if (vouchers.isEmpty()) {
            QMessageBox::information(this, windowTitle(),
                                     QStringLiteral("Pokladní doklady s čísly od %1 do %2 nejsou uloženy.").arg(from).arg(to));
            edOd_->setFocus();
            return;
        }
    }
    // The preview stays open after the voucher window closes: it belongs to the entry window.
    preview_report(parentWidget(), cash_voucher_report(),
                   cash_voucher_sources(vouchers, read_firm_setup(db), session_.vat, session_.year,
                                        QDateTime::currentDateTime()),
                   objectName());
    QDialog::done(storedId_ != 0 ? QDialog::Accepted : QDialog::Rejected);
}

void CashVoucherWindow::pick_address() {
    const std::optional<int> number = choose_partner(this, session_);
    if (!number) return;
    const std::optional<Partner> p = find_partner(session_.database(), *number);
    if (!p) return;
    edJmeno_->setText((p->lines[0] + QLatin1Char(' ') + p->lines[1] + QStringLiteral(", ") + p->lines[2]).left(50));
    edAdresa_->setText((p->postcode + QLatin1Char(' ') + p->lines[3]).left(50));
}

void CashVoucherWindow::browse() {
    btProhlizet_->setEnabled(false);
    kept_window<CashVoucherListWindow>(this, session_).showList();
    btProhlizet_->setEnabled(true);
}

} // namespace morvel::ledger
