#include "ledger/windows/vat/vat_desk_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/core/control/vat_control_file.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/vat/old_vat_basis_print.h"
#include "ledger/core/vat/vat_basis.h"
#include "ledger/core/vat/vat_control_run.h"
#include "ledger/core/vat/vat_differences_report.h"
#include "ledger/core/vat/vat_row_rules.h"
#include "ledger/main_window/ledger_messages.h"
#include "ledger/windows/vat/vat_return_window.h"
#include "ledger/windows/vat/vat_row_dialog.h"
#include "ledger/windows/vat/vat_widgets.h"
#include "ledger/windows/list_grid.h"
#include "ledger/windows/report_preview.h"
#include "platform/path_resolver.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/program_frame.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QPushButton* desk_button(QWidget* owner, const char* name, const QString& text) {
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

std::optional<int> month_of(const QString& text) {
    bool ok = false;
    const int m = text.trimmed().toInt(&ok);
    if (text.trimmed().isEmpty() || !ok || m < 1 || m > 12) return std::nullopt;
    return m;
}

} // namespace

VatDeskWindow::VatDeskWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm36"));
    setWindowTitle(window_caption(QStringLiteral("Zpracování údajů o DPH")));

    scMesicOd_ = vat_named_edit(this, QStringLiteral("scMesicOd"));
    scMesicDo_ = vat_named_edit(this, QStringLiteral("scMesicDo"));
    for (QLineEdit* e : {scMesicOd_, scMesicDo_}) {
        attach_integer_filter(e, minus_never, 2);
        fit_edit_to_length(e);
    }
    scDiference_ = vat_named_edit(this, QStringLiteral("scDiference"));
    attach_decimal_filter(scDiference_, minus_never, 5, 2);
    fit_edit_to_length(scDiference_);

    btPodkladyDPH_ = desk_button(this, "btPodkladyDPH", QStringLiteral("Podklady DPH"));
    btPriznani_ = desk_button(this, "btPriznani", QStringLiteral("Přiznání k DPH"));
    btSoupis_ = desk_button(this, "BitBtn1", QStringLiteral("Soupis diferencí"));
    btPodklady_ = desk_button(this, "btPodklady", QStringLiteral("Podklady DPH (staré)"));
    btPridat_ = desk_button(this, "btPridat", QStringLiteral("Přidat"));
    btUpravit_ = desk_button(this, "btUpravit", QStringLiteral("Upravit"));
    btSmazat_ = desk_button(this, "btSmazat", QStringLiteral("Smazat"));
    auto* back = desk_button(this, "btZpet", QStringLiteral("Zpět"));
    grMaster_ = new ListGrid(QStringLiteral("grMaster"), {QStringLiteral("řádek"), QStringLiteral("SU"), QStringLiteral("AU")}, this);

    auto* period = new QGroupBox(QStringLiteral("Období"), this);
    auto* months = new QHBoxLayout(period);
    auto* from_label = new QLabel(QStringLiteral("Měsíc od"), period);
    from_label->setBuddy(scMesicOd_);
    auto* to_label = new QLabel(QStringLiteral("do"), period);
    to_label->setBuddy(scMesicDo_);
    months->addWidget(from_label);
    months->addWidget(scMesicOd_);
    months->addWidget(to_label);
    months->addWidget(scMesicDo_);
    months->addStretch();

    auto* runs = new QGroupBox(QStringLiteral("Zpracování"), this);
    auto* run_grid = new QGridLayout(runs);
    run_grid->addWidget(btPodkladyDPH_, 0, 0);
    run_grid->addWidget(btPriznani_, 1, 0);
    run_grid->addWidget(btSoupis_, 2, 0);
    auto* tolerance = new QHBoxLayout;
    auto* tolerance_label = new QLabel(QStringLiteral("větších než"), runs);
    tolerance_label->setBuddy(scDiference_);
    tolerance->addWidget(tolerance_label);
    tolerance->addWidget(scDiference_);
    tolerance->addWidget(new QLabel(QStringLiteral("Kč"), runs));
    tolerance->addStretch();
    run_grid->addLayout(tolerance, 2, 1);
    run_grid->addWidget(btPodklady_, 3, 0);

    auto* sums = new QGroupBox(QStringLiteral("Součty pro řádky 20 až 24, 50, 51, 30,31"), this);
    auto* sums_layout = new QVBoxLayout(sums);
    sums_layout->addWidget(grMaster_);
    auto* sum_buttons = new QHBoxLayout;
    for (QPushButton* b : {btPridat_, btUpravit_, btSmazat_}) sum_buttons->addWidget(b);
    sum_buttons->addStretch();
    sums_layout->addLayout(sum_buttons);

    auto* left = new QVBoxLayout;
    left->addWidget(period);
    left->addWidget(runs);
    left->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(sums, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(back);
    layout->addLayout(bottom);
    resize(760, 460);

    connect(scMesicOd_, &QLineEdit::textChanged, this, [this](const QString& text) {
        scMesicDo_->setText(text);
        updateActions();
    });
    connect(scMesicDo_, &QLineEdit::textChanged, this, [this] { updateActions(); });
    connect(btPodkladyDPH_, &QPushButton::clicked, this, &VatDeskWindow::printBasis);
    connect(btPriznani_, &QPushButton::clicked, this, &VatDeskWindow::openReturn);
    connect(btSoupis_, &QPushButton::clicked, this, &VatDeskWindow::runControl);
    connect(btPodklady_, &QPushButton::clicked, this, &VatDeskWindow::printOldBasis);
    connect(btPridat_, &QPushButton::clicked, this, &VatDeskWindow::addRow);
    connect(btUpravit_, &QPushButton::clicked, this, &VatDeskWindow::editRow);
    connect(btSmazat_, &QPushButton::clicked, this, &VatDeskWindow::deleteRow);
    connect(grMaster_, &ListGrid::rowActivated, this, [this] {
        if (btUpravit_->isVisible()) editRow();
    });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
}

