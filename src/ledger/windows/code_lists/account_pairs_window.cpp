#include "ledger/windows/code_lists/account_pairs_window.h"

#include "ledger/core/ledger_session.h"
#include "ledger/main_window/menu_actions.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/message_window.h"
#include "shared/widgets/program_frame.h"
#include "shared/core/text_format.h"

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>

namespace morvel::ledger {

namespace {

const char* const side_columns[8] = {"Su_MD", "Au_MD", "St_MD", "Vykon_MD",
                                     "Su_D",  "Au_D",  "St_D",  "Vykon_D"};

QList<DetailField> pair_fields() {
    QList<DetailField> fields{digits_field(QStringLiteral("scPodvojnost"),
                                           QStringLiteral("Číslo souvztažnosti"),
                                           QStringLiteral("Podvojnost"), 3, 4, 0)};
    const char* labels[4] = {"SU", "AU", "střed.", "výkon"};
    const char* names[8] = {"scSuMD", "scAuMD", "scStMD", "scVykonMD", "scSuD", "scAuD", "scStD", "scVykonD"};
    for (int i = 0; i < 8; ++i) {
        const bool centre = i % 4 == 2;
        fields << digits_field(QLatin1String(names[i]), QString::fromUtf8(labels[i % 4]),
                               QLatin1String(side_columns[i]), centre ? 2 : 3, centre ? 3 : 4,
                               2 + 2 * (i / 4), 2 * (i % 4));
    }
    DetailField amount{QStringLiteral("scKcs"),
                       QStringLiteral("Kč"),
                       QStringLiteral("Kcs"),
                       DetailField::Value::Number,
                       19,
                       6};
    amount.filter = [](QLineEdit* e) { attach_decimal_filter(e, minus_first_only, 15, 2); };
    return fields << text_field(QStringLiteral("scText"), QStringLiteral("Text"), QStringLiteral("Text"), 30,
                                5)
                  << amount
                  << text_field(QStringLiteral("scPoznamka"), QStringLiteral("Poznámka"),
                                QStringLiteral("Poznamka"), 20, 7);
}

QList<store::TableModel::Column> pair_columns() {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    QList<store::TableModel::Column> columns{
        {QStringLiteral("Podvojnost"), QStringLiteral("Označení"), {}, right}};
    const char* captions[8] = {"MD-SU", "AU", "Stř.", "Výkon", "DAL-SU", "AU", "Stř.", "Výkon"};
    for (int i = 0; i < 8; ++i)
        columns.append({QLatin1String(side_columns[i]), QString::fromUtf8(captions[i]), {}, right});
    columns.append({QStringLiteral("Text"), QStringLiteral("Text")});
    columns.append({QStringLiteral("Kcs"), QStringLiteral("Částka"),
                    [](const QVariant& v) { return v.isNull() ? QString() : format_grouped(v.toDouble()); },
                    right});
    columns.append({QStringLiteral("Poznamka"), QStringLiteral("Poznámka")});
    return columns;
}

} // namespace

AccountPairsWindow::AccountPairsWindow(LedgerSession& session, QWidget* parent)
    : LedgerListWindow(QStringLiteral("TForm110"), QStringLiteral("Souvztažnosti"), session,
                       QStringLiteral("Souvztaz"), QStringLiteral("By_tr1"), pair_columns(), parent) {
    add_action(QStringLiteral("acVybrat"), QStringLiteral("Vybrat"), [this] {
        const store::Record row = current_row();
        if (row.isEmpty()) return;
        chosen_ = QString::number(row.integer(QStringLiteral("Podvojnost")));
        accept();
    });
    add_action(QStringLiteral("acPridat"), QStringLiteral("Přidat"), [this] { add(); });
    add_action(QStringLiteral("acUpravit"), QStringLiteral("Upravit"), [this] { edit(); });
    add_action(QStringLiteral("acSmazat"), QStringLiteral("Smazat"), [this] { remove(); });
    add_action(QStringLiteral("acTisk"), QStringLiteral("Tisk"), [this] { print(); });
    set_picking(false);
}

void AccountPairsWindow::set_picking(bool picking) {
    action(QStringLiteral("acVybrat"))->setVisible(picking);
}

void AccountPairsWindow::showEvent(QShowEvent* event) {
    chosen_.clear();
    LedgerListWindow::showEvent(event);
}

FieldDetailDialog* AccountPairsWindow::make_detail() {
    return new FieldDetailDialog(QStringLiteral("TForm111"), QStringLiteral("Souvztažnost"), pair_fields(),
                                 this);
}

void AccountPairsWindow::remove() {
    delete_after_question(QStringLiteral("Opravdu chcete smazat souvztažnost?"), QStringLiteral("Morvel"));
}

void AccountPairsWindow::print() {
    if (session().foreignCurrency) {
        QMessageBox::information(this, program_title(), foreign_currency_refusal());
        return;
    }
    print_list(QStringLiteral("uc_souvztaznosti.fr3"), QStringLiteral("Souvztaznosti"));
}

} // namespace morvel::ledger
