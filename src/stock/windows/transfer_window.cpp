#include "stock/windows/transfer_window.h"

#include "shared/core/unnamed_caption.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "stock/core/cards/shown_numbers.h"
#include "stock/windows/transfer_target_picker.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace morvel::stock {

namespace {

struct FieldSpec {
    const char* name;
    const char* caption;
    int length;    // digits, or characters of a text
    int decimals;  // -1 integer, -2 text
};

// The fields in the order Enter walks them, after the date.
constexpr FieldSpec kFields[] = {
    {"Edit1", "Sklad", 3, -1},         {"Edit2", "MS", 3, -1},
    {"Edit3", "Nomenklatura", 15, -2}, {"Edit4", "Jaké množství se má přesunout", 15, 3},
    {"Edit5", "Doklad", 8, -1},        {"Edit6", "Text", 30, -2},
    {"Edit7", "", 7, -1},              {"Edit8", "", 7, -1},
    {"Edit9", "", 7, -1},              {"Edit10", "", 7, -1},
    {"Edit11", "Zúčtovat v měsíci", 3, -1}, {"Edit12", "Pohyb pro Převod mínus", 3, -1},
    {"Edit13", "Pohyb pro Převod plus", 3, -1},
};

QString text_of(const QLineEdit* e) { return e->text(); }

} // namespace

TransferWindow::TransferWindow(StockSession& session, QWidget* parent)
    : DetailDialog(QStringLiteral("TForm34"), QStringLiteral("Přesun materiálu v rámci skladové evidence"), parent),
      session_(session) {
    set_help_topic(this, QStringLiteral("za_presun"));
    save_action()->setText(QStringLiteral("Přesunout"));
    save_button()->setText(QStringLiteral("Přesunout"));
    auto* from = new QGroupBox(QStringLiteral("Odkud"), this);
    auto* fromGrid = new QGridLayout(from);
    sourceLine_ = new QLabel(from);
    sourceLine_->setObjectName(QStringLiteral("lbOdkud"));
    sourceState_ = new QLabel(from);
    sourceState_->setObjectName(QStringLiteral("lbMnozstviPred"));
    fromGrid->addWidget(sourceLine_, 0, 0);
    fromGrid->addWidget(sourceState_, 1, 0);
    form()->addWidget(from, 0, 0, 1, 4);
    form()->addWidget(new QLabel(QStringLiteral("Kam"), this), 1, 0);
    date_ = new DateField(this);
    date_->setObjectName(QStringLiteral("DateTimePicker1"));
    date_->setDate(DateValue::today());
    int row = 2;
    for (const FieldSpec& f : kFields) {
        QLineEdit* edit = addField(QLatin1String(f.name), QString::fromUtf8(f.caption), row++);
        if (f.decimals == -2)
            edit->setMaxLength(f.length);
        else if (f.decimals == -1)
            attach_integer_filter(edit, 2, f.length);
        else
            attach_decimal_filter(edit, 1, f.length, f.decimals);
        if (QLatin1String(f.name) == QLatin1String("Edit3")) {
            picker_ = new QPushButton(QStringLiteral("..."), this);
            picker_->setObjectName(QStringLiteral("BitBtn1"));
            picker_->setToolTip(QStringLiteral("Vybrat existující položku ceníku"));
            picker_->setAutoDefault(false);
            form()->addWidget(picker_, row - 1, 2);
            connect(picker_, &QPushButton::clicked, this, [this] { pick_target(); });
        }
        if (QLatin1String(f.name) == QLatin1String("Edit6")) {
            form()->addWidget(new QLabel(QStringLiteral("Datum"), this), row, 0);
            form()->addWidget(date_, row++, 1);
        }
    }
    for (int n = 0; n < 4; ++n) indicationLabels_[n] = findChild<QLabel*>(QStringLiteral("lbEdit%1").arg(7 + n));
}

QLineEdit* TransferWindow::addField(const QString& name, const QString& caption, int row, int column) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("lb") + name);
    label->setBuddy(edit);
    form()->addWidget(label, row, column);
    form()->addWidget(edit, row, column + 1);
    fields_.insert(name, edit);
    connect(edit, &QLineEdit::textChanged, this, [this] { check(); });
    return edit;
}

