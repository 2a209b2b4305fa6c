#include "livestock/windows/opening_balances_window.h"

#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/windows/labelled_field.h"
#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/key_filters.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextBlock>
#include <QVBoxLayout>

#include <cmath>

namespace morvel::livestock {

namespace {

QPushButton* opening_button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// An empty or zero amount stays empty, so the values an animal has stand out.
QString amount_or_blank(const QVariant& v) {
    return std::abs(v.toDouble()) < 0.001 ? QString() : store::TableModel::defaultText(v);
}

} // namespace

OpeningBalancesWindow::OpeningBalancesWindow(LivestockSession& session, bool items, QWidget* parent)
    : QDialog(parent), session_(session), items_(items) {
    setObjectName(items ? QStringLiteral("TForm9") : QStringLiteral("TForm8"));
    set_help_topic(this, QStringLiteral("zv_pocatecni_stavy"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(items ? QStringLiteral("POŘÍZENÍ  POČÁTEČNÍCH  STAVŮ  POLOŽKOVÉ  EVIDENCE")
                                     : QStringLiteral("POČÁTEČNÍ  STAVY  HROMADNÉ  EVIDENCE"),
                               this);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto* form = new QGridLayout;
    layout->addLayout(form);
    auto add = [&](const QString& name, const QString& label, int row, int column) {
        QLineEdit* edit = labelled_field(form, this, name, label, row, column);
        edit->setMaximumWidth(160);  // numbers of at most 15 characters
        return edit;
    };
    // The names stand beside their fields, right of the depreciation fields in the item window.
    const int names_column = items ? 4 : 2;
    category_ = add(QStringLiteral("edKategorie"), QStringLiteral("Kategorie"), 0, 0);
    attach_integer_filter(category_, minus_never, 4);
    category_name_ = new QLabel(this);
    category_name_->setObjectName(QStringLiteral("lbKategorie"));
    form->addWidget(category_name_, 0, names_column);
    stable_ = add(QStringLiteral("edStaj"), QStringLiteral("Stáj"), 1, 0);
    attach_integer_filter(stable_, minus_never, 3);
    stable_name_ = new QLabel(this);
    stable_name_->setObjectName(QStringLiteral("lbStaj"));
    form->addWidget(stable_name_, 1, names_column);
    pieces_ = add(QStringLiteral("edKusy"), QStringLiteral("Kusy"), 2, 0);
    attach_integer_filter(pieces_, minus_never, 7);
    show_as_amount(pieces_, 0);
    kg_ = add(QStringLiteral("edKg"), QStringLiteral("Kilogramy"), 3, 0);
    attach_integer_filter(kg_, minus_never, 7);
    show_as_amount(kg_, 0);
    crowns_ = add(QStringLiteral("edKc"), items ? QStringLiteral("Kč") : QStringLiteral("Kč celkem"), 4, 0);
    attach_decimal_filter(crowns_, minus_never, 15, 2);
    if (items) {
        form->addWidget(new QLabel(QStringLiteral("Údaje vztažené k jednomu zvířeti"), this), 5, 0, 1, 2);
        accumulated_ = add(QStringLiteral("edOpravkyUcetni"), QStringLiteral("Oprávky účetní"), 0, 2);
        attach_decimal_filter(accumulated_, minus_never, 15, 2);
        tax_accumulated_ = add(QStringLiteral("edOpravkyDanove"), QStringLiteral("Oprávky daňové"), 1, 2);
        attach_decimal_filter(tax_accumulated_, minus_never, 15, 2);
        month_ = add(QStringLiteral("edMesic"), QStringLiteral("Od kdy se bude DAZ odepisovat (měsíc)"), 2, 2);
        attach_integer_filter(month_, minus_never, 3);
        suffix_ = add(QStringLiteral("edKodex"), QStringLiteral("Kodex"), 3, 2);
        attach_integer_filter(suffix_, minus_never, 3);
        auto* numbers_label = new QLabel(QStringLiteral("Inventární čísla"), this);
        numbers_ = new QPlainTextEdit(this);
        numbers_->setObjectName(QStringLiteral("meCisla"));
        numbers_->setTabChangesFocus(true);
        numbers_->setMaximumWidth(240);
        numbers_label->setBuddy(numbers_);
        form->addWidget(numbers_label, 4, 2);
        form->addWidget(numbers_, 4, 3, 3, 2);
        connect(pieces_, &QLineEdit::textChanged, this, &OpeningBalancesWindow::refill_numbers);
        connect(suffix_, &QLineEdit::editingFinished, this, [this] {
            suffix_->setText(padded_code_suffix(suffix_->text()));
            refill_numbers();
        });
    } else {
        price_ = new QLabel(this);
        price_->setObjectName(QStringLiteral("lbCena"));
        form->addWidget(new QLabel(QStringLiteral("Cena"), this), 5, 0);
        form->addWidget(price_, 5, 1);
        for (QLineEdit* e : {category_, pieces_, kg_, crowns_})
            connect(e, &QLineEdit::editingFinished, this, &OpeningBalancesWindow::show_price);
    }
    form->setColumnStretch(names_column, 1);
    connect(category_, &QLineEdit::editingFinished, this, &OpeningBalancesWindow::show_names);
    connect(stable_, &QLineEdit::editingFinished, this, &OpeningBalancesWindow::show_names);

    auto* buttons = new QHBoxLayout;
    save_ = opening_button(QStringLiteral("btUlozit"), QStringLiteral("Uložit"), this);
    // The window's own action, so Ctrl+S and F2 save from whichever field has the focus.
    auto* save_action = new QAction(QStringLiteral("Uložit"), this);
    save_action->setObjectName(QStringLiteral("acUlozit"));
    save_action->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_S)});
    addAction(save_action);
    connect(save_action, &QAction::triggered, this, [this] {
        if (save_->isEnabled()) save();
    });
    delete_ = opening_button(QStringLiteral("btSmazat"), QStringLiteral("Smazat"), this);
    auto* back = opening_button(QStringLiteral("btZpet"), QStringLiteral("Zpět"), this);
    buttons->addWidget(save_);
    buttons->addWidget(delete_);
    if (items) {
        continue_ = opening_button(QStringLiteral("btDoplnRadu"), QStringLiteral("Doplň čís. řadu do konce"), this);
        buttons->addWidget(continue_);
        connect(continue_, &QPushButton::clicked, this, &OpeningBalancesWindow::continue_numbers);
    }
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(save_, &QPushButton::clicked, this, &OpeningBalancesWindow::save);
    connect(delete_, &QPushButton::clicked, this, &OpeningBalancesWindow::remove);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grid_, 1);
    resize(items ? 1000 : 860, 640);
}

