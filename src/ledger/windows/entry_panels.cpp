#include "ledger/windows/entry_panels.h"

#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/entry/vat_panel_rules.h"
#include "ledger/core/ledger_session.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/kv_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace morvel::ledger {

namespace {

DateField* date_edit(QWidget* owner, const QString& name) {
    auto* e = named(new DateField(owner), name);
    e->setDate(DateValue::today());
    return e;
}

TkvEdit* typed_edit(QWidget* owner, const QString& name, EditType type, int max_length) {
    auto* e = named(new TkvEdit(owner), name);
    e->setEditType(type);
    if (max_length > 0) e->setMaxLength(max_length);
    if (type == EditType::etCurrency) {
        e->setNegative(true);
        e->setAlignment(Qt::AlignRight);
        e->setText(QStringLiteral("0,00"));
    }
    return e;
}

QComboBox* list_combo(QWidget* owner, const QString& name, const QStringList& items) {
    auto* c = named(new QComboBox(owner), name);
    c->addItems(items);
    // The long control-statement texts must not widen the panel past the grid's columns; the
    // panel's share of the window shows them whole, the open list always does.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(14);
    return c;
}

// The two panels stand one above the other beside the grid: tight rows keep an invoice's window,
// its totals included, on a 1024-pixel screen.
void compact(QGridLayout* g) {
    g->setVerticalSpacing(2);
    g->setContentsMargins(6, 2, 6, 2);
}

} // namespace

