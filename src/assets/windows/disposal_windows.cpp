#include "assets/windows/disposal_windows.h"

#include "assets/core/prints/disposals_print.h"
#include "assets/core/small_assets/small_asset_disposal.h"
#include "assets/windows/asset_form_fields.h"
#include "assets/windows/asset_prints.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::assets {

namespace {

QLabel* value_label(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton* dialog_button(QWidget* parent, QHBoxLayout* bar, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    bar->addWidget(b);
    return b;
}

QString whole_or_empty(int value) { return value == 0 ? QString() : QString::number(value); }

} // namespace

DisposalDialog::DisposalDialog(AssetSession& session, qint64 item_row, QWidget* parent)
    : QDialog(parent), session_(session), item_(read_small_asset(session.database(), item_row)) {
    setObjectName(QStringLiteral("TForm26"));
    setWindowTitle(session_.caption(QStringLiteral("Vyřazení DDM")));
    set_help_topic(this, QStringLiteral("ma_ddm"));
    auto* layout = new QVBoxLayout(this);
    auto* data = new QGridLayout;
    layout->addLayout(data);
    const QList<std::pair<QString, QString>> shown{
        {QStringLiteral("Středisko"), QString::number(item_.centre)},
        {QStringLiteral("Místnost"), QString::number(item_.room)},
        {QStringLiteral("Odpov. osoba"), QString::number(item_.person)},
        {QStringLiteral("Skupina"), QString::number(item_.group)},
        {QStringLiteral("Číslo DDM"), item_.number},
        {QStringLiteral("Název"), item_.name},
        {QStringLiteral("Cena za kus"), amount_text(item_.price) + QStringLiteral(" Kč")}};
    for (int i = 0; i < shown.size(); ++i) {
        data->addWidget(new QLabel(shown[i].first, this), i, 0);
        data->addWidget(new QLabel(shown[i].second, this), i, 1);
    }
    auto* rows = new QGridLayout;
    layout->addLayout(rows);
    rows->addWidget(new QLabel(QStringLiteral("kusy"), this), 0, 1);
    rows->addWidget(new QLabel(QStringLiteral("hodnota"), this), 0, 2);
    rows->addWidget(new QLabel(QStringLiteral("Před vyřazením"), this), 1, 0);
    rows->addWidget(new QLabel(QString::number(item_.pieces), this), 1, 1, Qt::AlignRight);
    rows->addWidget(new QLabel(amount_text(item_.total) + QStringLiteral(" Kč"), this), 1, 2, Qt::AlignRight);
    pieces_ = add_form_field(rows, this, QStringLiteral("edKusy"), QStringLiteral("Vyřazeno"), 2, FieldInput::Digits, 8);
    disposedValue_ = value_label(this, QStringLiteral("lbVyrazeno"));
    rows->addWidget(disposedValue_, 2, 2);
    rows->addWidget(new QLabel(QStringLiteral("Po vyřazení"), this), 3, 0);
    piecesAfter_ = value_label(this, QStringLiteral("lbKusyPo"));
    totalAfter_ = value_label(this, QStringLiteral("lbCelkemPo"));
    rows->addWidget(piecesAfter_, 3, 1);
    rows->addWidget(totalAfter_, 3, 2);
    auto* more = new QGridLayout;
    layout->addLayout(more);
    month_ = add_form_field(more, this, QStringLiteral("edMesic"), QStringLiteral("Měsíc vyřazení"), 0, FieldInput::Digits, 2);
    document_ = add_form_field(more, this, QStringLiteral("edDoklad"), QStringLiteral("Doklad"), 1, FieldInput::Digits, 8);
    text_ = add_form_field(more, this, QStringLiteral("edText"), QStringLiteral("Text"), 2, FieldInput::Text, 30);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    dispose_ = dialog_button(this, bar, QStringLiteral("btVyrad"), QStringLiteral("Vyřaď"));
    QPushButton* back = dialog_button(this, bar, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    layout->addLayout(bar);
    connect(pieces_, &QLineEdit::textChanged, this, &DisposalDialog::recompute);
    connect(dispose_, &QPushButton::clicked, this, &DisposalDialog::dispose);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    recompute();
    pieces_->setFocus();
    guard_.remember();
}

void DisposalDialog::recompute() {
    const DisposalEffect effect = disposal_effect(item_, typed_whole(pieces_).value_or(0));
    disposedValue_->setText(amount_text(effect.disposedValue) + QStringLiteral(" Kč"));
    piecesAfter_->setText(QString::number(effect.piecesAfter));
    totalAfter_->setText(amount_text(effect.totalAfter) + QStringLiteral(" Kč"));
    dispose_->setEnabled(effect.allowed());
}

void DisposalDialog::dispose() {
    const QString refusal = disposal_month_refusal(month_->text());
    if (!refusal.isEmpty()) {
        inform_user(refusal);
        month_->setFocus();
        return;
    }
    Disposal d;
    d.pieces = typed_whole(pieces_).value_or(0);
    d.month = typed_whole(month_).value_or(0);
    d.document = typed_whole(document_);
    d.text = text_->text();
    dispose_small_asset(session_.database(), item_.row, d);
    accept();
}

DisposalRecordDialog::DisposalRecordDialog(const QString& firm_label, QWidget* parent)
    : QDialog(parent), firmLabel_(firm_label) {
    setObjectName(QStringLiteral("TForm28"));
    setWindowTitle(QStringLiteral("Vyřazená položka DDM"));
    set_help_topic(this, QStringLiteral("ma_ddm"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    layout->addLayout(form);
    int row = 0;
    month_ = add_form_field(form, this, QStringLiteral("edMesVyr"), QStringLiteral("Vyřazeno v měsíci"), row++, FieldInput::Digits, 2);
    centre_ = add_form_field(form, this, QStringLiteral("edStred"), QStringLiteral("Středisko"), row++, FieldInput::Digits, 2);
    room_ = add_form_field(form, this, QStringLiteral("edMistnost"), QStringLiteral("Místnost"), row++, FieldInput::Digits, 6);
    person_ = add_form_field(form, this, QStringLiteral("edOsoba"), QStringLiteral("Odpovědná osoba"), row++, FieldInput::Digits, 6);
    group_ = add_form_field(form, this, QStringLiteral("edSkupina"), QStringLiteral("Skupina"), row++, FieldInput::Digits, 6);
    number_ = add_form_field(form, this, QStringLiteral("edCislo"), QStringLiteral("Číslo DHIM"), row++, FieldInput::Capitals, 20);
    name_ = add_form_field(form, this, QStringLiteral("edNazev"), QStringLiteral("Název"), row++, FieldInput::Text, 30);
    pieces_ = add_form_field(form, this, QStringLiteral("edKusy"), QStringLiteral("Počet kusů"), row++, FieldInput::Digits, 8);
    price_ = add_form_field(form, this, QStringLiteral("edCena"), QStringLiteral("Cena za kus"), row++, FieldInput::Decimal, 7);
    form->addWidget(new QLabel(QStringLiteral("Celkem Kč"), this), row, 0);
    total_ = value_label(this, QStringLiteral("lbCelkem"));
    form->addWidget(total_, row++, 1);
    document_ = add_form_field(form, this, QStringLiteral("edDoklad"), QStringLiteral("Doklad"), row++, FieldInput::Digits, 8);
    text_ = add_form_field(form, this, QStringLiteral("edText"), QStringLiteral("Text"), row++, FieldInput::Text, 30);
    keys_ = add_form_field(form, this, QStringLiteral("edKlice"), QStringLiteral("Rozlišovací klíče"), row++, FieldInput::Capitals, 100);
    message_ = new QLabel(QStringLiteral("Zadejte množství"), this);
    message_->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(message_);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    save_ = dialog_button(this, bar, QStringLiteral("btUlozit"), QStringLiteral("Uložit"));
    QPushButton* back = dialog_button(this, bar, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    layout->addLayout(bar);
    connect(save_, &QPushButton::clicked, this, &QDialog::accept);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(pieces_, &QLineEdit::textChanged, this, &DisposalRecordDialog::check);
    connect(price_, &QLineEdit::textChanged, this, &DisposalRecordDialog::check);
}

void DisposalRecordDialog::check() {
    const int pieces = typed_whole(pieces_).value_or(0);
    total_->setText(amount_text(small_asset_total(pieces, typed_amount(price_))));
    save_->setEnabled(pieces != 0);
    message_->setVisible(pieces == 0);
}

bool DisposalRecordDialog::edit(DisposalRecord& d, bool is_new) {
    setWindowTitle(window_caption(is_new ? QStringLiteral("Nový záznam") : QStringLiteral("Oprava záznamu"), firmLabel_));
    month_->setText(whole_or_empty(d.month));
    centre_->setText(whole_or_empty(d.centre));
    room_->setText(whole_or_empty(d.room));
    person_->setText(whole_or_empty(d.person));
    group_->setText(whole_or_empty(d.group));
    number_->setText(d.number);
    name_->setText(d.name);
    pieces_->setText(whole_or_empty(d.pieces));
    price_->setText(d.price == 0 ? QString() : QString::number(d.price, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    document_->setText(whole_or_empty(d.document));
    text_->setText(d.text);
    keys_->setText(d.keys);
    check();
    month_->setFocus();
    guard_.remember();
    if (exec() != QDialog::Accepted) return false;
    d.month = typed_whole(month_).value_or(0);
    d.centre = typed_whole(centre_).value_or(0);
    d.room = typed_whole(room_).value_or(0);
    d.person = typed_whole(person_).value_or(0);
    d.group = typed_whole(group_).value_or(0);
    d.number = number_->text().trimmed();
    d.name = name_->text();
    d.pieces = typed_whole(pieces_).value_or(0);
    d.price = typed_amount(price_);
    d.document = typed_whole(document_).value_or(0);
    d.text = text_->text();
    d.keys = keys_->text();
    return true;
}

DisposalsWindow::DisposalsWindow(AssetSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm27"));
    setWindowTitle(session_.caption(QStringLiteral("Vyřazené položky DDM")));
    set_help_topic(this, QStringLiteral("ma_ddm"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    QPushButton* add = dialog_button(this, bar, QStringLiteral("btPridat"), QStringLiteral("Přidat"));
    delete_ = dialog_button(this, bar, QStringLiteral("btSmazat"), QStringLiteral("Smazat"));
    change_ = dialog_button(this, bar, QStringLiteral("btOpravit"), QStringLiteral("Opravit"));
    bar->addWidget(new QLabel(QStringLiteral("Editací záznamů se neovlivní kmenový soubor (aktuální stav)"), this));
    bar->addStretch();
    grid_ = new QTableView(this);
    setup_asset_grid(grid_, QStringLiteral("DBGrid1"));
    model_ = new QStandardItemModel(this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Měs.vyř."), QStringLiteral("Střed"), QStringLiteral("Místnost"),
                                       QStringLiteral("Osoba"), QStringLiteral("Skupina"), QStringLiteral("Inv. číslo"),
                                       QStringLiteral("Název"), QStringLiteral("Vyřazené kusy"), QStringLiteral("Cena"),
                                       QStringLiteral("Vyřazeno DDM za Kč"), QStringLiteral("Doklad"), QStringLiteral("Text")});
    grid_->setModel(model_);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(grid_, 1);
    connect(add, &QPushButton::clicked, this, &DisposalsWindow::addRecord);
    connect(change_, &QPushButton::clicked, this, &DisposalsWindow::changeRecord);
    connect(delete_, &QPushButton::clicked, this, &DisposalsWindow::deleteRecord);
    connect(grid_, &QTableView::doubleClicked, this, &DisposalsWindow::changeRecord);
    reload(0);
    grid_->setFocus();
    resize(1100, 600);
}

int DisposalsWindow::rowCount() const { return model_->rowCount(); }

void DisposalsWindow::reload(qint64 row) {
    model_->removeRows(0, model_->rowCount());
    records_ = list_disposals(session_.database());
    int current = 0;
    for (const DisposalRecord& d : records_) {
        if (d.row == row) current = model_->rowCount();
        const QStringList texts{QString::number(d.month), QString::number(d.centre), QString::number(d.room),
                                QString::number(d.person), QString::number(d.group), d.number, d.name,
                                QString::number(d.pieces), amount_text(d.price), amount_text(d.total),
                                whole_or_empty(d.document), d.text};
        QList<QStandardItem*> cells;
        for (const QString& t : texts) cells << new QStandardItem(t);
        model_->appendRow(cells);
    }
    if (!records_.isEmpty()) grid_->selectRow(current);
    change_->setEnabled(!records_.isEmpty());
    delete_->setEnabled(!records_.isEmpty());
}

qint64 DisposalsWindow::currentRow() const {
    const int at = grid_->currentIndex().row();
    return at >= 0 && at < records_.size() ? records_[at].row : 0;
}

void DisposalsWindow::addRecord() {
    if (!dialog_) dialog_ = new DisposalRecordDialog(session_.firmLabel, this);
    DisposalRecord d;
    qint64 row = currentRow();
    if (dialog_->edit(d, true)) row = save_disposal_record(session_.database(), d);
    reload(row);
    grid_->setFocus();
}

void DisposalsWindow::changeRecord() {
    const int at = grid_->currentIndex().row();
    if (at < 0 || at >= records_.size()) return;
    if (!dialog_) dialog_ = new DisposalRecordDialog(session_.firmLabel, this);
    DisposalRecord d = records_[at];
    if (dialog_->edit(d, false)) save_disposal_record(session_.database(), d);
    reload(d.row);
    grid_->setFocus();
}

void DisposalsWindow::deleteRecord() {
    const qint64 row = currentRow();
    if (row == 0) return;
    if (ask_yes_no(QStringLiteral("Opravdu chcete vypustit označenou větu?"), QString())) {
        delete_disposal_record(session_.database(), row);
        reload(0);
    }
    grid_->setFocus();
}

void DisposalDialog::reject() {
    if (guard_.may_close()) QDialog::reject();
}

void DisposalRecordDialog::reject() {
    if (guard_.may_close()) QDialog::reject();
}

void preview_disposals(AssetSession& session, QWidget* parent) {
    show_report_print(parent, disposals_report(),
                     disposals_sources(session.database(), asset_firm_setup(session), session.year), QStringLiteral("TForm14"));
}

} // namespace morvel::assets
