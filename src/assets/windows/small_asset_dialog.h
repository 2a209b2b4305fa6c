#pragma once
#include "assets/core/small_assets/small_asset.h"

#include "shared/widgets/unsaved_guard.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel::assets {

// The item window of the small-assets register (TForm15): "Celkem Kč" follows pieces x price,
// and "Uložit" stays disabled while no pieces are given.
class SmallAssetDialog : public QDialog {
    Q_OBJECT
public:
    explicit SmallAssetDialog(const QString& firm_label, QWidget* parent = nullptr);

    // Shows the line titled "Nový záznam" or "Oprava záznamu"; true when it ends with "Uložit",
    // `item` then holds what was typed.
    bool edit(SmallAsset& item, bool is_new);
    QPushButton* saveButton() const { return save_; }
    // Esc and "Zpět" ask before typed values are dropped.
    void reject() override;

private:
    void check();
    SmallAsset typed(SmallAsset item) const;

    QLineEdit *centre_, *room_, *person_, *group_, *number_, *name_, *pieces_, *price_, *month_, *year_, *keys_, *su_, *au_;
    QString firmLabel_;
    QLabel* total_;
    QLabel* message_;
    QPushButton* save_;
    UnsavedGuard guard_{this};
};

} // namespace morvel::assets