void set_text(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

void set_date(DateField* edit, DateValue date) {
    if (!date.isNull() && edit->date() != date) edit->setDate(date);
}

DateValue date_of(const DateField* edit) {
    return edit->date();
}

void VatPanelWidgets::build(QWidget* owner, QObject* context, const std::function<void()>& changed) {
    panel = named(new QGroupBox(QStringLiteral("DPH"), owner), QStringLiteral("pnDPH"));
    auto* g = new QGridLayout(panel);
    compact(g);
    scDuzp = date_edit(panel, QStringLiteral("scDuzp"));
    scDatumPD = date_edit(panel, QStringLiteral("scDatumPD"));
    scDokladDPH = named(new QLineEdit(panel), QStringLiteral("scDokladDPH"));
    scDokladDPH->setMaxLength(60);
    scPredsazovat = list_combo(panel, QStringLiteral("scPredsazovat"),
                               {QStringLiteral("zadat hodnotu ručně"), QStringLiteral("předsadit doklad"),
                                QStringLiteral("předsadit fakturu")});
    scDic = typed_edit(panel, QStringLiteral("scDic"), EditType::etString, 15);
    scBanka = typed_edit(panel, QStringLiteral("scBanka"), EditType::etString, 25);
    lbDic = named(new QLabel(QStringLiteral("<a href=\"dic\">DIČ</a>"), panel), QStringLiteral("lbDic"));
    g->addWidget(new QLabel(QStringLiteral("DUZP"), panel), 0, 0);
    g->addWidget(scDuzp, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Datum přijetí dokladu"), panel), 0, 2);
    g->addWidget(scDatumPD, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Doklad DPH"), panel), 1, 0);
    g->addWidget(scDokladDPH, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Do dokladu DPH"), panel), 1, 2);
    g->addWidget(scPredsazovat, 1, 3);
    g->addWidget(lbDic, 2, 0);
    g->addWidget(scDic, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Banka"), panel), 2, 2);
    g->addWidget(scBanka, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Kód"), panel), 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Daň"), panel), 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Základ"), panel), 3, 3);
    for (int r = 0; r < 3; ++r) {
        rate_labels[r] = new QLabel(panel);
        codes[r] = typed_edit(panel, QStringLiteral("scKod%1").arg(r + 1), EditType::etBarCode, 3);
        taxes[r] = typed_edit(panel, QStringLiteral("scDan%1").arg(r + 1), EditType::etCurrency, 15);
        bases[r] = typed_edit(panel, QStringLiteral("scZaklad%1").arg(r + 1), EditType::etCurrency, 15);
        g->addWidget(rate_labels[r], 4 + r, 0);
        g->addWidget(codes[r], 4 + r, 1);
        g->addWidget(taxes[r], 4 + r, 2);
        g->addWidget(bases[r], 4 + r, 3);
    }
    scKHSekce = list_combo(panel, QStringLiteral("scKHSekce"), control_statement_section_items());
    scKHPredmet = list_combo(panel, QStringLiteral("scKHPredmet"), supply_subject_items());
    scKHRezim = list_combo(panel, QStringLiteral("scKHRezim"), supply_regime_items());
    scKHPomer = named(new QCheckBox(QStringLiteral("Použit poměr"), panel), QStringLiteral("scKHPomer"));
    scKH44ZDPH = named(new QCheckBox(QStringLiteral("§ 44 ZDPH"), panel), QStringLiteral("scKH44ZDPH"));
    lbDoporucenaSekce = named(new QLabel(panel), QStringLiteral("lbDoporucenaSekce"));
    g->addWidget(new QLabel(QStringLiteral("Sekce"), panel), 7, 0);
    g->addWidget(scKHSekce, 7, 1, 1, 2);
    g->addWidget(lbDoporucenaSekce, 7, 3);
    g->addWidget(new QLabel(QStringLiteral("Předmět plnění"), panel), 8, 0);
    g->addWidget(scKHPredmet, 8, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Režim plnění"), panel), 9, 0);
    g->addWidget(scKHRezim, 9, 1, 1, 3);
    g->addWidget(scKHPomer, 10, 1);
    g->addWidget(scKH44ZDPH, 10, 2);

    for (QLineEdit* e : {static_cast<QLineEdit*>(scDokladDPH), static_cast<QLineEdit*>(scDic),
                         static_cast<QLineEdit*>(scBanka)})
        QObject::connect(e, &QLineEdit::textEdited, context, changed);
    for (int r = 0; r < 3; ++r)
        for (QLineEdit* e : {codes[r], taxes[r], bases[r]})
            QObject::connect(e, &QLineEdit::textEdited, context, changed);
    for (QComboBox* c : {scKHSekce, scKHPredmet, scKHRezim})
        QObject::connect(c, &QComboBox::activated, context, changed);
    for (QCheckBox* c : {scKHPomer, scKH44ZDPH})
        QObject::connect(c, &QCheckBox::clicked, context, changed);
}

void VatPanelWidgets::set_rates(const VatRates& rates) {
    const double values[3] = {rates.basic, rates.reduced1, rates.reduced2};
    for (int r = 0; r < 3; ++r)
        rate_labels[r]->setText(rate_text(values[r]) + QStringLiteral(" %"));
}

void VatPanelWidgets::read(VatPanel& p) const {
    p.supply_date = date_of(scDuzp);
    p.receipt_date = date_of(scDatumPD);
    p.vat_document = scDokladDPH->text();
    p.dic = scDic->text();
    p.bank = scBanka->text();
    for (int r = 0; r < 3; ++r) {
        p.codes[r] = codes[r]->text();
        p.taxes[r] = taxes[r]->text();
        p.bases[r] = bases[r]->text();
    }
    p.section = section_value(scKHSekce->currentText());
    p.subject = subject_value(scKHPredmet->currentText());
    p.regime = regime_value(scKHRezim->currentText());
    p.ratio = scKHPomer->isChecked();
    p.section44 = scKH44ZDPH->isChecked();
}

void VatPanelWidgets::show(const VatPanel& p) {
    panel->setVisible(p.shown);
    set_date(scDuzp, p.supply_date);
    set_date(scDatumPD, p.receipt_date);
    set_text(scDokladDPH, p.vat_document);
    set_text(scDic, p.dic);
    set_text(scBanka, p.bank);
    for (int r = 0; r < 3; ++r) {
        set_text(codes[r], p.codes[r]);
        set_text(taxes[r], p.taxes[r]);
        set_text(bases[r], p.bases[r]);
    }
    const auto choose = [](QComboBox* list, const std::function<bool(const QString&)>& is_it) {
        int index = list->count() - 1;
        while (index > 0 && !is_it(list->itemText(index))) --index;
        list->setCurrentIndex(index);
    };
    choose(scKHSekce, [&](const QString& item) { return section_value(item) == p.section; });
    choose(scKHPredmet, [&](const QString& item) { return subject_value(item) == p.subject; });
    choose(scKHRezim, [&](const QString& item) { return regime_value(item) == p.regime; });
    scKHPomer->setChecked(p.ratio);
    scKH44ZDPH->setChecked(p.section44);
}

void VatPanelWidgets::show_recommendation(const QString& recommended, const QString& chosen) {
    const bool ok = recommended == chosen.left(4);
    lbDoporucenaSekce->setText(ok ? QStringLiteral("OK") : QStringLiteral("Doporučeno ") + recommended);
    lbDoporucenaSekce->setStyleSheet(ok ? QStringLiteral("color: green") : QStringLiteral("color: red"));
}

void OpenItemWidgets::build(QWidget* owner) {
    panel = named(new QGroupBox(QStringLiteral("Údaje pro saldokonto"), owner), QStringLiteral("pnSaldo"));
    auto* g = new QGridLayout(panel);
    compact(g);
    Edit2 = named(new QLineEdit(panel), QStringLiteral("Edit2"));
    Edit2->setToolTip(QStringLiteral("klávesová zkratka Ins"));
    attach_integer_filter(Edit2, minus_never, 5);
    auto* pick = named(new QPushButton(QStringLiteral("..."), panel), QStringLiteral("btAdresar"));
    btAdresar = pick;
    g->addWidget(new QLabel(QStringLiteral("Partner"), panel), 0, 0);
    g->addWidget(Edit2, 0, 1);
    g->addWidget(pick, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Adresa"), panel), 1, 0);
    for (int i = 0; i < 4; ++i) {
        address[i] = named(new QLineEdit(panel), QStringLiteral("Edit%1").arg(3 + i));
        address[i]->setMaxLength(30);
        g->addWidget(address[i], 1 + i, 1, 1, 2);
    }
    Edit7 = named(new QLineEdit(panel), QStringLiteral("Edit7"));
    Edit7->setMaxLength(6);
    g->addWidget(new QLabel(QStringLiteral("PSČ"), panel), 5, 0);
    g->addWidget(Edit7, 5, 1);
    DateTimePicker2 = date_edit(panel, QStringLiteral("DateTimePicker2"));
    DateTimePicker3 = date_edit(panel, QStringLiteral("DateTimePicker3"));
    lbVystaveno = new QLabel(QStringLiteral("Vystaveno"), panel);
    lbSplatno = new QLabel(QStringLiteral("Splatno"), panel);
    g->addWidget(lbVystaveno, 6, 0);
    g->addWidget(DateTimePicker2, 6, 1);
    g->addWidget(lbSplatno, 7, 0);
    g->addWidget(DateTimePicker3, 7, 1);
}

void OpenItemWidgets::read(OpenItemPanel& p) const {
    p.partner = Edit2->text();
    for (int i = 0; i < 4; ++i)
        p.address[i] = address[i]->text();
    p.postcode = Edit7->text();
    p.issue_date = date_of(DateTimePicker2);
    p.due_date = date_of(DateTimePicker3);
}

void OpenItemWidgets::show(const OpenItemPanel& p) {
    panel->setVisible(p.shown);
    set_text(Edit2, p.partner);
    for (int i = 0; i < 4; ++i)
        set_text(address[i], p.address[i]);
    set_text(Edit7, p.postcode);
    set_date(DateTimePicker2, p.issue_date);
    set_date(DateTimePicker3, p.due_date);
    for (QWidget* w : {static_cast<QWidget*>(DateTimePicker2), static_cast<QWidget*>(DateTimePicker3),
                       static_cast<QWidget*>(lbVystaveno), static_cast<QWidget*>(lbSplatno)})
        w->setVisible(p.dates_shown);
}

} // namespace morvel::ledger