void VatDeskWindow::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        report_error(QString::fromUtf8(error.what()));
    }
}

void VatDeskWindow::prepare() {
    guarded([this] {
        ensure_vat_row_table(session_.database());
        reloadRows();
    });
    updateActions();
    scMesicOd_->setFocus();
    scMesicOd_->selectAll();
}

bool VatDeskWindow::monthsValid() const {
    const auto from = month_of(scMesicOd_->text());
    const auto to = month_of(scMesicDo_->text());
    return from && to && *to >= *from;
}

int VatDeskWindow::fromMonth() const { return scMesicOd_->text().trimmed().toInt(); }
int VatDeskWindow::toMonth() const { return scMesicDo_->text().trimmed().toInt(); }

void VatDeskWindow::updateActions() {
    const bool valid = monthsValid();
    for (QPushButton* b : {btPodkladyDPH_, btPriznani_, btSoupis_}) b->setEnabled(valid);
    const bool any = !rows_.isEmpty();
    btUpravit_->setVisible(any);
    btSmazat_->setVisible(any);
}

void VatDeskWindow::reloadRows(qint64 current) {
    rows_ = read_vat_row_accounts(session_.database());
    QList<QStringList> lines;
    int current_row = 0;
    for (const VatRowAccount& a : rows_) {
        if (a.id == current) current_row = int(lines.size());
        lines << QStringList{QString::number(a.row), QString::number(a.su), a.au};
    }
    grMaster_->setRows(lines, {true, true, false});
    if (!lines.isEmpty()) grMaster_->goToRow(current_row);
    updateActions();
}

VatRowDialog& VatDeskWindow::rowDialog() {
    if (!rowDialog_) rowDialog_ = new VatRowDialog(this);
    return *rowDialog_;
}