OpeningBalancesWindow::~OpeningBalancesWindow() = default;

QLineEdit* OpeningBalancesWindow::field_of(OpeningField f) const {
    switch (f) {
    case OpeningField::Category: return category_;
    case OpeningField::Stable: return stable_;
    case OpeningField::Pieces: return pieces_;
    case OpeningField::Kg: return kg_;
    case OpeningField::Crowns: return crowns_;
    case OpeningField::Accumulated: return accumulated_;
    case OpeningField::TaxAccumulated: return tax_accumulated_;
    case OpeningField::Month: return month_;
    case OpeningField::Numbers: return nullptr;
    }
    return nullptr;
}

OpeningInput OpeningBalancesWindow::input() const {
    OpeningInput in{category_->text(), stable_->text(), pieces_->text(), kg_->text(), crowns_->text()};
    if (items_) {
        in.accumulated = accumulated_->text();
        in.tax_accumulated = tax_accumulated_->text();
        in.month = month_->text();
        for (const QString& line : numbers_->toPlainText().split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty()) in.numbers << line.trimmed();
    }
    return in;
}

int OpeningBalancesWindow::openWindow() {
    setWindowTitle(session_.caption(items_ ? QStringLiteral("Pořízení počátečních stavů položkové evidence")
                                           : QStringLiteral("Počáteční stavy hromadné evidence")));
    grid_->setModel(nullptr);
    cursor_ = std::make_unique<store::TableCursor>(session_.database(),
                                                   items_ ? item_records_table : group_records_table);
    model_ = new store::TableModel(*cursor_, this);
    const LivestockCodeLists& lists = session_.lists;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto number = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); };
    QList<store::TableModel::Column> columns{
        {QStringLiteral("Kategorie"), QStringLiteral("Kategorie"), number, right},
        {QStringLiteral("Kategorie"), QStringLiteral("Kategorie slovy"),
         [&lists](const QVariant& v) { return lists.category_name(v.toInt()).trimmed(); }},
        {QStringLiteral("Staj"), QStringLiteral("Stáj"), number, right},
        {QStringLiteral("Staj"), QStringLiteral("Stáj slovy"),
         [&lists](const QVariant& v) { return lists.stable_name(v.toInt()).trimmed(); }}};
    if (items_) {
        columns << store::TableModel::Column{QStringLiteral("Inv_cislo"), QStringLiteral("Inventární číslo"),
                                             [](const QVariant& v) { return QString::number(v.toDouble(), 'f', 0); }, right}
                << store::TableModel::Column{QStringLiteral("kg_0"), QStringLiteral("Kg"), number, right}
                << store::TableModel::Column{QStringLiteral("koruny_0"), QStringLiteral("Kč"), amount_or_blank, right}
                << store::TableModel::Column{QStringLiteral("kcs_0"), QStringLiteral("Kč HIM"), amount_or_blank, right}
                << store::TableModel::Column{QStringLiteral("opravky_0"), QStringLiteral("Oprávky"), amount_or_blank, right};
    } else {
        columns << store::TableModel::Column{QStringLiteral("Ksp"), QStringLiteral("Kusy"), number, right}
                << store::TableModel::Column{QStringLiteral("Kgp"), QStringLiteral("Kg"), amount_or_blank, right}
                << store::TableModel::Column{QStringLiteral("Kcsp"), QStringLiteral("Kč celkem"), amount_or_blank, right};
    }
    model_->setColumns(columns);
    grid_->setModel(model_);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    stamp_.reset();
    clear_inputs();
    return exec();
}