TransferForm TransferWindow::typed() const {
    const auto t = [this](const char* name) { return text_of(fields_.value(QLatin1String(name))); };
    return {t("Edit1"), t("Edit2"), t("Edit3"), t("Edit4"), t("Edit5"), t("Edit11"), t("Edit12"), t("Edit13")};
}

void TransferWindow::pick_target() {
    TransferTargetPicker picker(session_, this);
    const std::optional<StockCard> card =
        picker.pick(transfer_target_cards(session_.database(), typed(), source_.id));
    if (card) {
        fields_.value(QStringLiteral("Edit1"))->setText(QString::number(card->store));
        fields_.value(QStringLiteral("Edit2"))->setText(QString::number(card->group));
        fields_.value(QStringLiteral("Edit3"))->setText(card->nomenclature);
    }
    check();
    fields_.value(QStringLiteral("Edit4"))->setFocus();
}

void TransferWindow::check() { set_messages(transfer_faults(typed(), source_, session_.control)); }

bool TransferWindow::transfer(qint64 card_id) {
    const std::optional<StockCard> card = read_card(session_.database(), card_id);
    if (!card) return false;
    source_ = *card;
    setWindowTitle(session_.caption(QStringLiteral("Přesun materiálu v rámci skladové evidence")));
    sourceLine_->setText(QStringLiteral("Sklad %1   MS %2   Nomenklatura %3   Název: %4")
                             .arg(card->store)
                             .arg(card->group)
                             .arg(card->nomenclature, card->name));
    sourceState_->setText(QStringLiteral("Množství před přesunem: %1 %2   Cena: %3 Kč")
                              .arg(shown_quantity(card->quantity), card->unit, shown_amount(card->stockPrice)));
    for (int n = 0; n < 4; ++n) {
        const QString label = session_.control.indication_labels[n].trimmed();
        indicationLabels_[n]->setText(shown_caption(label, QStringLiteral("Indikace %1").arg(n + 1)));
    }
    fields_.value(QStringLiteral("Edit4"))->clear();
    fields_.value(QStringLiteral("Edit12"))->setText(QString::number(session_.control.transfer_minus));
    fields_.value(QStringLiteral("Edit13"))->setText(QString::number(session_.control.transfer_plus));
    fields_.value(QStringLiteral("Edit1"))->setText(QString::number(card->store));
    check();
    fields_.value(QStringLiteral("Edit1"))->setFocus();
    fields_.value(QStringLiteral("Edit1"))->selectAll();
    return exec() == QDialog::Accepted;
}

bool TransferWindow::confirm_save() {
    TransferRequest request = transfer_request(typed());
    request.sourceId = source_.id;
    request.date = date_->date();
    request.text = fields_.value(QStringLiteral("Edit6"))->text();
    for (int n = 0; n < 4; ++n) {
        const QString text = fields_.value(QStringLiteral("Edit%1").arg(7 + n))->text().trimmed();
        if (!text.isEmpty()) request.indications[n] = text.toInt();
    }
    try {
        const TransferPreview preview = preview_transfer(session_.database(), request);
        if (!preview.source) {
            warn_user(QStringLiteral("Původní položka ceníku nebyla nalezena (někdo ji mezitím smazal). "
                                     "Přesun nebyl proveden."));
            return false;
        }
        if (preview.negative) {
            const NegativeStock rule = session_.control.negative_stock_rule();
            if (rule == NegativeStock::Refused) {
                inform_user(QStringLiteral("V ceníku bude záporný stav - dle parametrů je to nepovolené."));
                return false;
            }
            if (rule == NegativeStock::Ask && !ask_yes_no(QStringLiteral("V ceníku bude záporný stav - povolit?"), QString()))
                return false;
        }
        if (preview.target &&
            !ask_yes_no(QStringLiteral("Nová položka už v ceníku existuje.\n\nPřidat hodnoty k této položce?"), QString()))
            return false;
        write_transfer(session_.database(), request);
    } catch (const std::exception& e) {
        warn_user(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

} // namespace morvel::stock
