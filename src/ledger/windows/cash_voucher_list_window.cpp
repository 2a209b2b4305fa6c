#include "ledger/windows/cash_voucher_list_window.h"

#include "ledger/core/ledger_session.h"
#include "ledger/windows/list_grid.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QPushButton* button(QWidget* owner, QBoxLayout* row, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

} // namespace

CashVoucherListWindow::CashVoucherListWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm125"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    scTrideni_ = new QComboBox(this);
    scTrideni_->setObjectName(QStringLiteral("scTrideni"));
    scTrideni_->addItems(voucher_order_names());
    top->addWidget(new QLabel(QStringLiteral("Třídit podle"), this));
    top->addWidget(scTrideni_);
    top->addStretch();
    layout->addLayout(top);
    grid_ = new ListGrid(QStringLiteral("DBGrid1"),
                         {QStringLiteral("přij.-výd."), QStringLiteral("doklad"), QStringLiteral("číslo faktury"),
                          QStringLiteral("dod. - odb."), QStringLiteral("částka Kč"), QStringLiteral("adresa"),
                          QStringLiteral("účel platby")},
                         this);
    grid_->setMinimumSize(760, 320);
    layout->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    btOpravit_ = button(this, buttons, "btOpravit", "Opravit");
    btSmazat_ = button(this, buttons, "btSmazat", "Smazat");
    buttons->addStretch();
    auto* back = button(this, buttons, "btZpet", "Zpět");
    layout->addLayout(buttons);
    connect(btOpravit_, &QPushButton::clicked, this, &CashVoucherListWindow::correct);
    connect(btSmazat_, &QPushButton::clicked, this, &CashVoucherListWindow::remove);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(scTrideni_, &QComboBox::activated, this, [this] {
        reload(currentId());
        grid_->setFocus();
    });
    style_form(this);
}

void CashVoucherListWindow::showList() {
setWindowTitle(window_caption(QStringLiteral("Pokladní doklady"), session_.firmLabel));
    scTrideni_->setCurrentIndex(0);
    reload(0);
    grid_->setFocus();
    exec();
}

void CashVoucherListWindow::reload(qint64 id) {
    rows_ = cash_vouchers(session_.database(), scTrideni_->currentIndex());
    QList<QStringList> cells;
    int found = 0;
    for (int i = 0; i < rows_.size(); ++i) {
        const StoredVoucher& s = rows_[i];
        const CashVoucher& v = s.voucher;
        cells << QStringList{v.kind == CashVoucher::Receipt ? QStringLiteral("příjmový") : QStringLiteral("výdajový"),
                             v.number, v.invoice, v.partner, s.amount, v.name_line, v.purpose};
        if (s.id == id) found = i;
    }
    grid_->setRows(cells, {false, true, true, true, true, false, false});
    grid_->goToRow(found);
    btOpravit_->setEnabled(!rows_.isEmpty());
    btSmazat_->setEnabled(!rows_.isEmpty());
}

qint64 CashVoucherListWindow::currentId() const {
    const int row = grid_->currentRowIndex();
    return row >= 0 && row < rows_.size() ? rows_[row].id : 0;
}

void CashVoucherListWindow::correct() {
    const qint64 id = currentId();
    if (!id) return;
    CashVoucherCorrectionWindow window(this);
    window.setWindowTitle(window_caption(QStringLiteral("Oprava pokladního dokladu"), session_.firmLabel));
    window.setVoucher(rows_[grid_->currentRowIndex()]);
    if (window.exec() == QDialog::Accepted && !correct_cash_voucher(session_.database(), id, window.correction()))
        QMessageBox::information(this, windowTitle(), QStringLiteral("Záznam mezitím odstranil jiný program."));
    reload(id);
    grid_->setFocus();
}

void CashVoucherListWindow::remove() {
    const qint64 id = currentId();
    if (!id) return;
    if (ask_yes_no(QStringLiteral("Opravdu chcete vypustit označenou adresu?"), windowTitle()))
        delete_cash_voucher(session_.database(), id);
    reload(id);
    grid_->setFocus();
}

CashVoucherCorrectionWindow::CashVoucherCorrectionWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm126"));
    setWindowTitle(window_caption(QStringLiteral("Oprava pokladního dokladu")));
    auto* layout = new QVBoxLayout(this);
    lbNadpis_ = new QLabel(this);
    lbNadpis_->setObjectName(QStringLiteral("lbNadpis"));
    layout->addWidget(lbNadpis_);
    auto* form = new QFormLayout;
    const auto field = [&](const char* name, const char* caption, int length, bool digits) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        if (digits) attach_integer_filter(e, minus_never, length);
        fit_edit_to_length(e);
        form->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    edDoklad_ = field("edDoklad", "Doklad", 8, true);
    edCfa_ = field("edCfa", "Číslo faktury", 12, true);
    edDodOdb_ = field("edDodOdb", "Dodavatel-odběratel", 5, true);
    edKcs_ = field("edKcs", "Částka", 15, false);
    edKcs_->setReadOnly(true);
    edAdresa_ = field("edAdresa", "Adresa", 50, false);
    edUcel_ = field("edUcel", "Účel platby", 50, false);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    connect(button(this, buttons, "btUlozit", "Uložit"), &QPushButton::clicked, this, &QDialog::accept);
    buttons->addStretch();
    connect(button(this, buttons, "btZpet", "Zpět"), &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
    style_form(this);
}

void CashVoucherCorrectionWindow::setVoucher(const StoredVoucher& s) {
    const CashVoucher& v = s.voucher;
    lbNadpis_->setText(v.kind == CashVoucher::Receipt ? QStringLiteral("příjmový pokladní doklad")
                                                      : QStringLiteral("výdajový pokladní doklad"));
    edDoklad_->setText(v.number);
    edCfa_->setText(v.invoice);
    edDodOdb_->setText(v.partner);
    edKcs_->setText(s.amount);
    edAdresa_->setText(v.name_line);
    edUcel_->setText(v.purpose);
    edDoklad_->setFocus();
}

VoucherCorrection CashVoucherCorrectionWindow::correction() const {
    return {edDoklad_->text(), edCfa_->text(), edDodOdb_->text(), edAdresa_->text(), edUcel_->text()};
}

} // namespace morvel::ledger