void OpeningBalancesWindow::reload_grid() {
    model_->reload();
    delete_->setEnabled(model_->rowCount() > 0);
}

void OpeningBalancesWindow::show_names() {
    const int category = str_to_int_or_zero(category_->text());
    const int stable = str_to_int_or_zero(stable_->text());
    category_name_->setText(session_.lists.category_exists(category) ? session_.lists.category_name(category).trimmed()
                                                                     : QStringLiteral("kategorie nezadaná"));
    stable_name_->setText(session_.lists.stable_exists(stable) ? session_.lists.stable_name(stable).trimmed()
                                                               : QStringLiteral("stáj nezadaná"));
}

void OpeningBalancesWindow::show_price() {
    if (!session_.lists.category_exists(str_to_int_or_zero(category_->text()))) return;
    const double price = opening_price(input(), session_.lists);
    price_->setText(std::abs(price) <= 0.001 ? QString() : format_amount(0, 2, price).replace(QLatin1Char('.'), QLatin1Char(',')));
}

void OpeningBalancesWindow::refill_numbers() {
    numbers_->setPlainText(inventory_number_lines(str_to_int_or_zero(pieces_->text()), suffix_->text()).join(QLatin1Char('\n')));
}

void OpeningBalancesWindow::continue_numbers() {
    const QStringList lines = numbers_->toPlainText().split(QLatin1Char('\n'));
    const int line = numbers_->textCursor().blockNumber();
    numbers_->setPlainText(continue_number_series(lines, line, suffix_->text()).join(QLatin1Char('\n')));
    QTextCursor cursor(numbers_->document()->findBlockByNumber(line));
    numbers_->setTextCursor(cursor);
    numbers_->setFocus();
}

void OpeningBalancesWindow::save() {
    const OpeningInput in = input();
    const OpeningRefusal refusal =
        items_ ? item_opening_refusal(in, session_.lists) : group_opening_refusal(in, session_.lists);
    if (refusal.refused()) {
        inform_user(refusal.message);
        if (QLineEdit* f = field_of(refusal.field))
            f->setFocus();
        else
            numbers_->setFocus();
        return;
    }
    save_->setEnabled(false);
    delete_->setEnabled(false);
    if (continue_) continue_->setEnabled(false);
    try {
        if (items_)
            save_item_opening(session_.database(), in, session_.lists, stamp_, [](int) { QApplication::processEvents(); });
        else
            save_group_opening(session_.database(), in, session_.lists, stamp_);
    } catch (const std::exception&) {
        save_->setEnabled(true);
        if (continue_) continue_->setEnabled(true);
        reload_grid();
        throw;
    }
    save_->setEnabled(true);
    if (continue_) continue_->setEnabled(true);
    reload_grid();
    clear_inputs();
}

void OpeningBalancesWindow::remove() {
    const qint64 id = current_key(*model_, grid_);
    const QString question = items_ ? QStringLiteral("Smazat záznam?")
                                    : QStringLiteral("Opravdu chcete vypustit označenou větu ze souboru?");
    if (id != 0 && ask_yes_no(question, QStringLiteral("Smazání záznamu")))
        delete_row(session_.database(), items_ ? item_records_table : group_records_table, id);
    reload_grid();
    category_->setFocus();
}

void OpeningBalancesWindow::clear_inputs() {
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    if (numbers_) numbers_->clear();
    category_name_->clear();
    stable_name_->clear();
    if (price_) price_->clear();
    reload_grid();
    category_->setFocus();
    guard_.remember();
}

void OpeningBalancesWindow::reject() {
    if (guard_.may_close()) QDialog::reject();
}

} // namespace morvel::livestock
