#include "livestock/windows/partners_window.h"

#include "livestock/core/tables/livestock_tables.h"
#include "platform/store/record.h"
#include "platform/store/table_cursor.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::livestock {

PartnerDialog::PartnerDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm64"));
    set_help_topic(this, QStringLiteral("zv_dodavatele"));
    auto* grid = new QGridLayout(this);
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("edCislo"));
    attach_integer_filter(number_, minus_never, 10);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("edNazev"));
    name_->setMaxLength(30);
    auto* number_label = new QLabel(QStringLiteral("Číslo"), this);
    number_label->setBuddy(number_);
    auto* name_label = new QLabel(QStringLiteral("Název"), this);
    name_label->setBuddy(name_);
    grid->addWidget(number_label, 0, 0);
    grid->addWidget(number_, 0, 1);
    grid->addWidget(name_label, 1, 0);
    grid->addWidget(name_, 1, 1);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("lbChyba"));
    error_->setStyleSheet(QStringLiteral("color: red;"));
    grid->addWidget(error_, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Uložit"), this);
    save->setObjectName(QStringLiteral("btUlozit"));
    save->setShortcut(QKeySequence(Qt::Key_F2));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(back);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(save, &QPushButton::clicked, this, &PartnerDialog::save);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

bool PartnerDialog::edit(Partner& row, bool adding) {
    setWindowTitle(window_caption(adding ? QStringLiteral("Nový záznam") : QStringLiteral("Oprava záznamu")));
    number_->setText(adding ? QString() : QString::number(row.number, 'f', 0));
    name_->setText(row.name);
    error_->hide();
    number_->setFocus();
    guard_.remember();
    if (exec() != QDialog::Accepted) return false;
    row.number = number_->text().toDouble();
    row.name = name_->text();
    return true;
}

void PartnerDialog::save() {
    const QString refusal = partner_refusal(number_->text(), name_->text());
    if (refusal.isEmpty()) return accept();
    error_->setText(refusal);
    error_->show();
    (number_->text().trimmed().isEmpty() ? number_ : name_)->setFocus();
}

PartnersWindow::PartnersWindow(LivestockSession& session, QWidget* parent)
    : LivestockListWindow(QStringLiteral("TForm44"), QStringLiteral("Dodavatelé a odběratelé"), partners_table,
                          QStringLiteral("By_cislo"), session, parent) {
    set_help_topic(this, QStringLiteral("zv_dodavatele"));
    add_action(QStringLiteral("acVybrat"), QStringLiteral("Vybrat"), [this] { done(Chosen); });
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnFiltr"));
    auto* row = new QHBoxLayout(panel);
    auto* label = new QLabel(QStringLiteral("Název"), panel);
    filter_ = new QLineEdit(panel);
    filter_->setObjectName(QStringLiteral("edFiltr"));
    label->setBuddy(filter_);
    auto* apply = new QPushButton(QStringLiteral("Filtrovat"), panel);
    apply->setObjectName(QStringLiteral("btFiltrovat"));
    all_ = new QPushButton(QStringLiteral("Vše"), panel);
    all_->setObjectName(QStringLiteral("btVse"));
    row->addWidget(label);
    row->addWidget(filter_, 1);
    row->addWidget(apply);
    row->addWidget(all_);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, panel);
    connect(apply, &QPushButton::clicked, this, [this] { list(filter_->text()); });
    connect(filter_, &QLineEdit::returnPressed, this, [this] { list(filter_->text()); });
    connect(all_, &QPushButton::clicked, this, [this] {
        filter_->clear();
        list({});
    });
}

int PartnersWindow::openList(bool picking) {
    picking_ = picking;
    return LivestockListWindow::openList();
}

void PartnersWindow::before_open() {
    action(QStringLiteral("acVybrat"))->setVisible(picking_);
    list(filter_->text());  // the filter left from the last use
}

void PartnersWindow::list(const QString& filter) {
    model()->cursor().setFilter(partner_filter_condition(), {filter.trimmed(), filter.trimmed()});
    model()->reload();
    if (model()->rowCount() > 0) grid()->setCurrentIndex(model()->index(0, 0));
    all_->setVisible(!filter.trimmed().isEmpty());
    update_actions();
    const bool rows = model()->rowCount() > 0;
    action(QStringLiteral("acVybrat"))->setEnabled(rows);
}

QList<store::TableModel::Column> PartnersWindow::columns() const {
    return {{QStringLiteral("Dod_odb"), QStringLiteral("Číslo"),
             [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 0); },
             Qt::AlignRight | Qt::AlignVCenter},
            {QStringLiteral("Nazev"), QStringLiteral("Název slovy"), {}}};
}

double PartnersWindow::chosenNumber() const { return current_record(*model(), grid()).number(QStringLiteral("Dod_odb")); }

PartnerDialog* PartnersWindow::dialog() {
    auto* d = findChild<PartnerDialog*>();
    return d ? d : new PartnerDialog(this);
}

void PartnersWindow::add() {
    Partner row;
    if (dialog()->edit(row, true)) {
        save_partner(session_.database(), row);
        show_changed(row.id);
    }
    grid()->setFocus();
}

void PartnersWindow::edit() {
    const store::Record r = current_record(*model(), grid());
    if (r.isEmpty()) return;
    Partner row{r.value(QStringLiteral("Pocitadlo")).toLongLong(), r.number(QStringLiteral("Dod_odb")),
                r.text(QStringLiteral("Nazev"))};
    if (dialog()->edit(row, false)) save_partner(session_.database(), row);
    show_changed(row.id);
}

void PartnersWindow::remove() {
    const int row = grid()->currentIndex().row();
    if (!delete_current(QStringLiteral("Opravdu chcete smazat záznam?"))) return;
    // The row that stood before the deleted one becomes current.
    const int previous = std::max(0, row - 1);
    if (model()->rowCount() > 0) grid()->setCurrentIndex(model()->index(std::min(previous, model()->rowCount() - 1), 0));
}

void PartnerDialog::reject() {
    if (guard_.may_close()) QDialog::reject();
}

} // namespace morvel::livestock
