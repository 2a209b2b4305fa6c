#pragma once
#include "ledger/core/entry/entry_document.h"

#include <QObject>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace morvel {
class DateField;
class TkvEdit;
}

namespace morvel::ledger {

struct VatRates;

// The control with its form name.
template <typename W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// The VAT and control-statement panel of the entry window and the copy of its controls to and
// from the document.
struct VatPanelWidgets {
    QGroupBox* panel = nullptr;
    DateField *scDuzp = nullptr, *scDatumPD = nullptr;
    QLineEdit* scDokladDPH = nullptr;
    QComboBox* scPredsazovat = nullptr;
    TkvEdit *scDic = nullptr, *scBanka = nullptr;
    std::array<TkvEdit*, 3> codes{}, taxes{}, bases{};
    std::array<QLabel*, 3> rate_labels{};
    QComboBox *scKHSekce = nullptr, *scKHPredmet = nullptr, *scKHRezim = nullptr;
    QCheckBox *scKHPomer = nullptr, *scKH44ZDPH = nullptr;
    QLabel* lbDoporucenaSekce = nullptr;
    QLabel* lbDic = nullptr;

    // Builds the panel; `changed` runs after every change of one of its fields.
    void build(QWidget* owner, QObject* context, const std::function<void()>& changed);
    void set_rates(const VatRates& rates);
    void read(VatPanel& panel) const;
    void show(const VatPanel& panel);
    void show_recommendation(const QString& recommended, const QString& chosen);
};

// The open-item panel "Údaje pro saldokonto".
struct OpenItemWidgets {
    QGroupBox* panel = nullptr;
    QLineEdit* Edit2 = nullptr;
    std::array<QLineEdit*, 4> address{};
    QLineEdit* Edit7 = nullptr;
    QWidget* btAdresar = nullptr;
    DateField *DateTimePicker2 = nullptr, *DateTimePicker3 = nullptr;
    QLabel *lbVystaveno = nullptr, *lbSplatno = nullptr;

    void build(QWidget* owner);
    void read(OpenItemPanel& panel) const;
    void show(const OpenItemPanel& panel);
};

// Sets a line edit's text only when it differs, so that the caret of a field being typed in stays.
void set_text(QLineEdit* edit, const QString& text);
void set_date(DateField* edit, DateValue date);
DateValue date_of(const DateField* edit);

} // namespace morvel::ledger
