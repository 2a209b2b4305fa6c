#pragma once
#include "livestock/core/browse/card_data_correction.h"
#include "livestock/core/livestock_session.h"
#include "shared/widgets/unsaved_guard.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace morvel {
class DateField;
}

namespace morvel::livestock {

// The captions both windows share: the animal's category and stable.
struct CardHeading {
    QString category, stable;
};

// TForm54 "Daňové údaje": the tax values of one animal's card with the year's tax depreciation
// computed as the fields are left; "Uložit" writes the card and the animal's row.
class CardTaxWindow : public QDialog {
    Q_OBJECT
public:
    CardTaxWindow(LivestockSession& session, QWidget* parent = nullptr);
    // Shows the card's tax data; true when they were saved (then `row` holds them too).
    bool correct(store::Record& row, const CardHeading& heading);
    CardTaxInput typed() const;
    void save();
    void reject() override;

private:
    void recompute();

    LivestockSession& session_;
    store::Record* row_ = nullptr;
    QLabel *category_, *stable_, *price_caption_, *accumulated_caption_, *depreciation_;
    QLineEdit *price_, *increase_, *accumulated_, *group_, *percent_, *year_, *increase_year_;
    UnsavedGuard guard_{this};
};

// TForm60 "Účetní údaje na kartě": the entry and removal data, the classification and the
// accounting values of one animal's card, with the year's monthly depreciation for an animal
// kept with asset values; the check lists what stops the save.
class CardAccountingWindow : public QDialog {
    Q_OBJECT
public:
    CardAccountingWindow(LivestockSession& session, QWidget* parent = nullptr);
    bool correct(store::Record& row, const CardHeading& heading, bool assets);
    CardAccountingInput typed() const;
    QStringList scheduleLines() const;
    QStringList findings() const;
    void save();
    void reject() override;

private:
    struct MovementFields {
        DateField* date;
        QLineEdit *movement, *document, *month, *text, *partner;
    };
    MovementFields movement_group(QGroupBox* box, const QString& prefix);
    void recompute();
    void check();

    LivestockSession& session_;
    store::Record* row_ = nullptr;
    bool assets_ = false;
    std::array<double, 12> schedule_{};
    double annual_ = 0;
    QLabel *category_, *stable_, *price_caption_, *accumulated_caption_;
    MovementFields entry_{}, removal_{};
    QLineEdit *number_, *accounting_group_, *depreciation_group_, *classification_, *percent_, *price_, *accumulated_;
    QGroupBox* schedule_box_;
    QListWidget* schedule_list_;
    QPlainTextEdit* errors_;
    QPushButton* save_;
    UnsavedGuard guard_{this};
};

} // namespace morvel::livestock
