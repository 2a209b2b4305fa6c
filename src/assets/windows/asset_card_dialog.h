#pragma once
#include "assets/core/card/asset_card_entries.h"

#include "shared/widgets/unsaved_guard.h"

#include <QDialog>
#include <QHash>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel::assets {

struct AssetSession;

// The asset card (TForm3): the asset's register row typed in, its accounting months and yearly tax
// depreciation recomputed as it changes, and beside it the list of everything still missing or
// wrong; "Uložit" is enabled only while that list is empty.
class AssetCardDialog : public QDialog {
    Q_OBJECT
public:
    explicit AssetCardDialog(AssetSession& session, QWidget* parent = nullptr);

    // Opens the card on a new asset (no `row`) or on the row. True when it ends with "Uložit";
    // `row` then names the saved row.
    bool edit(std::optional<qint64>& row);

    QPushButton* saveButton() const { return save_; }
    QStringList problems() const;
    void reject() override;

private:
    QLineEdit* field(const QString& column) const { return fields_.value(column); }
    AssetCardEntries entries() const;
    void show(const AssetCardEntries& card);
    void showMonths(const AssetCardEntries& card);
    void check();
    void recomputeAccounting();
    void recomputeTax();
    void showTaxAmount(const AssetCardEntries& card);
    void showHint();
    void lockMonths(const std::array<bool, 12>& locked);
    void monthPriceTyped(int month);
    void disposalLeft();
    void taxTrackingToggled(bool tracked);
    void setCaptions();
    void save();

    AssetSession& session_;
    QHash<QString, QLineEdit*> fields_;
    QHash<QString, QLabel*> startCaptions_;
    bool correction_ = false;
    QString storedTax_;
    QCheckBox* tracked_;
    QLabel* taxAmount_;
    QLabel* rateHint_;
    QLabel* fieldHint_;
    QListWidget* problems_;
    QPushButton* save_;
    std::optional<qint64> row_;
    UnsavedGuard guard_{this};
};

} // namespace morvel::assets