void VatDeskWindow::addRow() {
    const auto typed = rowDialog().edit({0, 0, 0, QStringLiteral("0")});
    if (!typed) return;
    guarded([&] { reloadRows(add_vat_row_account(session_.database(), *typed)); });
}

void VatDeskWindow::editRow() {
    const int at = grMaster_->currentRowIndex();
    if (at < 0 || at >= rows_.size()) return;
    const auto typed = rowDialog().edit(rows_[at]);
    if (!typed) return;
    guarded([&] {
        update_vat_row_account(session_.database(), *typed);
        reloadRows(typed->id);
    });
}

void VatDeskWindow::deleteRow() {
    const int at = grMaster_->currentRowIndex();
    if (at < 0 || at >= rows_.size()) return;
    if (!ask_yes_no(QStringLiteral("Smazat záznam"), windowTitle())) return;
    guarded([&] {
        delete_vat_row_account(session_.database(), rows_[at].id);
        reloadRows(at + 1 < rows_.size() ? rows_[at + 1].id : (at > 0 ? rows_[at - 1].id : 0));
    });
}

void VatDeskWindow::printBasis() {
    if (!monthsValid()) return inform(QStringLiteral("Špatné měsíce"));
    guarded([this] {
        show_template_print(this, vat_basis_template,
                            vat_basis_sources(session_.database(), session_.year, fromMonth(), toMonth()), objectName());
    });
}

void VatDeskWindow::printOldBasis() {
    if (!monthsValid()) return inform(QStringLiteral("Špatné měsíce"));
    guarded([this] {
        store::Database& db = session_.database();
        const VatRowRules rules(session_.control, session_.vat);
        const QList<OldVatItem> items =
            old_vat_basis(db, session_.year, fromMonth(), toMonth(), rules, read_vat_row_accounts(db));
        show_report_print(this, old_vat_basis_report(),
                          old_vat_basis_sources(items, old_vat_basis_account(db, session_.year, fromMonth(), toMonth(), rules),
                                                read_firm_setup(db)),
                          objectName());
    });
}

void VatDeskWindow::openReturn() {
    if (!monthsValid()) return;
    if (!returnWindow_) returnWindow_ = new VatReturnWindow(session_, this);
    bool computed = false;
    guarded([&] {
        returnWindow_->prepare(fromMonth(), toMonth(), rows_);
        computed = true;
    });
    if (computed) returnWindow_->exec();
}

void VatDeskWindow::runControl() {
    if (!monthsValid()) return;
    const auto tolerance = parse_vat_tolerance(scDiference_->text());
    if (!tolerance) {
        report_error(QStringLiteral("\"%1\" není platné desetinné číslo.").arg(scDiference_->text()));
        return;
    }
    guarded([&] {
        const VatRowRules rules(session_.control, session_.vat);
        const QList<VatDifference> found =
            vat_control_run(session_.database(), session_.year, fromMonth(), toMonth(), *tolerance, rules);
        preview_report(this, vat_differences_report(),
                       vat_differences_sources(found, read_firm_setup(session_.database()), session_.year,
                                               vat_tolerance_line(*tolerance, scDiference_->text()),
                                               QDateTime::currentDateTime()),
                       objectName());
    });
}

void open_vat_desk(QWidget* owner, LedgerSession& session) {
    if (!session.isOpen()) return;
    VatDeskWindow& window = kept_window<VatDeskWindow>(owner, session);
    // The control file goes back as it was read: nothing here changes it, and a missing one stays
    // missing, so a year only looked at holds none.
    const VatControlFile control = zaloz_ridici_soubor_pro_DPH(session.ledgerFolder);
    const bool held = !find_entry(session.ledgerFolder, vat_control_file_name).isEmpty();
    window.prepare();
    window.exec();
    if (held) control.save(resolve_path(session.ledgerFolder + QLatin1Char('/') + vat_control_file_name));
}

} // namespace morvel::ledger
