#include "ledger/windows/parameter_statements/statement_correction_dialog.h"

#include "shared/core/decimal_rounding.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/paste_guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

StatementCorrectionDialog::StatementCorrectionDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm62"));
    setWindowTitle(window_caption(QStringLiteral("Ruční oprava")));
    lbRadek_ = new QLabel(this);
    lbRadek_->setObjectName(QStringLiteral("lbRadek"));
    auto* form = new QFormLayout;
    for (const char* name : {"edSloupec1", "edSloupec2", "edSloupec4"}) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        // The decimals follow the rounding of the statements being corrected.
        install_char_guard(edit, [this](QChar& key, const QString& text) {
            filter_decimal_key(key, text, minus_first_only, 15, decimals_);
        });
        auto* label = new QLabel(this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        labels_ << label;
        edits_ << edit;
    }
    auto* save = new QPushButton(QStringLiteral("Uložit"), this);
    save->setObjectName(QStringLiteral("Button2"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("Button1"));
    connect(save, &QPushButton::clicked, this, &StatementCorrectionDialog::save);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbRadek_);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(420, 200);
}

void StatementCorrectionDialog::setCorrection(const StatementCorrection& correction, const StatementValues& values,
                                              int decimals) {
    correction_ = correction;
    decimals_ = decimals;
    const QString statement = correction.statement == u'R'   ? QStringLiteral("rozvaha")
                              : correction.statement == u'V' ? QStringLiteral("výkaz zisku a ztráty")
                                                             : QStringLiteral("příloha");
    lbRadek_->setText(QStringLiteral("%1, řádek %2").arg(statement).arg(correction.row));
    for (int i = 0; i < edits_.size(); ++i) {
        const bool shown = i < int(correction.fields.size());
        labels_[i]->setVisible(shown);
        edits_[i]->setVisible(shown);
        if (!shown) continue;
        labels_[i]->setText(correction.fields[size_t(i)].label);
        const double value = values.value(correction.statement, correction.row, correction.fields[size_t(i)].column);
        edits_[i]->setText(shortest_decimal_text(value).replace(u'.', u','));
    }
}

std::optional<std::vector<double>> StatementCorrectionDialog::typed() const {
    std::vector<double> values;
    for (size_t i = 0; i < correction_.fields.size(); ++i) {
        const QString text = edits_[int(i)]->text().trimmed();
        if (text.isEmpty()) {
            values.push_back(0);
            continue;
        }
        bool ok = false;
        const double value = QString(text).replace(u',', u'.').toDouble(&ok);
        if (!ok) return std::nullopt;
        values.push_back(value);
    }
    return values;
}

void StatementCorrectionDialog::save() {
    for (int i = 0; i < int(correction_.fields.size()); ++i)
        if (!typed()) {
            inform_user(QStringLiteral("Hodnota ve sloupci \"%1\" není číslo.").arg(correction_.fields[size_t(i)].label));
            edits_[i]->setFocus();
            return;
        }
    accept();
}

void StatementCorrectionDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    edits_.first()->setFocus();
}

} // namespace morvel::ledger
