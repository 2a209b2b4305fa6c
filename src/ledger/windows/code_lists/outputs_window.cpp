#include "ledger/windows/code_lists/outputs_window.h"

#include "ledger/core/code_lists/allowed_centres.h"
#include "ledger/windows/code_lists/centre_fields.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>

namespace morvel::ledger {

namespace {

QList<DetailField> output_fields() {
    QList<DetailField> fields{
        digits_field(QStringLiteral("scVykon"), QStringLiteral("Výkon"), QStringLiteral("Vykon"), 3, 3, 0),
        text_field(QStringLiteral("scText"), QStringLiteral("Název"), QStringLiteral("Text"), 30, 1)};
    return fields + centre_detail_fields(QStringLiteral("Povoleb pro střediska"),
                                         QStringLiteral("nebo intervalem od-do"), 2);
}

QList<store::TableModel::Column> output_columns() {
    QList<store::TableModel::Column> columns{
        {QStringLiteral("Vykon"), QStringLiteral("Výkon"), {}, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Text"), QStringLiteral("Text")}};
    return columns + allowed_centre_columns(QStringLiteral("St Od"), QStringLiteral("St do"), false);
}

} // namespace

QVariantHash new_output_defaults() {
    AllowedCentres centres;
    centres.listed[0] = 0;
    QVariantHash values;
    put_allowed_centres(values, centres);
    return values;
}

OutputDetail::OutputDetail(QWidget* parent)
    : FieldDetailDialog(QStringLiteral("TForm6"), QStringLiteral("Povolený výkon"), output_fields(), parent) {
}

QVariantHash OutputDetail::row_values() const {
    QVariantHash v = values();
    std::array<int, centre_slots> listed;
    for (int i = 0; i < centre_slots; ++i)
        listed[i] = v.value(QStringLiteral("St%1").arg(i + 1)).toInt();
    const auto sorted = tridit(listed);
    for (int i = 0; i < centre_slots; ++i)
        v.insert(QStringLiteral("St%1").arg(i + 1), sorted[i]);
    return v;
}

bool OutputDetail::confirm_save() {
    const QVariantHash v = values();
    if (interval_acceptable(v.value(QStringLiteral("Stod")).toInt(), v.value(QStringLiteral("Stdo")).toInt()))
        return true;
    QMessageBox::warning(this, program_title(),
                         QStringLiteral("Nepřípustná kombinace u středisek zadaných intervalem - opravte."));
    field(QStringLiteral("scStOd"))->setFocus();
    return false;
}

OutputsWindow::OutputsWindow(LedgerSession& session, QWidget* parent)
    : LedgerListWindow(QStringLiteral("TForm5"), QStringLiteral("Povolené výkony"), session,
                       QStringLiteral("Vykony"), QStringLiteral("By_Vykon"), output_columns(), parent) {
    add_action(
        QStringLiteral("acPridat"), QStringLiteral("Přidat"), [this] { add(); },
        QKeySequence(Qt::Key_Insert));
    add_action(QStringLiteral("acUpravit"), QStringLiteral("Upravit"), [this] { edit(); });
    QAction* del = add_action(QStringLiteral("acSmazat"), QStringLiteral("Smazat"), [this] { remove(); });
    QAction* tisk = add_action(QStringLiteral("acTisk"), QStringLiteral("Tisk"), [this] { print(); });
    grid()->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid()->addActions({tisk, del});
}

QVariantHash OutputsWindow::new_row_defaults() const {
    return new_output_defaults();
}

void OutputsWindow::remove() {
    delete_after_question(QStringLiteral("Opravdu chcete vypustit označený výkon?"), program_title());
}

void OutputsWindow::print() {
    print_list(QStringLiteral("uc_povolene_vykony.fr3"), QStringLiteral("PovoleneVykony"));
}

} // namespace morvel::ledger
